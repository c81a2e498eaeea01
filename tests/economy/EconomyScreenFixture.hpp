#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "art/UiTheme.hpp"
#include "core/Analytics.hpp"
#include "engine/Scene.hpp"
#include "platform/NotificationScheduler.hpp"
#include "platform/SaveAndLoad.hpp"
#include "scenes/MenuSceneFixture.hpp"
#include "scenes/SceneStage.hpp"
#include "shell/SoundCue.hpp"
#include "ui/Image.hpp"
#include "ui/Text.hpp"
#include "ui/UiEventSystem.hpp"
#include "ui/UiFactory.hpp"

// One of the main menu's windows in a scene of its own: the menu's stage and long-lived services,
// a backdrop canvas standing in for the menu, and the window a builder makes over it. Every cue
// played and every analytics event sent is kept; a notification scheduler over the test's store
// is installed (desktop display off).
class EconomyScreenTest : public MenuSceneTest {
  protected:
    using Builder = std::function<GameObject&(Scene&, GameObject&)>;

    void SetUp() override {
        MenuSceneTest::SetUp();
        notifications = std::make_unique<NotificationScheduler>(*store, NotificationScheduler::Desktop::Off);
        NotificationScheduler::install(notifications.get());
        Analytics::sink().clear();
        SoundCue::setObserver([this](const std::string& cue) { cues.push_back(cue); });
    }
    void TearDown() override {
        SoundCue::setObserver({});
        Analytics::sink().clear();
        engine.reset();
        NotificationScheduler::install(nullptr);
        notifications.reset();
        MenuSceneTest::TearDown();
    }

    // Builds the scene "Screens" with `build`'s window over the stand-in menu and runs its first
    // frame; with `show` the window is then shown and given a frame to start.
    GameObject& openWindow(Builder build, bool show = true) {
        engine->scenes().add("Screens", [this, build](Scene& scene) {
            SceneStage::addScreenStage(scene);
            GameObject& canvas = UiFactory::canvas(scene, "Menu");
            Text& title = UiFactory::text(scene, "Title", canvas,
                                          {.anchor = {0.5f, 0.0f}, .position = {0, 300}, .size = {1000, 240}},
                                          "Ferrowin");
            UiTheme::title(title, 200.0f);
            window_ = &build(scene, canvas);
            UiEventSystem::ensure(scene);
        });
        open("Screens");
        if (show) {
            window_->setActive(true);
            frame();
        }
        return *window_;
    }
    GameObject& window() { return *window_; }

    template <class T>
    T& component(const std::string& path) {
        GameObject* object = engine->scene().find(path);
        if (!object) throw std::runtime_error("no active object " + path);
        T* found = object->getComponent<T>();
        if (!found) throw std::runtime_error(path + " has no such component");
        return *found;
    }
    std::string textOf(const std::string& path) { return component<Text>(path).text; }
    bool shown(const std::string& path) { return engine->scene().find(path) != nullptr; }

    std::vector<std::string> eventNames() const {
        std::vector<std::string> names;
        for (const AnalyticsEvent& e : Analytics::sink().events()) names.push_back(e.name);
        return names;
    }
    int coins() const { return SaveAndLoad::getGoldAmount(); }

    // The colour at the middle of a UI object as drawn.
    Pixel centreColour(SDL_Surface* rgb24, const std::string& path) {
        const Vec2 at = component<RectTransform>(path).screenRect().center();
        const auto* p = static_cast<const uint8_t*>(rgb24->pixels) + static_cast<int>(at.y) * rgb24->pitch +
                        static_cast<int>(at.x) * 3;
        return {p[0], p[1], p[2]};
    }

    std::vector<std::string> cues;
    std::unique_ptr<NotificationScheduler> notifications;

  private:
    GameObject* window_ = nullptr;
};
