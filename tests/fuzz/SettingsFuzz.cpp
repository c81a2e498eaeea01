#include "FuzzText.hpp"
#include "platform/Settings.hpp"

// settings.json (docs/persistence.md): whatever it holds, the game gets a whole set of settings,
// every number setting within its range, and a message for each problem.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const Settings settings = Settings::parse(fuzzText(data, size), "settings.json");
    if (settings.httpMaxRedirects() < 0 || settings.httpMaxRedirects() > 50 || settings.httpTimeoutMs() < 1 ||
        settings.encryptionPassword().empty() || settings.encryptionSalt().empty())
        __builtin_trap();
    return 0;
}
