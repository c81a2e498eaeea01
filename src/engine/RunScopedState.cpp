/*
 * Callbacks collect in a function-local list, which exists as soon as a static initialiser needs
 * it, and run in registration order.
 */
#include "engine/RunScopedState.hpp"

#include <vector>

namespace {
std::vector<std::function<void()>>& registered() {
    static std::vector<std::function<void()>> all;
    return all;
}
}  // namespace

bool RunScopedState::forgetAtRunEnd(std::function<void()> forget) {
    registered().push_back(std::move(forget));
    return true;
}

void RunScopedState::forgetAll() {
    for (const auto& forget : registered()) forget();
}
