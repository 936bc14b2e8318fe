/*
 * Looks enemy records up by a linear search of the list, where the first match wins, and object
 * templates up in a separate map filled by AddEnemyTemplate.
 */
#include "content/GameContent.h"

#include <utility>

const EnemyTemplateData* GameContent::FindEnemyData(const std::string& name) const {
    for (const auto& data : EnemyTemplates)
        if (data.Name == name) return &data;
    return nullptr;
}

engine::Template<EnemyUnit> GameContent::FindEnemyTemplate(const std::string& name) const {
    auto it = _enemies.find(name);
    return it == _enemies.end() ? engine::Template<EnemyUnit>{} : it->second;
}

void GameContent::AddEnemyTemplate(const std::string& name, engine::Template<EnemyUnit> tpl) {
    // A template added under an existing name replaces the earlier one.
    _enemies[name] = std::move(tpl);
}
