#pragma once

class GameObject;
class Scene;
class Text;
class VersionChecker;

// The main menu's online parts: the version check (object "VersionChecker", which raises the
// menu's update window), the connectivity check (object "InternetCheck", tag "internetCheck", the
// one the promo screen asks; what it finds out on the network also tells the ad network whether
// it can be reached) and the network time (object "OnlineTime") shown on its label.
class MenuOnlineParts {
  public:
    // The network time's line at the foot of a window card: a caption and the label.
    static Text& networkTimeLine(Scene& scene, GameObject& card);
    static VersionChecker& addTo(Scene& scene, Text& networkTimeLabel);
};
