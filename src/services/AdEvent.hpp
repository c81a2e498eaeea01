#pragma once

#include "engine/Signal.hpp"

// A notice of the ad network (ad loaded, failed, reward earned, closed).
template <class... Args>
using AdEvent = Signal<Args...>;
