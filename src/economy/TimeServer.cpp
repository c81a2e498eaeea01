/*
 * Keeps the app's close moment through the encrypted store, writing the engine clock and falling
 * back to it on reading, so that clock must be set first.
 */
#include "economy/TimeServer.hpp"

#include "economy/VimtideBehaviour.hpp"
#include "economy/VimtideConfig.hpp"
#include "economy/VimtideText.hpp"
#include "platform/EncryptedPrefs.hpp"

TimeServer::TimeServer() {
    EncryptedPrefs::Init(VimtideConfig::Password(), VimtideConfig::PasswordSalt());
}

void TimeServer::SetLastClosedTimeHandle() {
    EncryptedPrefs::SetString(LastClosedTimeKey, VimtideText::FromMoment(VimtideBehaviour::CurrentTimeSec));
}

int64_t TimeServer::GetLastClosedTimeHandle() {
    // Text that does not parse also reads as now.
    return VimtideText::ParseMoment(EncryptedPrefs::GetString(LastClosedTimeKey))
        .value_or(VimtideBehaviour::CurrentTimeSec);
}
