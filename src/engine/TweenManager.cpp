#include "engine/TweenManager.h"

namespace engine {
TweenManager::~TweenManager() = default;
void TweenManager::Add(TweenPtr t) { _added.push_back(std::move(t)); }
void TweenManager::Update(float, float) {}
int TweenManager::Kill(const void*, bool) { return 0; }
int TweenManager::Kill(const std::string&, bool) { return 0; }
int TweenManager::Complete(const void*, bool) { return 0; }
int TweenManager::Complete(const std::string&, bool) { return 0; }
int TweenManager::KillAll(bool) { return 0; }
int TweenManager::PlayingCount() const { return 0; }
int TweenManager::ActiveCount() const { return 0; }
}  // namespace engine
