#pragma once

#include "engine/JsonError.hpp"

// A sound definitions file that cannot be used: missing, not JSON, or an entry that is wrong.
// The message names the file and the place in it as a JSON pointer ("/cues/4/params/freq").
using SoundDataError = JsonError;
