#include "economy/VimtideConfig.hpp"

#include "economy/TimeBasedValue.hpp"
#include "economy/VimtideBehaviour.hpp"
#include "engine/RunScopedState.hpp"
#include "platform/SaveAndLoad.hpp"
#include "platform/Settings.hpp"

namespace {
constexpr int32_t kReloadSeconds = 1;
}

const std::string& VimtideConfig::Password() {
    return Settings::get().encryptionPassword();
}

const std::string& VimtideConfig::PasswordSalt() {
    return Settings::get().encryptionSalt();
}

std::unique_ptr<VimtideConfig::Table>& VimtideConfig::table() {
    static std::unique_ptr<Table> built;
    return built;
}

VimtideConfig::Table& VimtideConfig::StoredInfo() {
    auto& built = table();
    if (!built) {
        VimtideBehaviour::EnsureClockSynchronised();
        // The table is in place before its value is constructed, so a nested StoredInfo call would
        // get the empty table instead of starting a second build.
        built = std::make_unique<Table>();
        (*built)[TimeValue::energy] =
            std::make_shared<TimeBasedValue>(TimeValue::energy, SaveAndLoad::getEnergyRefreshRate(),
                                             kReloadSeconds, SaveAndLoad::getMaxEnergyCapcity());
    }
    return *built;
}

bool VimtideConfig::IsBuilt() {
    return table() != nullptr;
}

TimeBasedValue* VimtideConfig::Find(TimeValue type) {
    Table& info = StoredInfo();
    auto found = info.find(type);
    return found == info.end() ? nullptr : found->second.get();
}

const bool VimtideConfig::forgottenWithTheRun_ = RunScopedState::forgetAtRunEnd([] { table().reset(); });
