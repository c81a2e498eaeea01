#pragma once

#include <chrono>
#include <cstdio>
#include <string>

#include "economy/RoundTripTime.hpp"
#include "economy/VimtideEvent.hpp"
#include "engine/Component.hpp"
#include "engine/Engine.hpp"
#include "engine/Ref.hpp"
#include "engine/Scene.hpp"
#include "engine/Time.hpp"
#include "platform/DeviceClock.hpp"

// The daily-reward calendar's base, parameterised by the derived class: the calendar's clock and
// the one registered instance.
//
// The clock `now` is set from the device clock when the calendar starts and when the app is
// resumed (the same whole seconds the energy engine's clock is set from at those moments), and
// moves on with the real (unscaled) duration of every frame in between. A headless script's
// {"clock": seconds} therefore reaches the calendar at the next resume: pause, clock, resume.
template <class T>
class DailyRewardsCore : public Component {
  public:
    bool isSingleton = true;  // survives scene loads
    DateTime now{};
    bool isInitialized = false;
    VimtideEvent<bool, const std::string&> onInitialize;  // (error, message)
    // Kept from the calendar's original design; no error is ever raised.
    std::string errorMessage;
    bool isErrorConnect = false;
    int maxRetries = 3;

    // The registered calendar; when none is registered, the first in the loaded scene, and when
    // there is none, a new one (T::addTo).
    static T* instance() {
        if (!registered_) {
            Engine* engine = Engine::current();
            if (!engine) return nullptr;
            if (T* found = engine->scene().template findObjectOfType<T>(true))
                registered_ = found;
            else
                registered_ = &T::addTo(engine->scene());
        }
        return registered_.get();
    }
    static bool hasInstance() { return static_cast<bool>(registered_); }

    void InitializeDate() {
        now = fromDeviceClock();
        isInitialized = true;
    }
    void RefreshTime() { now = fromDeviceClock(); }
    void TickTime() {
        if (!isInitialized) return;
        now += std::chrono::duration_cast<std::chrono::microseconds>(
            std::chrono::duration<double>(Time::unscaledDeltaTime()));
    }

    // "hh:mm:ss" of the span, whole seconds (rounded toward zero). Whole days count as hours, so
    // that a full day left reads "24:00:00" rather than "00:00:00".
    static std::string GetFormattedTime(std::chrono::microseconds span) {
        using namespace std::chrono;
        const long long total = duration_cast<seconds>(span).count();
        char text[32];
        std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", total / 3600, (total / 60) % 60, total % 60);
        return text;
    }

  protected:
    void awake() override {
        if (registered_ && registered_.get() != this) {
            scene().destroy(gameObject());
            return;
        }
        registered_ = static_cast<T*>(this);
        if (isSingleton) gameObject().dontDestroyOnLoad();
    }

    // Whether this object is the registered calendar (a copy that arrived later is not).
    bool isRegistered() const { return registered_.get() == static_cast<const T*>(this); }

    static DateTime fromDeviceClock() {
        return DateTime{std::chrono::seconds{DeviceClock::current().unixSeconds()}};
    }

  private:
    static inline Ref<T> registered_;
};
