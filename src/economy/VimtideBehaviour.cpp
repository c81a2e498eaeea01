/*
 * Hosts the energy engine: it sets a shared clock from the device, creates a child object for each
 * configured value and forwards additions, spending and upgrades to it. The clock has to be set
 * before the values are built, because a value without a stored moment is stamped with it. awake
 * does both when the encryption key is ready; otherwise update or EnsureStarted completes the
 * start through startEngine. From then on update advances the clock, while pause and resume read
 * it afresh before the values are told.
 */
#include "economy/VimtideBehaviour.hpp"

#include <algorithm>

#include "economy/TimeBasedValue.hpp"
#include "economy/TimeServerHandler.hpp"
#include "economy/VimtideConfig.hpp"
#include "economy/VimtideManager.hpp"
#include "economy/VimtideText.hpp"
#include "economy/VimtideValueBehaviour.hpp"
#include "engine/GameObject.hpp"
#include "engine/RunScopedState.hpp"
#include "engine/Scene.hpp"
#include "engine/Time.hpp"
#include "platform/DeviceClock.hpp"
#include "platform/EncryptedPrefs.hpp"

namespace {
constexpr const char* kObjectName = "Vimtide";
// The value's name is appended, giving "VimtideValueBehvaiour_energy" for energy.
constexpr const char* kValueObjectPrefix = "VimtideValueBehvaiour_";
}  // namespace

VimtideBehaviour& VimtideBehaviour::addTo(Scene& scene) {
    VimtideManager::registerReport();
    return scene.createObject(kObjectName).addComponent<VimtideBehaviour>();
}

void VimtideBehaviour::awake() {
    Singleton<VimtideBehaviour>::awake();
    // The clock is set at once; the values wait for their key when it is still on its way.
    waitingForKey_ = keyPrepared();
    if (!waitingForKey_) TimeServ = std::make_unique<TimeServer>();
    // The completion stays stored after it has run, so it holds a Ref that is checked on use
    // rather than a bare this.
    Ref<VimtideBehaviour> self(this);
    UpdateCurrentTime([self] {
        if (VimtideBehaviour* behaviour = self.get(); behaviour && !behaviour->waitingForKey_)
            behaviour->createValueBehaviours();
    });
}

bool VimtideBehaviour::keyPrepared() {
    return EncryptedPrefs::IsPrepared(VimtideConfig::Password(), VimtideConfig::PasswordSalt());
}

bool VimtideBehaviour::keyOnItsWay() {
    return EncryptedPrefs::IsDeriving(VimtideConfig::Password(), VimtideConfig::PasswordSalt());
}

// False only when the key is still being derived and the caller will not wait. True is also the
// answer when there is no engine at all, so it does not prove that values exist.
bool VimtideBehaviour::EnsureStarted(bool wait) {
    VimtideBehaviour* engine = Instance();
    if (!engine || !engine->waitingForKey_) return true;
    if (!wait && keyOnItsWay()) return false;
    engine->startEngine();
    return true;
}

void VimtideBehaviour::startEngine() {
    // Cleared first, so that a listener calling EnsureStarted during the announcements below does
    // not start the engine a second time.
    waitingForKey_ = false;
    TimeServ = std::make_unique<TimeServer>();
    createValueBehaviours();
    // Whatever showed the values meanwhile showed nothing: it hears them now.
    for (auto& [type, value] : VimtideConfig::StoredInfo())
        VimtideManager::OnAmountChanged.fire(value->Amount, *value);
}

void VimtideBehaviour::createValueBehaviours() {
    // The first use of the table builds it, now that the clock has been set.
    for (auto& [type, value] : VimtideConfig::StoredInfo()) {
        if (_valueBehaviours.contains(type)) continue;  // the completion can run again on a later sync
        GameObject& child =
            scene().createObject(kValueObjectPrefix + std::string(ToString(type)), &gameObject());
        auto& behaviour = child.addComponent<VimtideValueBehaviour>();
        behaviour.CustomInit(value);
        _valueBehaviours[type] = &behaviour;
    }
}

void VimtideBehaviour::update() {
    if (waitingForKey_) {
        // Polled each frame; the start goes ahead once no derivation is running, without asking
        // whether a key came of it. The clock does not tick during the wait.
        if (!keyOnItsWay()) startEngine();
        return;
    }
    if (_settingUp) return;
    _storedTickCount += Time::unscaledDeltaTime();
    // A frame adds one second at most and the count restarts from zero: with frames of 0.4 s, the
    // third (1.2 s) ticks.
    if (_storedTickCount > 1.0f) {
        ++CurrentTimeSec;
        _storedTickCount = 0.0f;
    }
}

void VimtideBehaviour::UpdateCurrentTime(std::function<void()> onComplete) {
    // An empty argument keeps the previous completion, which then runs again.
    if (onComplete) _onUpdateTimeComplete = std::move(onComplete);
    _settingUp = true;
    CallbackGetTimeStatic(VimtideText::FromMoment(DeviceClock::current().unixSeconds()));
}

// Text that does not parse leaves the clock as it was, yet ticking resumes and the completion
// still runs.
void VimtideBehaviour::CallbackGetTimeStatic(const std::string& value) {
    if (std::optional<int64_t> now = VimtideText::ParseMoment(value)) {
        CurrentTimeSec = *now;
        clockEverSet_ = true;
    }
    _settingUp = false;
    // A copy: the completion may start another synchronisation that replaces the stored one.
    std::function<void()> complete = _onUpdateTimeComplete;
    complete();
}

// Gives a usable clock to callers that come before the first synchronisation, without running the
// completion or releasing the tick.
void VimtideBehaviour::EnsureClockSynchronised() {
    if (clockEverSet_) return;
    CurrentTimeSec = DeviceClock::current().unixSeconds();
    clockEverSet_ = true;
}

// Skips values whose object is gone or whose handler is not set, since the notices dereference
// TimeServHandler unchecked.
template <class Notice>
void VimtideBehaviour::forEachValueBehaviour(Notice notice) {
    for (auto& [type, ref] : _valueBehaviours)
        if (VimtideValueBehaviour* behaviour = ref.get(); behaviour && behaviour->TimeServHandler)
            notice(*behaviour);
}

void VimtideBehaviour::onApplicationPause(bool paused) {
    Ref<VimtideBehaviour> self(this);
    if (paused) {
        UpdateCurrentTime([self] {
            if (VimtideBehaviour* behaviour = self.get())
                behaviour->forEachValueBehaviour([](VimtideValueBehaviour& value) {
                    value.TimeServHandler->OnPause(true);
                    value.TimeBasedValue->SaveAmount();
                });
        });
        return;
    }
    UpdateCurrentTime([self] {
        if (VimtideBehaviour* behaviour = self.get())
            behaviour->forEachValueBehaviour(
                [](VimtideValueBehaviour& value) { value.TimeServHandler->OnPause(false); });
    });
}

void VimtideBehaviour::onDestroy() {
    // Shutting down (or a copy removing itself): the clock is not read again.
    forEachValueBehaviour([](VimtideValueBehaviour& value) {
        value.TimeServHandler->OnShutdown();
        value.TimeBasedValue->SaveAmount();
    });
}

void VimtideBehaviour::Add(TimeValue type, int amount, bool setTime, int64_t customTime) {
    if (VimtideValueBehaviour* behaviour = valueBehaviour(type)) behaviour->Add(amount, setTime, customTime);
}

// A value that has not been created yet refuses the spending, whereas Add and the upgrades are
// silently dropped.
bool VimtideBehaviour::Use(TimeValue type, int amount) {
    VimtideValueBehaviour* behaviour = valueBehaviour(type);
    return behaviour != nullptr && behaviour->Use(amount);
}

void VimtideBehaviour::addMaxEnergy(TimeValue type, int amount) {
    if (VimtideValueBehaviour* behaviour = valueBehaviour(type)) behaviour->addMaxEnergy(amount);
}

void VimtideBehaviour::increaseEnergyRefreshSpeed(TimeValue type, int amount) {
    if (VimtideValueBehaviour* behaviour = valueBehaviour(type))
        behaviour->increaseEnergyRefreshSpeed(amount);
}

VimtideValueBehaviour* VimtideBehaviour::valueBehaviour(TimeValue type) const {
    auto found = _valueBehaviours.find(type);
    return found == _valueBehaviours.end() ? nullptr : found->second.get();
}

const bool VimtideBehaviour::forgottenWithTheRun_ = RunScopedState::forgetAtRunEnd([] {
    TimeServ.reset();
    CurrentTimeSec = 0;
    _settingUp = true;
    clockEverSet_ = false;
    _storedTickCount = 0.0f;
    // An empty action rather than a null function, because CallbackGetTimeStatic calls it without
    // a check.
    _onUpdateTimeComplete = [] {};
});
