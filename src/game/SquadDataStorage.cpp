/*
 * Converts the squad to and from its JSON text and keeps that text in the preferences under one
 * key. Saving writes the entries member by member and then saves the preferences; loading parses
 * under fixed limits and checks the shape while copying entries out. The reading helpers throw on
 * a bad shape and DeserializeSquad turns that into an empty optional, so a caller gets the whole
 * squad or none, not the entries read so far.
 */
#include "game/SquadDataStorage.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "core/SerializableList.h"
#include "engine/BoundedJson.h"
#include "engine/Preferences.h"

namespace {

// A squad nests three levels deep and holds a few entries; deeper or larger
// texts are refused before they are built.
constexpr engine::BoundedJson::Limits LIMITS{8, 100000};

struct Unreadable : std::runtime_error {
    Unreadable() : std::runtime_error("unreadable squad") {}
};

// A missing member reads as 0, but one that is present must be an integer that fits an int: 3
// passes, while 3.5, "3" and 2147483648 throw.
int ReadMember(const nlohmann::json& entry, const char* name) {
    auto it = entry.find(name);
    if (it == entry.end()) return 0;
    // Unsigned values are checked before any signed conversion: 18446744073709551615 read as a
    // long long would become -1 and pass the range test below.
    if (it->is_number_unsigned()) {
        if (it->get<unsigned long long>() > 2147483647ull) throw Unreadable();
        return it->get<int>();
    }
    if (!it->is_number_integer()) throw Unreadable();
    long long v = it->get<long long>();
    if (v < -2147483648ll || v > 2147483647ll) throw Unreadable();
    return static_cast<int>(v);
}

SerializableList<SquadData> ReadWrapper(const nlohmann::json& doc) {
    if (!doc.is_object()) throw Unreadable();
    SerializableList<SquadData> wrapper;
    auto list = doc.find("list");
    // An object without "list" is an empty squad, which differs from no squad.
    if (list == doc.end()) return wrapper;
    if (!list->is_array()) throw Unreadable();
    for (const nlohmann::json& entry : *list) {
        if (!entry.is_object()) throw Unreadable();
        SquadData data;
        data.UnitType = static_cast<::UnitType>(ReadMember(entry, "UnitType"));
        data.Count = ReadMember(entry, "Count");
        data.Upgrade = ReadMember(entry, "Upgrade");
        wrapper.list.push_back(data);
    }
    return wrapper;
}

}  // namespace

std::optional<std::vector<SquadData>> SquadDataStorage::LoadData() {
    return DeserializeSquad(engine::Preferences::GetString(KEY_SQUAD, ""));
}

void SquadDataStorage::SaveData(const std::vector<SquadData>& squad) {
    engine::Preferences::SetString(KEY_SQUAD, SerializeSquad(squad));
    engine::Preferences::Save();
}

std::string SquadDataStorage::SerializeSquad(const std::vector<SquadData>& squad) {
    SerializableList<SquadData> wrapper(squad);
    // ordered_json keeps members in the order they are added; plain json would sort Count before
    // UnitType. Starting from array() makes an empty squad write [] instead of null.
    nlohmann::ordered_json entries = nlohmann::ordered_json::array();
    for (const SquadData& data : wrapper.list) {
        nlohmann::ordered_json entry;
        entry["UnitType"] = static_cast<int>(data.UnitType);
        entry["Count"] = data.Count;
        entry["Upgrade"] = data.Upgrade;
        entries.push_back(std::move(entry));
    }
    nlohmann::ordered_json doc;
    doc["list"] = std::move(entries);
    return doc.dump();
}

std::optional<std::vector<SquadData>> SquadDataStorage::DeserializeSquad(const std::string& json) {
    if (json.empty()) return std::nullopt;
    try {
        nlohmann::json doc;
        std::string why;
        if (!engine::BoundedJson::Parse(json, LIMITS, doc, why)) return std::nullopt;
        // "null" parses, but holds no wrapper.
        if (doc.is_null()) return std::nullopt;
        return ReadWrapper(doc).list;
    } catch (const std::exception&) {
        return std::nullopt;  // any failure reads as no squad
    }
}
