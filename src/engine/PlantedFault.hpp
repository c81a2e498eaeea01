#pragma once

// A crash planted on purpose behind the checks of a reader of outside input, to prove that the
// fuzz target of that reader finds a crash there (tests/fuzz, `make fuzz-proof`,
// docs/reliability.md). Only the fuzz build made with FERROWIN_PLANTED_FAULTS has it; in every
// other build the condition is not even compiled.
#ifdef FERROWIN_PLANTED_FAULTS
#include <string_view>
#include <vector>

namespace PlantedFault {
// The condition of most planted faults: a text the reader accepted holds a '#', one byte that a
// fuzzer's mutations put anywhere.
inline bool holdsHash(std::string_view text) {
    return text.find('#') != std::string_view::npos;
}
}  // namespace PlantedFault

#define FERROWIN_PLANTED_FAULT(condition)                                   \
    do {                                                                    \
        if (condition) {                                                    \
            std::vector<char> planted(4);                                   \
            volatile size_t past = planted.size();                          \
            planted.data()[past] = 1; /* one byte past the end, for ASan */ \
        }                                                                   \
    } while (false)
#else
#define FERROWIN_PLANTED_FAULT(condition) \
    do {                                  \
    } while (false)
#endif
