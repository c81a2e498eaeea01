#include "scenes/SceneCatalog.hpp"

#include "economy/VimtideBehaviour.hpp"
#include "engine/Camera.hpp"
#include "engine/Scene.hpp"
#include "engine/SceneRegistry.hpp"
#include "scenes/GalleryScene.hpp"
#include "scenes/LevelEndGameScene.hpp"
#include "scenes/LevelSceneBuilder.hpp"
#include "scenes/LevelSelectionScene.hpp"
#include "scenes/LiquidGalleryScene.hpp"
#include "scenes/MainMenuScene.hpp"
#include "scenes/SceneStage.hpp"
#include "services/NotificationsManagerScript.hpp"
#include "shell/AudioManager.hpp"
#include "shell/LoaderCallBack.hpp"

void SceneCatalog::addLongLivedServices(Scene& scene) {
    AudioManager::addTo(scene);
    VimtideBehaviour::addTo(scene);
    NotificationsManagerScript::addTo(scene);
}

void SceneCatalog::registerAll(SceneRegistry& registry, const std::string& levelsDir) {
    registry.add("LoadingScene", [](Scene& scene) {
        SceneStage::addMainCamera(scene);
        addLongLivedServices(scene);
        scene.createObject("Loader").addComponent<LoaderCallBack>();
    });
    registry.add("MainMenu", MainMenuScene::build);
    registry.add("LevelSelection",
                 [levelsDir](Scene& scene) { LevelSelectionScene::build(scene, levelsDir); });
    registry.add(LevelEndGameScene::kName, LevelEndGameScene::build);
    LevelSceneBuilder::registerLevels(registry, levelsDir);
    registry.add("Gallery", [](Scene& scene) {
        GalleryScene::build(scene);
        addLongLivedServices(scene);
    });
    registry.add(LiquidGalleryScene::kName, LiquidGalleryScene::build);
}
