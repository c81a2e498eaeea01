/*
 * Creates the camera, backdrops and service objects that scenes stand on. addScreenStage chains
 * the camera, the two-colour backdrop and SceneCatalog's services; the painted menu backdrop is a
 * separate call. Each step creates new objects, so calling one twice in a scene doubles them.
 */
#include "scenes/SceneStage.hpp"

#include "engine/Camera.hpp"
#include "engine/Scene.hpp"
#include "render/SceneBackground.hpp"
#include "render/SpriteRenderer.hpp"
#include "scenes/SceneCatalog.hpp"
#include "shell/MenuBackdropArt.hpp"
#include "shell/adjustToScreenSizeBackGroundScript.hpp"

void SceneStage::addMainCamera(Scene& scene) {
    GameObject& camera = scene.createObject("Main Camera");
    camera.setTag("MainCamera");
    camera.addComponent<Camera>();
}

SceneBackground& SceneStage::addBackdrop(Scene& scene, Color top, Color bottom) {
    SceneBackground& backdrop = scene.createObject("Background").addComponent<SceneBackground>();
    backdrop.top = top;
    backdrop.bottom = bottom;
    return backdrop;
}

void SceneStage::addMenuBackdrop(Scene& scene) {
    // "BackGround" and addBackdrop's "Background" differ by one capital: they are separate objects
    // with different components.
    GameObject& back = scene.createObject("BackGround");
    SpriteRenderer& sprite = back.addComponent<SpriteRenderer>();
    sprite.size = {10.0f, 20.0f};
    sprite.sortingOrder = -100;
    sprite.castsShadow = false;
    sprite.art = MenuBackdropArt::draw;
    back.addComponent<adjustToScreenSizeBackGroundScript>();
}

void SceneStage::addScreenStage(Scene& scene, Color top, Color bottom) {
    addMainCamera(scene);
    addBackdrop(scene, top, bottom);
    SceneCatalog::addLongLivedServices(scene);
}
