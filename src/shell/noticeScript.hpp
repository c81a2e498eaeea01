#pragma once

#include "engine/Component.hpp"

// A notice panel with the maker's social links.
class noticeScript : public Component {
  public:
    void onVisitFaceBookClicked();
    void onVisitInstagramClicked();
};
