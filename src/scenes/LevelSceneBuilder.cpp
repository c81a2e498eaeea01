/*
 * Connects level names to level files and fills scenes from them. The resolver added by
 * registerLevels() hands out a builder that runs buildFromFile(), which loads the file and goes on
 * to build() or, on an error, to buildErrorScene(). checkAll() and checkLevelScene() use the same
 * loading without building anything. The report contributors and stop conditions hold no level of
 * their own: each looks up the current level manager when it is called.
 */
#include "scenes/LevelSceneBuilder.hpp"

#include <algorithm>
#include <iostream>

#include "art/Palette.hpp"
#include "art/UiTheme.hpp"
#include "characters/CharacterReport.hpp"
#include "engine/Camera.hpp"
#include "engine/Engine.hpp"
#include "engine/RunReport.hpp"
#include "engine/Scene.hpp"
#include "engine/SceneRegistry.hpp"
#include "engine/StopConditions.hpp"
#include "level/LevelManagerScript.hpp"
#include "level/LevelSceneName.hpp"
#include "level/LevelWorld.hpp"
#include "level/WinMenuScript.hpp"
#include "level/topBarScript.hpp"
#include "liquids/DropReport.hpp"
#include "pins/PinReport.hpp"
#include "pins/Reset.hpp"
#include "platform/GameData.hpp"
#include "platform/SaveAndLoad.hpp"
#include "render/SceneBackground.hpp"
#include "scenes/GameLevelTemplates.hpp"
#include "scenes/LevelFile.hpp"
#include "scenes/LevelScreens.hpp"
#include "scenes/SceneCatalog.hpp"
#include "scenes/SceneStage.hpp"
#include "shell/Loader.hpp"
#include "ui/BackAction.hpp"
#include "ui/Button.hpp"
#include "ui/Image.hpp"
#include "ui/Text.hpp"
#include "ui/UiEventSystem.hpp"
#include "ui/UiFactory.hpp"

namespace fs = std::filesystem;

fs::path LevelSceneBuilder::defaultLevelsDir() {
    return GameData::levelsDir();
}

namespace {
// Searched for afresh on every call, so no pointer to a manager is kept across a scene change. The
// result is null without an engine or in a scene that has no manager, and callers have to test it.
LevelManagerScript* currentLevelManager() {
    Engine* engine = Engine::current();
    return engine ? engine->scene().findObjectOfType<LevelManagerScript>() : nullptr;
}
}  // namespace

void LevelSceneBuilder::registerLevels(SceneRegistry& registry, const fs::path& levelsDir,
                                       bool reverseObjects) {
    // The lambda is kept by the registry after this call returns, so it captures the folder and
    // the flag by value.
    registry.addResolver([levelsDir, reverseObjects](const std::string& name) -> SceneRegistry::Builder {
        // An empty builder is the answer for a name this resolver does not serve.
        if (!LevelSceneName::isLevelName(name)) return {};
        fs::path file = levelsDir / (name + ".json");
        // Anything of that name is the level: what cannot be read as one is reported as such.
        std::error_code ec;
        // symlink_status() looks at the entry itself and does not follow a link, so a link to a
        // missing target still counts as a level and ends in the error scene.
        if (!fs::exists(fs::symlink_status(file, ec))) return {};
        // The file is read when the builder runs, not when the name is resolved, so each build
        // sees the file as it is then.
        return [file, reverseObjects](Scene& scene) { return buildFromFile(scene, file, reverseObjects); };
    });
    registerReport();
}

// The scene must already carry its level name, because the backdrop is chosen from the number in
// it. The manager gets its type and times before any object is placed, and the screens come last.
void LevelSceneBuilder::build(Scene& scene, const LevelFile& level) {
    // Each world's levels stand before its own sky.
    const LevelWorld::Backdrop sky =
        LevelWorld::backdrop(LevelWorld::of(LevelSceneName::number(scene.name())));
    SceneStage::addScreenStage(scene, sky.top, sky.bottom);
    UiEventSystem::ensure(scene);

    GameObject& managerObject = scene.createObject("LevelManager");
    managerObject.setTag("LevelManager");
    LevelManagerScript& manager = managerObject.addComponent<LevelManagerScript>();
    manager.levelType = level.levelType;
    manager.oneStarTime = level.oneStarTime;
    manager.twoStarsTime = level.twoStarsTime;
    manager.threeStarsTime = level.threeStarsTime;
    // The keyboard's R plays the level again from its start (a window has the keyboard).
    managerObject.addComponent<Reset>();

    // Follows the sorted order, not the order of level.objects, so that listing the same objects
    // differently gives the same level.
    for (const LevelObject* object : level.buildOrder()) object->place(scene);

    // The thresholds go in the order one, two, three stars, which in a loaded level means from the
    // longest time to the shortest.
    LevelScreens::build(scene, {level.oneStarTime, level.twoStarsTime, level.threeStarsTime});
}

// The result is the error, so an empty optional means that the level was built.
std::optional<std::string> LevelSceneBuilder::buildFromFile(Scene& scene, const fs::path& file,
                                                            bool reverseObjects) {
    std::string error;
    std::optional<LevelFile> level = LevelFile::load(file, GameLevelTemplates::get(), error);
    if (!level) {
        std::cerr << "ferrowin: " << error << "\n";
        // The scene is still filled after a failure, so the player gets the message and a way back
        // to level selection. Nothing has been added to it before this point, since loading does
        // not touch the scene.
        buildErrorScene(scene, error);
        return error;
    }
    // build() sorts by key afterwards, so the reversal can only swap objects whose keys are equal;
    // a reversed run should therefore match a normal one.
    if (reverseObjects) std::reverse(level->objects.begin(), level->objects.end());
    build(scene, *level);
    return std::nullopt;
}

// Needs nothing from the level file but the error text, and uses the default sky colours instead
// of those of a world.
void LevelSceneBuilder::buildErrorScene(Scene& scene, const std::string& error) {
    SceneStage::addScreenStage(scene, Palette::SkyTop, Palette::SkyBottom);
    UiEventSystem::ensure(scene);
    GameObject& canvas = UiFactory::canvas(scene, "ErrorCanvas", LevelScreens::kCanvasOrder);
    // The back action leads to the same scene as the button below, so both ways out agree.
    canvas.addComponent<BackAction>().action = [] { Loader::Load(Loader::Scene::LevelSelection); };
    GameObject& box = UiFactory::image(scene, "Container", canvas,
                                       {.anchor = {0.5f, 0.5f}, .size = {940, 1100}}, UiTheme::panel())
                          .gameObject();
    UiFactory::image(scene, "Header", box, {.anchor = {0.5f, 0.0f}, .size = {700, 150}},
                     UiTheme::header(Palette::ButtonDanger));
    Text& title = UiFactory::text(scene, "Title", box,
                                  {.anchor = {0.5f, 0.0f}, .position = {0, -6}, .size = {660, 130}},
                                  "Level not loaded");
    UiTheme::title(title, 66.0f);
    Text& message =
        UiFactory::text(scene, "Message", box,
                        {.anchor = {0.5f, 0.5f}, .position = {0, -40}, .size = {820, 640}}, error, 36.0f);
    UiTheme::body(message, 36.0f);
    // The message names a file, a place in it and a reason, and can list every known template, so
    // it has to wrap within its 820 units.
    message.wrap = true;
    UiFactory::button(scene, "LevelSelectionBtn", box,
                      {.anchor = {0.5f, 1.0f}, .position = {0, -150}, .size = {560, 170}},
                      UiTheme::button(Palette::ButtonSecondary), "Levels", 64.0f)
        .onClick.AddListener([] { Loader::Load(Loader::Scene::LevelSelection); });
}

// Goes on after a bad file, so one run reports them all; an empty result means that no problem was
// found.
std::vector<std::string> LevelSceneBuilder::checkAll(const fs::path& levelsDir) {
    std::vector<std::string> problems;
    std::vector<fs::path> files;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(levelsDir, ec))
        if (LevelSceneName::isLevelName(entry.path().stem().string()) && entry.path().extension() == ".json")
            files.push_back(entry.path());
    // A folder that cannot be opened yields no entries, and without this message it would look
    // like a folder with no problems.
    if (ec) problems.push_back(levelsDir.string() + ": " + ec.message());
    // Directory iteration has no specified order; sorting the paths keeps the messages in the same
    // order from run to run. The order is by text, so Level10 comes before Level2.
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        std::string error;
        if (!LevelFile::load(file, GameLevelTemplates::get(), error)) problems.push_back(error);
    }
    return problems;
}

// An empty result means either that the name is no level or that its file loaded. Unlike the
// resolver, this does not first ask whether the file exists; it passes on what load() reports.
std::optional<std::string> LevelSceneBuilder::checkLevelScene(const fs::path& levelsDir,
                                                              const std::string& name) {
    if (!LevelSceneName::isLevelName(name)) return std::nullopt;
    std::string error;
    if (LevelFile::load(levelsDir / (name + ".json"), GameLevelTemplates::get(), error)) return std::nullopt;
    return error;
}

void LevelSceneBuilder::registerReport() {
    CharacterReport::registerContributor();
    // Without a level manager the contributor returns early and the report gets no "level"
    // section, rather than one with empty values.
    RunReport::addContributor("level", [](nlohmann::json& report) {
        LevelManagerScript* manager = currentLevelManager();
        if (!manager) return;
        const int level = manager->levelNumber();
        nlohmann::json section = {
            {"number", level},
            {"type", std::string(LevelManagerScript::levelTypeName(manager->levelType))},
            {"state", manager->getGameStateAsString()},
            {"timer", manager->timer},
        };
        // Stars appear only once wonStars() has a value, and the score only if a win menu is found
        // as well, so readers of the report must expect either to be absent.
        if (auto stars = manager->wonStars()) {
            section["stars"] = *stars;
            if (auto* win = manager->scene().findObjectOfType<WinMenuScript>(true))
                section["score"] = win->calcScore();
        }
        // Comes from the saved data for this level number, so it is reported whether or not the
        // current play has been won.
        section["bestScore"] = SaveAndLoad::getScore(level);
        if (auto* bar = manager->scene().findObjectOfType<topBarScript>())
            if (bar->levelLabel) section["label"] = bar->levelLabel->text;
        report["level"] = section;
    });
    // What a level holds: its liquid and its pins.
    RunReport::addContributor("drops", [](nlohmann::json& report) {
        if (LevelManagerScript* manager = currentLevelManager())
            report["drops"] = DropReport::section(manager->scene());
    });
    RunReport::addContributor("pins", [](nlohmann::json& report) {
        if (LevelManagerScript* manager = currentLevelManager())
            report["pins"] = PinReport::section(manager->scene());
    });
    // Once the end screen is on (the frame after the state changed), so that a screenshot taken
    // at the stop shows it.
    auto endScreenShown = [](LevelManagerScript::GameState state, const char* screenTag) {
        // The condition runs long after this function has returned, so it captures by value. The
        // tag is copied as a pointer only, which works because the callers pass string literals.
        return [state, screenTag] {
            LevelManagerScript* manager = currentLevelManager();
            // The state alone is not enough: the condition also waits for an object with the
            // screen's tag.
            return manager && manager->currentGameState == state && manager->scene().findWithTag(screenTag);
        };
    };
    StopConditions::define("Win", endScreenShown(LevelManagerScript::GameState::Win, "WinMenu"));
    StopConditions::define("Lost", endScreenShown(LevelManagerScript::GameState::Lost, "LoseMenu"));
}
