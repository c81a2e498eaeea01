#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "economy/TimeServer.hpp"
#include "economy/TimeValue.hpp"
#include "engine/Ref.hpp"
#include "engine/Singleton.hpp"

class GameObject;
class Scene;
class VimtideValueBehaviour;

// The energy engine's one scene object. It owns the engine clock (whole Unix seconds), creates a
// VimtideValueBehaviour child per configured value, and hears the app being paused, resumed and
// shut down. It survives scene loads; a copy arriving with a later scene removes itself at the end
// of its first frame (after its set-up has run, and storing like a shutdown when it goes).
//
// The engine clock is read from the device clock only at set-up, at every pause and at every
// resume. In between it moves on one second each time more than one second of real frame time
// has accumulated; the excess is dropped, so it runs slightly slow until the next synchronisation.
class VimtideBehaviour : public Singleton<VimtideBehaviour> {
  public:
    // Class-wide state.
    static inline std::unique_ptr<TimeServer> TimeServ;
    static inline int64_t CurrentTimeSec = 0;  // the engine clock, Unix seconds (see UpdateCurrentTime)

    // One line for a scene builder: adds the engine object ("Vimtide") to `scene` and the "energy"
    // section of the run report.
    static VimtideBehaviour& addTo(Scene& scene);

    // The same operations as VimtideManager, by type, with an explicit time for Add.
    void Add(TimeValue type, int amount, bool setTime, int64_t customTime);
    // False when the type has no value behaviour or not enough is left.
    bool Use(TimeValue type, int amount);
    void addMaxEnergy(TimeValue type, int amount);
    void increaseEnergyRefreshSpeed(TimeValue type, int amount);

    // Reads the device clock and hands it, as decimal text, to CallbackGetTimeStatic, which sets
    // the engine clock and then runs the completion (kept for later synchronisations when none is
    // given). Completes within the call; the text-taking callback is where a platform that
    // delivers the time later would plug in.
    static void UpdateCurrentTime(std::function<void()> onComplete = {});
    // Sets the engine clock from decimal Unix seconds (a text that is not one leaves it), then runs
    // the completion.
    static void CallbackGetTimeStatic(const std::string& value);
    // Sets the engine clock from the device clock when it was never set (see VimtideConfig).
    static void EnsureClockSynchronised();
    static bool IsSettingUp() { return _settingUp; }

    // The value behaviour of a type on this object, or null.
    VimtideValueBehaviour* valueBehaviour(TimeValue type) const;

    // The engine reads its encrypted entries when their key is ready. The key is derived on a
    // worker thread from start-up (EncryptedPrefs::Prepare), and a frame never waits for it: an
    // engine object whose key was prepared so sets the clock when it wakes and reads the values
    // in its first update that finds the key ready (the frame after it woke at the earliest,
    // whatever the thread's speed, so headless runs repeat), then announces each value's amount
    // (OnAmountChanged) so that a meter that showed nothing shows it. EnsureStarted starts the
    // waiting engine now when the key is ready or `wait` is true (a game action that needs the
    // values); true when the engine runs (or there is none).
    static bool EnsureStarted(bool wait);

  protected:
    void awake() override;
    void update() override;
    void onApplicationPause(bool paused) override;
    void onDestroy() override;

  private:
    static bool keyPrepared();
    static bool keyOnItsWay();
    void startEngine();
    void createValueBehaviours();
    template <class Notice>
    void forEachValueBehaviour(Notice notice);

    static inline bool _settingUp = true;
    static inline bool clockEverSet_ = false;
    static inline float _storedTickCount = 0.0f;
    static inline std::function<void()> _onUpdateTimeComplete = [] {};
    // The class state belongs to one run: the next one starts as a fresh process.
    static const bool forgottenWithTheRun_;

    std::map<TimeValue, Ref<VimtideValueBehaviour>> _valueBehaviours;
    bool waitingForKey_ = false;
};
