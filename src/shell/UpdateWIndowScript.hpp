#pragma once

#include "engine/Component.hpp"

// Marks the main menu's update window; its buttons belong to the version check.
class UpdateWIndowScript : public Component {};
