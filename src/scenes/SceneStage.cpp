#include "scenes/SceneStage.hpp"

#include "engine/Camera.hpp"
#include "engine/Scene.hpp"
#include "engine/render/SceneBackground.hpp"
#include "scenes/SceneCatalog.hpp"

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

void SceneStage::addScreenStage(Scene& scene, Color top, Color bottom) {
    addMainCamera(scene);
    addBackdrop(scene, top, bottom);
    SceneCatalog::addLongLivedServices(scene);
}
