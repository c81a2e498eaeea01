/*
 * Finds the coin balance a scene works with and announces the stored gold amount to listeners.
 */
#include "economy/CoinAccount.hpp"

#include "economy/StoredCoinAccount.hpp"
#include "engine/GameObject.hpp"
#include "engine/RunScopedState.hpp"
#include "engine/Scene.hpp"
#include "platform/SaveAndLoad.hpp"

VimtideEvent<int> CoinAccount::onBalanceChanged;

const bool CoinAccount::forgottenWithTheRun_ =
    RunScopedState::forgetAtRunEnd([] { onBalanceChanged.reset(); });

void CoinAccount::announceBalance() {
    onBalanceChanged.fire(SaveAndLoad::getGoldAmount());
}

CoinAccount& CoinAccount::of(Scene& scene) {
    // The first matching component on the object wins; an object without one falls through to the
    // stored account below.
    if (GameObject* counter = scene.find(kObjectName))
        for (const auto& component : counter->components())
            if (auto* account = dynamic_cast<CoinAccount*>(component.get())) return *account;
    return StoredCoinAccount::shared();
}
