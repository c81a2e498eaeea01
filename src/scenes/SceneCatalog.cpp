/*
 * Fills the registry with builder functions keyed by scene name, and adds the service objects that
 * outlive a single scene. registerAll builds no scene itself: it stores functions that later
 * receive the Scene to fill. The menu and gallery builders live in their own classes, and the
 * levels are left to LevelSceneBuilder. SceneStage::addScreenStage calls back into this class for
 * the long-lived services, while the loading scene takes the smaller set.
 */
#include "scenes/SceneCatalog.hpp"

#include "economy/GoldManager.hpp"
#include "economy/VimtideBehaviour.hpp"
#include "engine/Camera.hpp"
#include "engine/Scene.hpp"
#include "engine/SceneRegistry.hpp"
#include "scenes/CharacterGalleryScene.hpp"
#include "scenes/GalleryScene.hpp"
#include "scenes/LevelEndGameScene.hpp"
#include "scenes/LevelSceneBuilder.hpp"
#include "scenes/LevelSelectionScene.hpp"
#include "scenes/LiquidGalleryScene.hpp"
#include "scenes/MainMenuScene.hpp"
#include "scenes/MenuWindowsScene.hpp"
#include "scenes/SceneStage.hpp"
#include "services/NotificationsManagerScript.hpp"
#include "shell/AudioManager.hpp"
#include "shell/LoaderCallBack.hpp"
#include "shell/MainMenuScript.hpp"
#include "shell/StoreWarningBanner.hpp"
#include "shell/levelSelectionManagerScript.hpp"

// A service added to this list does not reach the loading scene by itself: addLoadingServices
// keeps a list of its own.
void SceneCatalog::addLongLivedServices(Scene& scene) {
    AudioManager::addTo(scene);
    VimtideBehaviour::addTo(scene);
    NotificationsManagerScript::addTo(scene);
    StoreWarningBanner::addTo(scene);
}

void SceneCatalog::addLoadingServices(Scene& scene) {
    // The energy engine reads its encrypted entries when it is made, and their key is still being
    // derived at start-up (EncryptedPrefs::Prepare): it comes with the first real scene, so the
    // one frame of the loading scene shows at once.
    AudioManager::addTo(scene);
    NotificationsManagerScript::addTo(scene);
    StoreWarningBanner::addTo(scene);
}

void SceneCatalog::registerAll(SceneRegistry& registry, const std::string& levelsDir, bool reverseObjects) {
    GoldManager::registerReport();
    MainMenuScript::registerReport();
    levelSelectionManagerScript::registerReport();
    // The loader goes in last, when the scene already has its camera and services.
    registry.add("LoadingScene", [](Scene& scene) {
        SceneStage::addMainCamera(scene);
        addLoadingServices(scene);
        scene.createObject("Loader").addComponent<LoaderCallBack>();
    });
    registry.add("MainMenu", MainMenuScene::build);
    // levelsDir is captured by copy, because the builder runs later, when the caller's string may
    // be gone.
    registry.add("LevelSelection",
                 [levelsDir](Scene& scene) { LevelSelectionScene::build(scene, levelsDir); });
    registry.add(LevelEndGameScene::kName, LevelEndGameScene::build);
    registry.add(MenuWindowsScene::kName, MenuWindowsScene::build);
    LevelSceneBuilder::registerLevels(registry, levelsDir, reverseObjects);
    registry.add("Gallery", [](Scene& scene) {
        GalleryScene::build(scene);
        addLongLivedServices(scene);
    });
    registry.add(CharacterGalleryScene::kName, CharacterGalleryScene::build);
    registry.add(LiquidGalleryScene::kName, LiquidGalleryScene::build);
}
