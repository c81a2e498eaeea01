#pragma once

#include <functional>
#include <vector>

// What reading a recipe gives: every parameter already checked, the samples made only when
// called. Reading a whole sound file is cheap; synthesis waits until a cue is first played.
using SynthRenderer = std::function<std::vector<float>()>;
