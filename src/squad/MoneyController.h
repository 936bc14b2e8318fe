#pragma once
#include <vector>

#include "core/Singleton.h"
#include "engine/Notification.h"

class MainConfig;

// The player's money while a scene runs: loaded from the saved progress before
// the scene's first frame, changed by earning and spending, saved on request.
// Chest drops collected in a battle are kept apart until the result is settled.
class MoneyController : public Singleton<MoneyController> {
public:
    // The loaded balance, once per instance.
    static inline engine::Notification<int> OnInitialized;
    // The balance before and after every change.
    static inline engine::Notification<int, int> OnAmountChanged;

    // Authored in the scene or template.
    const MainConfig* _mainConfig = nullptr;

    bool IsInitialized() const { return _isInitialized; }
    int Amount() const { return _amount; }
    const std::vector<int>& TempAmounts() const { return _tempAmounts; }

    // Loads the balance (the configured initial money when none is saved). Runs
    // before the scene's first frame; later calls do nothing.
    void Init();
    // Records a chest drop; the balance does not change.
    void AddTempMoney(int amount);
    void AddMoney(int amount);
    // Checks nothing: callers compare the price with Amount first.
    void SpendMoney(int amount);
    void SaveMoney();

protected:
    void Start() override;

private:
    void SetAmount(long long amount);

    bool _isInitialized = false;
    int _amount = 0;
    std::vector<int> _tempAmounts;
};
