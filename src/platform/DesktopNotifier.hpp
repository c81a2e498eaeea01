#pragma once

#include <map>
#include <string>

struct _NotifyNotification;

// The desktop's notification service (freedesktop, through libnotify): the notifications this
// process shows there, by id. The browser build has none: there every notification is a toast.
class DesktopNotifier {
  public:
    DesktopNotifier() = default;
    ~DesktopNotifier();
    DesktopNotifier(const DesktopNotifier&) = delete;
    DesktopNotifier& operator=(const DesktopNotifier&) = delete;

    // Shows the notification `id` (replacing the one of that id shown before); false when no
    // notification service is reachable or it refused.
    bool show(int id, const std::string& title, const std::string& text);
    // Takes every notification shown by this process off the desktop.
    void closeAll();

  private:
    std::map<int, _NotifyNotification*> shown_;
};
