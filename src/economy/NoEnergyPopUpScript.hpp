#pragma once

#include "engine/Component.hpp"

// Marks the out-of-energy pop-up; it does nothing of its own.
class NoEnergyPopUpScript : public Component {};
