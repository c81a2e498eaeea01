#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <tuple>
#include <vector>

#include "ContrastRatio.hpp"
#include "MenuSceneFixture.hpp"
#include "economy/PromotionCodeLogic.hpp"
#include "level/LevelManagerScript.hpp"
#include "platform/SaveAndLoad.hpp"
#include "scenes/LevelSceneBuilder.hpp"
#include "scenes/QuitConfirmPopUp.hpp"
#include "services/InternetCheckerScript.hpp"
#include "shell/MainMenuScript.hpp"
#include "ui/BackKey.hpp"
#include "ui/CanvasGroup.hpp"
#include "ui/Text.hpp"

namespace {
double luminanceOf(const Color& c) {
    return luminance(c.r, c.g, c.b);
}

// Every text of every window and menu, measured against what is drawn under it: the screen is
// drawn once with all its texts made clear, and each text's colour (blended by its alpha and that of
// the groups above it) is set against the pixels where its letters stand. The worst tenth of
// those pixels must reach 4.5:1, or 3:1 for large text. On a phone the 1080-pixel-wide canvas is
// about 400 CSS pixels wide, so "large" (24 CSS px, or 18.7 bold) is 64 canvas pixels, or 50 bold.
// An outline of at least 2 pixels (and a twentieth of the size) is the letters' own edge: their
// fill against it counts as well. Buttons that are
// off are dimmed on purpose and not held to it (as the guidelines leave inactive controls).
class ScreenContrastTest : public MenuSceneTest {
  protected:
    struct Measure {
        std::string path;
        std::string text;
        double ratio;
        double needed;
    };

    static std::string pathOf(const GameObject& object) {
        std::string path = object.name();
        for (const Transform* t = object.transform().parent(); t; t = t->parent())
            path = t->gameObject().name() + "/" + path;
        return path;
    }
    static float groupAlpha(const GameObject& object) {
        float alpha = 1.0f;
        for (const Transform* t = &object.transform(); t; t = t->parent())
            if (const CanvasGroup* group = t->gameObject().getComponent<CanvasGroup>()) alpha *= group->alpha;
        return alpha;
    }
    static bool onAnOffButton(const GameObject& object) {
        for (const Transform* t = &object.transform(); t; t = t->parent())
            if (const Button* button = t->gameObject().getComponent<Button>()) return !button->interactable;
        return false;
    }

    // Measures every readable text of the screen now shown (after its animations settle); with
    // `window`, only the texts of the window of that name (what lies under it is dimmed by it).
    std::vector<Measure> measure(const std::string& screen, const std::string& window) {
        frames(45);
        struct Shown {
            Text* text;
            RectF rect;
            Color color;
        };
        std::vector<Shown> shown;
        for (Text* text : scene().findObjectsOfType<Text>()) {
            if (!text->enabled() || text->text.find_first_not_of(" \n") == std::string::npos) continue;
            GameObject& object = text->gameObject();
            if (!window.empty() && ("/" + pathOf(object) + "/").find("/" + window + "/") == std::string::npos)
                continue;
            const float alpha = text->color.a * groupAlpha(object);
            if (alpha < 0.1f || onAnOffButton(object)) continue;
            // The part of it on the screen; a text mostly off it (scrolled away) is not shown.
            const RectF whole = object.getComponent<RectTransform>()->screenRect();
            RectF r;
            r.x = std::max(0.0f, whole.x);
            r.y = std::max(0.0f, whole.y);
            r.w = std::min(1080.0f, whole.x + whole.w) - r.x;
            r.h = std::min(1920.0f, whole.y + whole.h) - r.y;
            if (r.w < whole.w * 0.5f || r.h < whole.h * 0.5f || r.w < 4 || r.h < 4) continue;
            Color c = text->color;
            c.a = alpha;
            shown.push_back({text, r, c});
        }
        // Hidden by turning them off and making them clear: an input field turns its placeholder
        // on again each frame, a toggle's face sets its label's colour each frame; the note's strip
        // shows while its note has words, so the words stay.
        struct Inks {
            Color color, outline, shadow;
        };
        std::vector<Inks> inks;
        for (const Shown& s : shown) {
            Text& t = *s.text;
            inks.push_back({t.color, t.outlineColor, t.shadowColor});
            t.color.a = t.outlineColor.a = t.shadowColor.a = 0.0f;
            t.setEnabled(false);
        }
        SurfacePtr shot = render("contrast-" + screen + ".png");
        for (size_t i = 0; i < shown.size(); ++i) {
            Text& t = *shown[i].text;
            t.color = inks[i].color;
            t.outlineColor = inks[i].outline;
            t.shadowColor = inks[i].shadow;
            t.setEnabled(true);
        }
        std::vector<Measure> measures;
        if (!shot) {
            ADD_FAILURE() << "no picture of " << screen;
            return measures;
        }
        for (const Shown& s : shown) {
            const Text& t = *s.text;
            std::vector<double> ratios;
            for (int y = static_cast<int>(s.rect.y + s.rect.h * 0.25f);
                 y < static_cast<int>(s.rect.y + s.rect.h * 0.75f); ++y)
                for (int x = static_cast<int>(s.rect.x + s.rect.w * 0.2f);
                     x < static_cast<int>(s.rect.x + s.rect.w * 0.8f); ++x) {
                    const auto* p = static_cast<const uint8_t*>(shot->pixels) + y * shot->pitch + x * 3;
                    const double br = p[0] / 255.0, bg = p[1] / 255.0, bb = p[2] / 255.0;
                    const Color& c = s.color;
                    const double lt = luminance(c.r * c.a + br * (1 - c.a), c.g * c.a + bg * (1 - c.a),
                                                c.b * c.a + bb * (1 - c.a));
                    ratios.push_back(contrast(lt, luminance(br, bg, bb)));
                }
            if (ratios.empty()) continue;
            std::sort(ratios.begin(), ratios.end());
            double ratio = ratios[ratios.size() / 10];
            if (t.outlineWidth >= std::max(2.0f, t.fontSize * 0.05f))
                ratio = std::max(ratio, contrast(luminanceOf(t.color), luminanceOf(t.outlineColor)));
            const bool large = t.fontSize >= 64.0f || (t.bold && t.fontSize >= 50.0f);
            measures.push_back({pathOf(t.gameObject()), t.text, ratio, large ? 3.0 : 4.5});
        }
        return measures;
    }
    // Every text of the screen shown now is readable; returns how many were measured.
    size_t expectReadable(const std::string& screen, const std::string& window = "") {
        const std::vector<Measure> measures = measure(screen, window);
        for (const Measure& m : measures)
            EXPECT_GE(m.ratio, m.needed) << screen << ": " << m.path << " \"" << m.text.substr(0, 40) << "\" "
                                         << m.ratio << " < " << m.needed;
        return measures.size();
    }
    MainMenuScript& menu() { return *scene().findObjectOfType<MainMenuScript>(); }
    // Shows one of the menu's flag-driven windows, measures it and closes it again.
    void expectWindowReadable(const std::string& window, bool MainMenuScript::*flag) {
        menu().*flag = true;
        frame();
        EXPECT_GT(expectReadable(window, window), 1u) << window << " has texts";
        menu().*flag = false;
        frame();
    }
    void writeLevel(int n) {
        std::ofstream(levels() / ("Level" + std::to_string(n) + ".json"))
            << R"({"levelType": "RescueGirl", "oneStarTime": 30, "twoStarsTime": 20, "threeStarsTime": 10,
                  "objects": [{"prefab": "Girl", "position": [0, -7]}]})";
        engine->scenes().add("Level" + std::to_string(n),
                             [file = levels() / ("Level" + std::to_string(n) + ".json")](Scene& scene) {
                                 LevelSceneBuilder::buildFromFile(scene, file);
                             });
    }
    LevelManagerScript& manager() { return *scene().findObjectOfType<LevelManagerScript>(); }
};

TEST_F(ScreenContrastTest, TheMainMenuAndEveryWindowOfItAreReadable) {
    // A promo service that cannot be reached: the promo window says so on its note strip.
    ASSERT_TRUE(settings.set("promoServiceUrl", "http://127.0.0.1:9/promo"));
    ASSERT_TRUE(engine->loadSceneNow("MainMenu"));
    frame();
    expectReadable("daily-rewards", "DailyRewardsWindow");  // it opens by itself at the first start
    tap("DailyRewardsWindow/Container/ClaimBtn");
    expectReadable("daily-reward-panel", "RewardPanel");
    tap("DailyRewardsWindow/RewardPanel/Container/OkBtn");
    expectReadable("daily-come-back", "DailyRewardsWindow");
    tap(kDailyRewardClose);
    expectReadable("main-menu");

    expectWindowReadable("SettingsWindow", &MainMenuScript::settingsWindowStatus);
    expectWindowReadable("InfoWindow", &MainMenuScript::infoWindowStatus);
    expectWindowReadable("UpdateWindow", &MainMenuScript::updateWindowStatus);
    expectWindowReadable("RateUsWindow", &MainMenuScript::rateUsWindowStatus);
    // Its other pages, each shown alone.
    menu().rateUsWindowStatus = true;
    frame();
    Transform& pages = shown("RateUsWindow/Container")->transform();
    for (const char* page : {"Screen2", "Screen3", "ScreenBadRate"}) {
        for (const char* other : {"Screen1", "Screen2", "Screen3", "ScreenBadRate"})
            pages.find(other)->gameObject().setActive(std::string(other) == page);
        EXPECT_GT(expectReadable(std::string("rate-us-") + page, page), 0u) << page;
    }
    menu().rateUsWindowStatus = false;
    frame();

    menu().storeWindowStatus = true;
    frame();
    for (const char* tab : {"EnergyTab", "ItemsTab", "CoinsTab"}) {
        tap(tab);
        expectReadable(std::string("store-") + tab, "StoreWindow");
    }
    tap("Buy500GoldItem/Container/BuyBtn");  // no store sells coin packs here: the pop-up says so
    expectReadable("store-popup", "ErrorPopUp");
    menu().storeWindowStatus = false;
    frames(2);

    // The promo window with each kind of note: offline, a failure and a success look alike in
    // size but not in colour.
    tap("PromoBtn");
    frames(3);
    ASSERT_EQ(textOf("PromoCodeWindow/Container/NoteBar/PromotionNote"), "Weak or no internet connection");
    expectReadable("promo-offline", "PromoCodeWindow");
    PromotionCodeLogic& promo = *scene().findObjectOfType<PromotionCodeLogic>();
    for (const auto& [screen, text, color] :
         {std::tuple{"promo-failure", "Code has already been used", promo.red},
          std::tuple{"promo-success", "Promo code successfully redeemed", promo.green},
          std::tuple{"promo-processing", "Processing code...", Color(1.0f, 1.0f, 1.0f, 1.0f)}}) {
        promo.promotionNote->text = text;
        promo.promotionNote->color = color;
        expectReadable(screen, "PromoCodeWindow");
    }
    tap("PromoCodeWindow/Container/CloseBtn");

    engine->input().keyDown(BackKey::kKeyName);
    frame();
    engine->input().keyUp(BackKey::kKeyName);
    EXPECT_GT(expectReadable("quit-confirm", QuitConfirmPopUp::kName), 1u);
}

TEST_F(ScreenContrastTest, TheLevelScreensAreReadable) {
    SaveAndLoad::setAmountOfHammers(3);
    writeLevel(7);
    open("Level7");
    expectReadable("level-notice", "LevelNotice");
    tap("LevelNotice/CloseBtn");
    expectReadable("level-playing");
    engine->input().keyDown(BackKey::kKeyName);
    frame();
    engine->input().keyUp(BackKey::kKeyName);
    expectReadable("level-pause", "PauseMenu");

    open("Level7");
    tap("LevelNotice/CloseBtn");
    frames(40);
    manager().Lose();
    expectReadable("level-lose", "LoseMenu");

    open("Level7");
    tap("LevelNotice/CloseBtn");
    frames(40);
    manager().Win();
    expectReadable("level-win", "WinMenu");

    open("Level7");
    tap("LevelNotice/CloseBtn");
    setEnergy(0);
    manager().restart();
    EXPECT_GT(expectReadable("no-energy", "NoEneregyPopUp"), 1u);
}

TEST_F(ScreenContrastTest, TheOtherScreensAreReadable) {
    addLevels(30);
    open("LevelSelection");
    expectReadable("level-selection");
    open("LevelEndGame");
    expectReadable("level-end-game");
}
}  // namespace
