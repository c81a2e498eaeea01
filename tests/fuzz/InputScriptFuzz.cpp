#include "FuzzText.hpp"
#include "engine/InputScript.hpp"

// An input script (docs/input-script.md): a list of actions or one error naming the file.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    const std::optional<InputScript> script = InputScript::parse(fuzzText(data, size), "script.json", error);
    if (!script && error.rfind("script.json: ", 0) != 0) __builtin_trap();
    return 0;
}
