#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Component.hpp"
#include "engine/Ref.hpp"

class GameObject;
class NotificationScheduler;
class Text;
struct LocalNotification;

// The in-game stand-in for a desktop notification, used when no notification service is
// reachable. The notifications shown are kept, newest last, in one list for the whole run;
// the component draws the newest one as a small toast at the bottom of the screen for a few
// seconds of real time (it lives under the notification manager, so it survives scene loads).
class NotificationToast : public Component {
  public:
    struct Entry {
        int id = 0;
        std::string title;
        std::string text;
        int64_t shownAtMillis = 0;  // device clock
    };

    static constexpr size_t kMaxKept = 8;
    static constexpr double kVisibleSeconds = 4.0;
    static constexpr int kSortingOrder = 1000;  // above every screen

    // Makes `scheduler` show its notifications here when the desktop cannot.
    static void attach(NotificationScheduler& scheduler);

    // Keeps a notification (replacing one of its id) to be shown; dismissAll() forgets them all.
    static void show(const LocalNotification& notification);
    static void dismissAll();
    static const std::vector<Entry>& shown() { return entries(); }

    // Adds the toast's canvas ("NotificationToast") under `parent`, hidden until something shows.
    static NotificationToast& addTo(GameObject& parent);

    // Whether the toast shows now.
    bool visible() const;
    const Text* titleLabel() const { return title_.get(); }
    const Text* textLabel() const { return text_.get(); }

  protected:
    // After the updates, so a notification shown by this frame's poll appears in this frame.
    void lateUpdate() override;

  private:
    static std::vector<Entry>& entries();
    static uint64_t& revision();  // moves on at every show and dismissal
    static const bool forgottenWithTheRun_;

    Ref<GameObject> panel_;
    Ref<Text> title_;
    Ref<Text> text_;
    uint64_t seenRevision_ = 0;
    double hideAt_ = 0.0;
};
