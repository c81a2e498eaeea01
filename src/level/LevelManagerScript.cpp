/*
 * Runs one attempt at a level as a state machine that is polled each frame. The public calls
 * mostly just change currentGameState or a flag, and update() then makes the screens, the play
 * timer and the countdown agree with them. A hit enemy or the last fruit sets isCountingDown,
 * runCountDownStep() counts down and ends in Win(), while Lose() sets isLost at once and lets two
 * timed routines do the rest. start() must have looked up the screens first, and the time scale in
 * Time is shared with the other screens.
 */
#include "level/LevelManagerScript.hpp"

#include <algorithm>
#include <cmath>

#include "core/Analytics.hpp"
#include "economy/VimtideManager.hpp"
#include "engine/Scene.hpp"
#include "engine/Time.hpp"
#include "level/LevelSceneName.hpp"
#include "level/PauseMenuScript.hpp"
#include "level/ScreenAnimator.hpp"
#include "level/WinMenuScript.hpp"
#include "level/topBarScript.hpp"
#include "platform/SaveAndLoad.hpp"
#include "shell/Loader.hpp"
#include "shell/SoundCue.hpp"
#include "ui/Text.hpp"

namespace {
struct LevelTypeInfo {
    std::string_view name;
    const char* target;
};
// Indexed by the LevelType value, so the rows must stay in the enum's order: GetRing = 5 is the
// sixth row. levelTypeFromName() relies on the same order to turn a row back into a type.
constexpr LevelTypeInfo kLevelTypes[] = {
    {"RescueDucks", "Save the ducks!"}, {"RescueDuck", "Save the duck!"}, {"RescueGirl", "Save the girl!"},
    {"GetFruits", "Get the fruits!"},   {"RescueAll", "Save them all!"},  {"GetRing", "Get the ring!"},
};
// Indexed by the GameState value in the same way: PrePlay = 4 is the fifth name.
constexpr std::string_view kGameStates[] = {"Pause", "Playing", "Lost", "Win", "PrePlay"};

template <class T>
T* componentOf(GameObject* object) {
    // Null passes through, so the result of a tag lookup can be handed in untested.
    return object ? object->getComponent<T>() : nullptr;
}
}  // namespace

std::string_view LevelManagerScript::levelTypeName(LevelType type) {
    // A negative value becomes a huge size_t in the cast, so the one comparison below rejects
    // values off either end of the table.
    auto i = static_cast<size_t>(type);
    return i < std::size(kLevelTypes) ? kLevelTypes[i].name : std::string_view{};
}

std::optional<LevelManagerScript::LevelType> LevelManagerScript::levelTypeFromName(std::string_view name) {
    for (size_t i = 0; i < std::size(kLevelTypes); ++i)
        if (kLevelTypes[i].name == name) return static_cast<LevelType>(i);
    return std::nullopt;
}

std::string_view LevelManagerScript::gameStateName(GameState state) {
    auto i = static_cast<size_t>(state);
    return i < std::size(kGameStates) ? kGameStates[i] : std::string_view{};
}

std::string LevelManagerScript::targetTextOf(LevelType type) {
    auto i = static_cast<size_t>(type);
    return i < std::size(kLevelTypes) ? kLevelTypes[i].target : "";
}

int LevelManagerScript::levelNumber() const {
    return LevelSceneName::number(scene().name());
}

void LevelManagerScript::start() {
    // Win() and a finished loss leave the scale at 0, so an attempt begins by setting it to 1.
    // While the state is PrePlay, update() puts it back to 0.
    Time::setTimeScale(1.0f);
    findScreens();
    Analytics::CustomEvent("LevelStart", {{"Level", levelNumber()}});
}

void LevelManagerScript::findScreens() {
    Scene& s = scene();
    // The tags must match the scene's spelling letter for letter. A screen that is not found
    // leaves its reference empty, and the code that uses it tests for that.
    GameObject* pause = s.findWithTag("PauseMenu");
    pauseMenu_ = pause;
    pauseAnimator_ = componentOf<ScreenAnimator>(pause);
    pauseMenuScript_ = componentOf<PauseMenuScript>(pause);
    GameObject* win = s.findWithTag("WinMenu");
    winMenu_ = win;
    winMenuScript_ = componentOf<WinMenuScript>(win);
    loseMenu_ = s.findWithTag("LoseMenu");
    noEnergyPopUp_ = s.findWithTag("NoEneregyPopUp");
    skipLevelMenu_ = s.findWithTag("SkipLevelMenu");
    topBar_ = componentOf<topBarScript>(s.findWithTag("TopBar"));
    countDownLabel_ = componentOf<Text>(s.findWithTag("CountDown"));
    // Hidden until runCountDownStep() first needs it.
    if (countDownLabel_) countDownLabel_->setEnabled(false);
}

void LevelManagerScript::setShown(const Ref<GameObject>& screen, bool shown) {
    // update() asks for this every frame, so setActive runs only when the state really changes.
    if (screen && screen->activeSelf() != shown) screen->setActive(shown);
}

void LevelManagerScript::update() {
    if (currentGameState == GameState::Playing) {
        setShown(winMenu_, false);
        setShown(loseMenu_, false);
        // Once a countdown begins, the flag is cleared further down and nothing here sets it
        // again, so the win is scored on the time at which the countdown began, not five seconds
        // later.
        if (isTimerUpdate) {
            timer += Time::deltaTime();
            if (topBar_) {
                topBar_->setTimerText(timer);
                topBar_->updateStarDisplay(oneStarTime, twoStarsTime, threeStarsTime, timer);
            }
        }
    }
    // Win() can be reached from the countdown step at the end of this method, in which case its
    // screen appears on the next update.
    if (currentGameState == GameState::Lost) setShown(loseMenu_, true);
    if (currentGameState == GameState::Win) setShown(winMenu_, true);
    if (currentGameState == GameState::PrePlay) {
        setShown(winMenu_, false);
        setShown(loseMenu_, false);
        // Every frame, so the world stays frozen until the notice is closed.
        Time::setTimeScale(0.0f);
    }
    setShown(noEnergyPopUp_, showNoEneregyPopUp);
    setShown(skipLevelMenu_, showSkipLevelPopUp);
    if (isCountingDown) {
        isTimerUpdate = false;
        if (topBar_) topBar_->disablePauseBtn();
        runCountDownStep();
    }
}

void LevelManagerScript::runCountDownStep() {
    // For the 0.3 s between Lose() and the Lost state the countdown keeps stepping; isLost is what
    // keeps it from winning in that time.
    if (currentGameState == GameState::Lost) {
        isCountingDown = false;
        if (countDownLabel_ && countDownLabel_->enabled()) countDownLabel_->setEnabled(false);
        return;
    }
    if (countDownLabel_ && !countDownLabel_->enabled()) countDownLabel_->setEnabled(true);
    timeLeftForWinCountDown -= Time::deltaTime();
    // With 0.01 s left and a frame of 0.016 s the time falls to -0.006. If someone is in danger it
    // goes back to 0, so the next frame falls below zero again and repeats the test.
    if (timeLeftForWinCountDown < 0.0f && (isLost || anyoneInDanger())) {
        // Held at its last second: a death turns it into the loss, a passed danger into the win.
        timeLeftForWinCountDown = 0.0f;
        return;
    }
    if (timeLeftForWinCountDown < 0.0f) {
        // Cleared before Win() so that later frames do not run the countdown and win again.
        isCountingDown = false;
        if (countDownLabel_) countDownLabel_->setEnabled(false);
        Win();
        return;
    }
    // Whole seconds, rounded to the nearest: each number ticks once as it appears.
    std::string shown = std::to_string(static_cast<int>(std::floor(timeLeftForWinCountDown + 0.5f)));
    // 4.5 shows as 5, 4.49 as 4, and anything under 0.5 as 0. The label's text doubles as the
    // memory of the last number shown, so without a label there is no tick.
    if (countDownLabel_ && countDownLabel_->text != shown) {
        countDownLabel_->text = shown;
        playSound("Tick");
    }
}

void LevelManagerScript::Win() {
    // Tests isLost and not the state, because the state turns to Lost only 0.3 s after the loss
    // was decided.
    if (isLost) return;
    playSound("Win");
    const int level = levelNumber();
    SaveAndLoad::SetLevelFinished(level);
    Time::setTimeScale(0.0f);
    currentGameState = GameState::Win;
    // The star count comes from the win screen. Without that screen the level is still saved as
    // finished, but no stars are saved and wonStars_ stays empty.
    if (winMenuScript_) {
        int stars = winMenuScript_->startWinSequence(oneStarTime, twoStarsTime, threeStarsTime, timer);
        wonStars_ = stars;
        SaveAndLoad::setLevelAmountOfStars(level, stars);
    }
    Analytics::CustomEvent("LevelWin", {{"Level", level}, {"Time", timer}});
}

void LevelManagerScript::Lose() {
    if (isLost) return;
    isLost = true;
    Analytics::CustomEvent("LevelLose", {{"Level", levelNumber()}, {"Time", timer}});
    playSound("Lost");
    // Both delays count from this call: the loss screen comes at 0.3 s and the freeze at 2 s, so
    // the world moves on behind the screen for about 1.7 s.
    startRoutine(freezeWorldAfter(kFreezeAfterLossDelay));
    startRoutine(showLossAfter(kLostScreenDelay));
}

Routine LevelManagerScript::freezeWorldAfter(float seconds) {
    co_await WaitForSeconds{seconds};
    Time::setTimeScale(0.0f);
    frozenAfterLoss_ = true;
}

bool LevelManagerScript::worldHeldStill() const {
    // The Lost state alone is not enough here, since the world still moves during its first part;
    // frozenAfterLoss_ marks the moment it stops.
    return currentGameState == GameState::Pause || currentGameState == GameState::Win || frozenAfterLoss_;
}

Routine LevelManagerScript::showLossAfter(float seconds) {
    co_await WaitForSeconds{seconds};
    currentGameState = GameState::Lost;
}

void LevelManagerScript::EnemyGotHit() {
    if (levelType != LevelType::GetFruits) isCountingDown = true;
}

void LevelManagerScript::PlayerGotFruit() {
    // The fruit being taken is still in the scene: the last one makes the count exactly 1.
    if (scene().findGameObjectsWithTag("Fruit").size() == 1) isCountingDown = true;
}

void LevelManagerScript::Pause() {
    // Leaving Playing is also what stops the play timer, as update() advances it only in that
    // state.
    if (currentGameState != GameState::Playing) return;
    playSound("Woosh1");
    currentGameState = GameState::Pause;
    if (pauseAnimator_) pauseAnimator_->SetTrigger("start");
    if (pauseMenuScript_) pauseMenuScript_->Pause();
}

void LevelManagerScript::Resume() {
    if (currentGameState != GameState::Pause) return;
    playSound("Woosh2");
    if (pauseAnimator_) pauseAnimator_->SetTrigger("end");
    if (pauseMenuScript_) pauseMenuScript_->Resume();
    currentGameState = GameState::Playing;
}

void LevelManagerScript::restart() {
    // The energy is checked before any is spent: with 1 left the level reloads and 0 remain, with
    // 0 nothing is spent or loaded.
    if (VimtideManager::GetAmount(TimeValue::energy) <= 0) {
        showNoEneregyPopUp = true;
        // The caller let the world run before asking; a screen that holds the world still keeps
        // holding it behind the pop-up.
        if (worldHeldStill()) Time::setTimeScale(0.0f);
        return;
    }
    VimtideManager::Use(TimeValue::energy, 1);
    Loader::Load(Loader::Scene::Level, levelNumber());
}

void LevelManagerScript::goToMainMenu() {
    Loader::Load(Loader::Scene::MainMenu);
}

void LevelManagerScript::userClickedNotification() {
    // Ends the per-frame freeze in update(), but does not raise the time scale itself.
    currentGameState = GameState::Playing;
}

void LevelManagerScript::setInDanger(Component& character, bool inDanger) {
    // Removes the character's old entry along with those of destroyed ones, so setting danger
    // twice still leaves one entry and a single clear is enough.
    std::erase_if(inDanger_, [&](const Ref<Component>& c) { return !c || c.get() == &character; });
    if (inDanger) inDanger_.emplace_back(&character);
}

bool LevelManagerScript::anyoneInDanger() const {
    // A reference to a destroyed character tests false, so it cannot hold the countdown forever.
    return std::any_of(inDanger_.begin(), inDanger_.end(), [](const Ref<Component>& c) { return bool(c); });
}

std::string LevelManagerScript::getTargetText() const {
    return targetTextOf(levelType);
}

std::string LevelManagerScript::getGameStateAsString() const {
    return std::string(gameStateName(currentGameState));
}

void LevelManagerScript::playSound(const std::string& cue) {
    SoundCue::play(cue);
}
