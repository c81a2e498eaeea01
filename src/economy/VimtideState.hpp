#pragma once

// States of a value of the energy engine: catching up at start, regenerating, at capacity.
enum class State : int { Init = 0, Adding = 1, Full = 2 };
