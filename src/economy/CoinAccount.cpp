/*
 * Picks a scene's coin balance: the first CoinAccount component on its "GoldManager" object, or
 * the shared stored balance when none is found.
 */
#include "economy/CoinAccount.hpp"

#include "economy/StoredCoinAccount.hpp"
#include "engine/GameObject.hpp"
#include "engine/Scene.hpp"

CoinAccount& CoinAccount::of(Scene& scene) {
    if (GameObject* counter = scene.find(kObjectName))
        for (const auto& component : counter->components())
            if (auto* account = dynamic_cast<CoinAccount*>(component.get())) return *account;
    return StoredCoinAccount::shared();
}
