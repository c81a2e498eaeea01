/*
 * Adds a confirmation before the game ends, steered by two back handlers. One sits on the pop-up
 * and closes it; the other sits on a separate object, outside the hidden pop-up, and opens it. The
 * Stay button, the close button and the pop-up's back handler share one action, while Quit only
 * asks the engine to stop.
 */
#include "scenes/QuitConfirmPopUp.hpp"

#include <string>

#include "art/Palette.hpp"
#include "art/UiTheme.hpp"
#include "engine/Engine.hpp"
#include "engine/Scene.hpp"
#include "shell/AudioManager.hpp"
#include "ui/BackAction.hpp"
#include "ui/Button.hpp"
#include "ui/Image.hpp"
#include "ui/Text.hpp"
#include "ui/UiFactory.hpp"

namespace {
// Silent when the scene has no AudioManager.
void play(Scene& scene, const std::string& cue) {
    if (AudioManager* audio = scene.findObjectOfType<AudioManager>()) audio->Play(cue);
}

GameObject& buildCard(Scene& scene, GameObject& root) {
    Image& dim = UiFactory::stretchedImage(scene, "Dim", root, UiTheme::backdrop(Palette::Dim, Palette::Dim));
    // Lets the backdrop take touches, so they do not reach the menu beneath.
    dim.raycastTarget = true;
    GameObject& box =
        UiFactory::image(scene, "Container", root, {.size = {820, 640}}, UiTheme::panel()).gameObject();
    GameObject& band = UiFactory::image(scene, "Header", box,
                                        {.anchor = {0.5f, 0.0f}, .position = {0, 0}, .size = {600, 150}},
                                        UiTheme::header(Palette::ButtonDanger))
                           .gameObject();
    Text& title =
        UiFactory::text(scene, "Title", band, {.position = {0, -6}, .size = {560, 130}}, "Quit Ferrowin?");
    UiTheme::title(title, 66.0f);
    Text& message = UiFactory::text(scene, "Message", box,
                                    {.anchor = {0.5f, 0.0f}, .position = {0, 260}, .size = {700, 140}},
                                    "Do you want to close the game?");
    UiTheme::body(message, 48.0f);
    message.wrap = true;
    return box;
}
}  // namespace

GameObject& QuitConfirmPopUp::addTo(Scene& scene) {
    GameObject& root = UiFactory::canvas(scene, kName, kCanvasOrder);
    GameObject& box = buildCard(scene, root);
    Ref<GameObject> popUp(&root);
    // Copied into two buttons and a back handler. The scene is held by reference and must outlive
    // those copies; the pop-up is held by Ref and tested, so if it is gone only the sound plays.
    auto stay = [&scene, popUp] {
        play(scene, "ExitButtonClick");
        if (popUp) popUp->setActive(false);
    };
    auto quit = [&scene] {
        play(scene, "ButtonClick");
        scene.engine().requestQuit();
    };
    // Stay and Quit are 320 wide and centred 180 to each side, which leaves 40 between them.
    UiFactory::button(scene, "StayBtn", box,
                      {.anchor = {0.5f, 1.0f}, .position = {-180, -130}, .size = {320, 160}},
                      UiTheme::button(Palette::ButtonPrimary), "Stay", 60.0f)
        .onClick.AddListener(stay);
    UiFactory::button(scene, "QuitBtn", box,
                      {.anchor = {0.5f, 1.0f}, .position = {180, -130}, .size = {320, 160}},
                      UiTheme::button(Palette::ButtonDanger), "Quit", 60.0f)
        .onClick.AddListener(quit);
    UiFactory::button(scene, "Close", box,
                      {.anchor = {1.0f, 0.0f}, .position = {-30, 30}, .size = {120, 120}},
                      UiTheme::roundButton(Palette::ButtonDanger, IconKind::Close))
        .onClick.AddListener(stay);
    root.addComponent<BackAction>().action = stay;
    root.setActive(false);

    // Under all UI: back asks only when nothing above it answers.
    BackAction& ask = scene.createObject("QuitOnBack").addComponent<BackAction>();
    // Must not sit on the pop-up itself: hidden along with it, this handler could not bring it up.
    ask.action = [&scene, popUp] {
        play(scene, "ButtonClick");
        if (popUp) popUp->setActive(true);
    };
    return root;
}
