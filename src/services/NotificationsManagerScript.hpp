#pragma once

#include <cstdint>
#include <string_view>

#include "engine/Component.hpp"
#include "engine/Ref.hpp"

class NotificationScheduler;
class Scene;

// Schedules the game's three local notifications: energy full, daily reward ready and long time
// no see. One per process, on an object that survives scene loads; found by type by the energy
// display and the daily reward window.
//
// When the registered manager starts (once per process) it registers the channel, clears every
// displayed and scheduled notification left from the previous run, and arms the three-day
// reminder. Times are counted from the device clock now; sending under a kind's id replaces the
// pending one of that kind.
class NotificationsManagerScript : public Component {
  public:
    static inline Ref<NotificationsManagerScript> instance;

    static constexpr int FULL_ENERGY_NOTIFICATION_ID = 1005;
    static constexpr int DAILY_REWARD_NOTIFICATION_ID = 1006;
    static constexpr int LONG_TIME_NO_SEE_NOTIFICATION_ID = 1007;
    static constexpr std::string_view CHANNEL_ID = "ferrowinMainNoficiationChannel";

    // One line for a scene builder: adds the manager's object ("NotificationsManager") with its
    // in-game toast.
    static NotificationsManagerScript& addTo(Scene& scene);

    // The energy-full notice `timeInMints` minutes from now, replacing an earlier one, and its cancel.
    void ScheduleEnergyFullNotifications(double timeInMints);
    void cancelScheduleEnergyFullNotifications();
    void ScheduleDailyRewardReadyNotifications(double time);  // milliseconds from now
    void ScheduleDailyLongTimeNoSeeNotifications(int amountOfDays);

  protected:
    void awake() override;
    void start() override;
    void update() override;

  private:
    void send(int id, std::string_view title, std::string_view text, double delayMillis);
    static NotificationScheduler* scheduler();
};
