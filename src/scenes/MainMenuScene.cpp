#include "scenes/MainMenuScene.hpp"

#include <string>

#include "art/Palette.hpp"
#include "art/UiTheme.hpp"
#include "engine/Camera.hpp"
#include "engine/Scene.hpp"
#include "engine/render/SceneBackground.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiEventSystem.hpp"
#include "engine/ui/UiFactory.hpp"
#include "scenes/MenuTopBar.hpp"
#include "scenes/QuitConfirmPopUp.hpp"
#include "scenes/SceneCatalog.hpp"
#include "scenes/SceneStage.hpp"
#include "shell/MainMenuHeroArt.hpp"
#include "shell/MainMenuPlaceholderScript.hpp"

namespace {
UiPlace centredAt(float x, float y, float w, float h) {
    return {.anchor = {0, 0}, .position = {x, y}, .size = {w, h}};
}

void title(Scene& scene, GameObject& canvas) {
    Text& name = UiFactory::text(scene, "Title", canvas, centredAt(540, 420, 1000, 240), "Ferrowin");
    UiTheme::title(name, 200.0f);

    Image& ribbon = UiFactory::image(scene, "Tagline", canvas, centredAt(540, 610, 600, 104),
                                     UiTheme::header(Palette::ButtonDanger));
    ribbon.transform().setLocalRotation(-2.0f);
    Text& line =
        UiFactory::text(scene, "Text", ribbon.gameObject(), centredAt(300, 44, 560, 80), "Pull the pins!");
    UiTheme::buttonLabel(line, 52.0f);
}

Button& playButton(Scene& scene, GameObject& canvas) {
    Button& play = UiFactory::button(scene, "PlayBtn", canvas, centredAt(540, 1600, 640, 230),
                                     UiTheme::button(Palette::ButtonPrimary), "Play", 120.0f);
    if (Text* label = play.gameObject().getComponentInChildren<Text>()) UiTheme::buttonLabel(*label, 120.0f);
    return play;
}

void versionLabel(Scene& scene, GameObject& canvas) {
    Text& version =
        UiFactory::text(scene, "VersionLabel", canvas, centredAt(540, 1850, 600, 50),
                        std::string("Version: ") + FERROWIN_VERSION, 34.0f, Palette::Cream.withAlpha(0.85f));
    version.bold = true;
}
}  // namespace

void MainMenuScene::build(Scene& scene) {
    SceneStage::addScreenStage(scene);

    GameObject& canvas = UiFactory::canvas(scene, "MainMenu");
    MenuTopBar::build(scene, canvas, true);
    title(scene, canvas);
    UiFactory::element(scene, "Picture", canvas, centredAt(540, 1075, 780, 650))
        .addComponent<MainMenuHeroArt>();
    Button& play = playButton(scene, canvas);
    versionLabel(scene, canvas);

    scene.createObject("MainMenuPlaceholder").addComponent<MainMenuPlaceholderScript>().playButton = &play;
    QuitConfirmPopUp::addTo(scene);
    UiEventSystem::ensure(scene);
}
