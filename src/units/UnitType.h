#pragma once
#include <array>
#include <string_view>

#include "core/EnumValues.h"
#include "units/UnitKinds.h"

// Kinds of units (see UnitKinds.h). Only the soldier kinds 1 to 4 are stored in the squad.
enum class UnitType : int {
#define KROVELA_KIND_ENUM(kind, value, soldier, soldierModel, enemy, enemyModel) kind = value,
    KROVELA_UNIT_KINDS(KROVELA_KIND_ENUM)
#undef KROVELA_KIND_ENUM
};

// What the table says of one kind.
struct UnitKind {
    ::UnitType type;
    const char* name;  // as content writes it
    bool soldier;      // may fight for the squad
    const char* soldierModel;
    bool enemy;  // may stand on an enemy field
    const char* enemyModel;
};

inline constexpr UnitKind UNIT_KINDS[] = {
#define KROVELA_KIND_ROW(kind, value, soldier, soldierModel, enemy, enemyModel) \
    {::UnitType::kind,                                                          \
     #kind,                                                                     \
     std::string_view(#soldier) != "void",                                      \
     soldierModel,                                                              \
     std::string_view(#enemy) != "void",                                        \
     enemyModel},
    KROVELA_UNIT_KINDS(KROVELA_KIND_ROW)
#undef KROVELA_KIND_ROW
};

// The row of a kind; none for a value outside the table.
constexpr const UnitKind* FindUnitKind(::UnitType type) {
    for (const UnitKind& kind : UNIT_KINDS)
        if (kind.type == type) return &kind;
    return nullptr;
}

template <>
struct EnumValues<UnitType> {
    static constexpr auto VALUES = [] {
        std::array<UnitType, std::size(UNIT_KINDS)> values{};
        for (std::size_t i = 0; i < values.size(); ++i) values[i] = UNIT_KINDS[i].type;
        return values;
    }();
};
