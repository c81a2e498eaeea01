#pragma once

#include "engine/Component.hpp"

// Sits in "LoadingScene": on its first frame it carries out the parked scene request.
class LoaderCallBack : public Component {
  public:
    bool isFirstUpdate = true;

    void update() override;
};
