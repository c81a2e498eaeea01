/*
 * Lays out a fixed screen under one canvas: rays, a trophy, a title, a message panel and a row of
 * two buttons. The screen stage and the UI event system are set up before the canvas. Both buttons
 * do their work through the one menu manager component, which the click handlers reach by a shared
 * Ref.
 */
#include "scenes/LevelEndGameScene.hpp"

#include "art/Palette.hpp"
#include "art/UiTheme.hpp"
#include "engine/Camera.hpp"
#include "engine/Scene.hpp"
#include "level/EndGameScreenBottomMenuManager.hpp"
#include "level/SunburstGraphic.hpp"
#include "render/SceneBackground.hpp"
#include "scenes/SceneCatalog.hpp"
#include "scenes/SceneStage.hpp"
#include "ui/Button.hpp"
#include "ui/Image.hpp"
#include "ui/Text.hpp"
#include "ui/UiEventSystem.hpp"
#include "ui/UiFactory.hpp"

void LevelEndGameScene::build(Scene& scene) {
    SceneStage::addScreenStage(scene);
    UiEventSystem::ensure(scene);

    GameObject& canvas = UiFactory::canvas(scene, "EndGameCanvas");
    // The rays and the trophy share one anchor and position; the 1400 square of rays shows around
    // the 420 trophy only while the two are moved together.
    UiFactory::element(scene, "Rays", canvas,
                       {.anchor = {0.5f, 0.0f}, .position = {0, 620}, .size = {1400, 1400}})
        .addComponent<SunburstGraphic>();
    UiFactory::image(scene, "Trophy", canvas,
                     {.anchor = {0.5f, 0.0f}, .position = {0, 620}, .size = {420, 420}}, UiTheme::starOn());
    Text& title =
        UiFactory::text(scene, "Title", canvas,
                        {.anchor = {0.5f, 0.0f}, .position = {0, 240}, .size = {980, 260}}, "Well done!");
    UiTheme::title(title, 140.0f);
    GameObject& box = UiFactory::image(scene, "Message", canvas,
                                       {.anchor = {0.5f, 0.0f}, .position = {0, 1050}, .size = {880, 320}},
                                       UiTheme::panel())
                          .gameObject();
    // The text is a child of the panel and 100 units narrower than it (780 in 880), so wrapped
    // lines keep a margin at the sides.
    Text& message = UiFactory::text(scene, "Text", box, {.anchor = {0.5f, 0.5f}, .size = {780, 260}},
                                    "You have finished every level. New levels are on their way!", 50.0f);
    UiTheme::body(message, 50.0f);
    message.wrap = true;

    GameObject& menu = UiFactory::element(
        scene, "BottomMenu", canvas, {.anchor = {0.5f, 1.0f}, .position = {0, -240}, .size = {1000, 200}});
    EndGameScreenBottomMenuManager& manager = menu.addComponent<EndGameScreenBottomMenuManager>();
    // The handlers outlive this function, so they capture the Ref by value and test it on each
    // click; with an empty Ref a click does nothing.
    Ref<EndGameScreenBottomMenuManager> handler(&manager);
    // The buttons sit 480 apart (-240 and 240) and are 440 wide, which leaves a gap of 40.
    UiFactory::button(scene, "LevelSelectionBtn", menu,
                      {.anchor = {0.5f, 0.5f}, .position = {-240, 0}, .size = {440, 170}},
                      UiTheme::button(Palette::ButtonPrimary), "Levels", 64.0f)
        .onClick.AddListener([handler] {
            if (handler) handler->onLevelSelectionClicked();
        });
    UiFactory::button(scene, "MainMenuBtn", menu,
                      {.anchor = {0.5f, 0.5f}, .position = {240, 0}, .size = {440, 170}},
                      UiTheme::button(Palette::ButtonSecondary, IconKind::None), "Menu", 64.0f)
        .onClick.AddListener([handler] {
            if (handler) handler->onMainMenuClicked();
        });
}
