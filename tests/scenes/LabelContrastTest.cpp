#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <vector>

#include "ContrastRatio.hpp"
#include "MenuSceneFixture.hpp"
#include "economy/CurrentEneregyOnClickScript.hpp"
#include "engine/Camera.hpp"
#include "level/LevelManagerScript.hpp"
#include "platform/SaveAndLoad.hpp"
#include "scenes/LevelSceneBuilder.hpp"
#include "ui/Text.hpp"

namespace {

// Small labels against what is drawn behind them, measured on the rendered screen: the label is
// hidden for one frame and its colour set against every pixel around where its letters stand.
class LabelContrastTest : public MenuSceneTest {
  protected:
    // The contrast the worst tenth of the label's background still reaches.
    double contrastBehind(const std::string& path) {
        GameObject* object = engine->scene().find(path);
        if (!object) {
            ADD_FAILURE() << "no " << path;
            return 0.0;
        }
        Text* text = object->getComponent<Text>();
        const RectF r = object->getComponent<RectTransform>()->screenRect();
        text->setEnabled(false);
        SurfacePtr shot = render("contrast.png");
        text->setEnabled(true);
        const Color c = text->color;
        std::vector<double> ratios;
        for (int y = static_cast<int>(r.y + r.h * 0.25f); y < static_cast<int>(r.y + r.h * 0.75f); ++y)
            for (int x = static_cast<int>(r.x + r.w * 0.2f); x < static_cast<int>(r.x + r.w * 0.8f); ++x) {
                const auto* p = static_cast<const uint8_t*>(shot->pixels) + y * shot->pitch + x * 3;
                const double br = p[0] / 255.0, bg = p[1] / 255.0, bb = p[2] / 255.0;
                // The text as drawn: its colour over the background by its alpha.
                const double tr = c.r * c.a + br * (1 - c.a), tg = c.g * c.a + bg * (1 - c.a),
                             tb = c.b * c.a + bb * (1 - c.a);
                ratios.push_back(contrast(luminance(tr, tg, tb), luminance(br, bg, bb)));
            }
        std::sort(ratios.begin(), ratios.end());
        return ratios.empty() ? 0.0 : ratios[ratios.size() / 10];
    }
    void expectReadable(const std::vector<std::string>& labels) {
        for (const std::string& label : labels) EXPECT_GE(contrastBehind(label), 4.5) << label;
    }
    LevelManagerScript& manager() { return *engine->scene().findObjectOfType<LevelManagerScript>(); }
};

TEST_F(LabelContrastTest, TheMenuReadoutsAreReadable) {
    open("MainMenu");  // a first start: the meter is full and reads "Full"
    expectReadable(
        {"MenuTopBar/EnergyMeter/" + std::string(CurrentEneregyOnClickScript::kReadoutName) + "/Time",
         "MenuTopBar/EnergyMeter/CurrentEnergy/Amount", "MenuTopBar/GoldManager/Amount"});
}

TEST_F(LabelContrastTest, TheLevelScreensSmallLabelsAreReadable) {
    SaveAndLoad::setAmountOfHammers(3);
    std::ofstream(levels() / "Level7.json")
        << R"({"levelType": "RescueGirl", "oneStarTime": 30, "twoStarsTime": 20, "threeStarsTime": 10, "objects": []})";
    engine->scenes().add("Level7", [file = levels() / "Level7.json"](Scene& scene) {
        LevelSceneBuilder::buildFromFile(scene, file);
    });
    open("Level7");
    for (int i = 0; i < 30; ++i) frame();
    expectReadable({"LevelNotice/Card/Goal", "LevelNotice/Card/Faster"});
    tap("LevelNotice/CloseBtn");
    for (int i = 0; i < 40; ++i) frame();
    manager().Lose();
    for (int i = 0; i < 40; ++i) frame();
    // With no hammer the skip button is disabled and dimmed on purpose; with some it must read.
    ASSERT_TRUE(engine->scene().find("LoseMenu/Container/SkipBtn/Badge/AmountLabel"));
    expectReadable({"LoseMenu/Container/Tip/HintLabel", "LoseMenu/Container/SkipBtn/Badge/AmountLabel"});

    open("Level7");
    tap("LevelNotice/CloseBtn");
    for (int i = 0; i < 40; ++i) frame();
    manager().Win();
    frame();
    expectReadable({"WinMenu/Container/BestScore", "WinMenu/Container/BestScore/new/Text"});
}
// The level notice dims the level behind it; the tutorial hint that goes with it is drawn again
// above the dimming, as bright as the notice's own card.
TEST_F(LabelContrastTest, TheTutorialHintStaysBrightAboveTheNoticesDimming) {
    std::ofstream(levels() / "Level8.json")
        << R"({"levelType": "GetFruits", "oneStarTime": 30, "twoStarsTime": 20,
        "threeStarsTime": 10, "objects": [{"prefab": "TapFruit", "position": [0, -5]},
        {"prefab": "Hint", "position": [0, 6.8], "size": [8.4, 1.4], "text": "Tap every fruit!"}]})";
    engine->scenes().add("Level8", [file = levels() / "Level8.json"](Scene& scene) {
        LevelSceneBuilder::buildFromFile(scene, file);
    });
    open("Level8");
    for (int i = 0; i < 30; ++i) frame();
    SurfacePtr shot = render("hint.png");
    ASSERT_TRUE(shot);
    // The bubble's cream face, left of its text.
    const Vec2 at = Camera::main()->worldToScreenPoint({-3.6f, 6.8f});
    const auto* p = static_cast<const uint8_t*>(shot->pixels) + static_cast<int>(at.y) * shot->pitch +
                    static_cast<int>(at.x) * 3;
    EXPECT_GT(p[0], 235) << "not dimmed";
    EXPECT_GT(p[1], 225);
    EXPECT_GT(p[2], 205);
}
}  // namespace
