#pragma once

#include <string>

#include "engine/Component.hpp"
#include "engine/Ref.hpp"

class Text;

// Writes "Version: " and the build's version (the CMake project version) into its label when
// the scene starts.
class VersionLabelScript : public Component {
  public:
    Ref<Text> versionLabel;  // set in the scene

    void start() override;

    // "Version: " and the build's version.
    static std::string versionText();
};
