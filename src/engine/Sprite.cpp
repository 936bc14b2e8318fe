/*
 * Keeps one process-wide finder and passes name lookups to it.
 */
#include "engine/Sprite.h"

#include <utility>

namespace engine {

namespace {
Sprites::Finder& CurrentFinder() {
    // Created on first call, so static initialisation order does not matter.
    static Sprites::Finder finder;
    return finder;
}
}  // namespace

void Sprites::SetFinder(Finder finder) {
    CurrentFinder() = std::move(finder);
}

const Sprite* Sprites::Find(const std::string& name) {
    const Finder& finder = CurrentFinder();
    return finder && !name.empty() ? finder(name) : nullptr;
}

}  // namespace engine
