#include "FuzzText.hpp"
#include "HttpAnswer.hpp"
#include "shell/VersionChecker.hpp"

// The version document's answer (docs/online.md): read, and compared with the build's version.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const HttpResponse response = httpAnswer(fuzzText(data, size));
    if (const std::optional<std::string> latest = VersionChecker::latestVersion(response))
        if (VersionChecker::isUpdate(FERROWIN_VERSION, *latest) == (*latest == FERROWIN_VERSION))
            __builtin_trap();
    return 0;
}
