#pragma once

#include <string_view>

// The kinds of time-based value the energy engine can keep. Only `energy` is configured; the
// member names form the storage keys ("Amount_energy"), so they must not be renamed.
enum class TimeValue : int { Key = 0, Life = 1, energy = 2 };

// The member name as text ("energy").
constexpr std::string_view ToString(TimeValue type) {
    switch (type) {
        case TimeValue::Key:
            return "Key";
        case TimeValue::Life:
            return "Life";
        case TimeValue::energy:
            return "energy";
    }
    return "";
}
