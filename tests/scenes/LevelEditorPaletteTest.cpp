// The editor's palette: every template of the registry, each shown with its own look (a copy
// of it drawn into the entry).
#include <gtest/gtest.h>

#include "level/LevelTemplates.hpp"
#include "level/LevelTestFixture.hpp"
#include "platform/GameData.hpp"
#include "render/OffscreenRenderer.hpp"
#include "scenes/GameLevelTemplates.hpp"
#include "scenes/LevelEditorScript.hpp"
#include "scenes/LevelEditorSession.hpp"
#include "scenes/ObjectIcon.hpp"
#include "ui/UiRenderer.hpp"

namespace {
class LevelEditorPaletteTest : public LevelTest {};

TEST_F(LevelEditorPaletteTest, EveryTemplateIsInThePaletteAndThoseWithSpritesShowTheirLook) {
    OffscreenRenderer renderer(540, 960);
    UiRenderer::attach(renderer.sceneRenderer());
    engine->setRenderer(&renderer);
    LevelEditorSession::get().start(GameData::levelsDir() / "Level1.json");
    ASSERT_TRUE(engine->loadSceneNow(LevelEditorScript::kScene));
    frames(2);
    std::vector<std::string> plain;
    for (const LevelTemplate& t : GameLevelTemplates::get().all()) {
        GameObject* entry = engine->scene().find("Palette/" + t.name());
        ASSERT_NE(entry, nullptr) << t.name();
        const GameObject* icon = engine->scene().find("Palette/" + t.name() + "/Icon");
        if (!icon || !icon->getComponent<ObjectIcon>()->drawn()) plain.push_back(t.name());
    }
    // Liquids are drawn by the liquid pass, not by sprites of their own: they alone show a name.
    EXPECT_EQ(plain, (std::vector<std::string>{"Drops", "Drop"}));
    engine->setRenderer(nullptr);
}
}  // namespace
