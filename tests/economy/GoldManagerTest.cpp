/*
 * Checks the coin counter: its padded text, the rule for spending, the ceiling for credits and the
 * entry in the run report. counter() builds the label and its manager in the engine's scene, and
 * the tests then compare the label with the balance in SaveAndLoad. The stored balance is the one
 * that counts; the label follows it at each successful operation.
 */
#include <gtest/gtest.h>

#include <climits>
#include <nlohmann/json.hpp>

#include "StoredGameTest.hpp"
#include "economy/GoldManager.hpp"
#include "engine/RunReport.hpp"
#include "engine/Scene.hpp"
#include "platform/SaveAndLoad.hpp"
#include "ui/Text.hpp"

namespace {
class GoldManagerTest : public StoredGameTest {
  protected:
    // A coin counter as a scene sets it up; the manager wakes with its label in place.
    GoldManager& counter() {
        Scene& scene = engine->scene();
        // Construction stays open until amountOfGoldText is set; otherwise the manager could wake
        // without a label to write to.
        scene.beginConstruction();
        GameObject& object = scene.createObject(GoldManager::kObjectName);
        Text& label = object.addComponent<Text>();
        // A placeholder no balance produces, so a label reading "00000" proves that the manager
        // wrote it on waking.
        label.text = "?";
        GoldManager& gold = object.addComponent<GoldManager>();
        gold.amountOfGoldText = &label;
        scene.endConstruction();
        label_ = &label;
        return gold;
    }
    std::string shown() { return label_->text; }

    // Set by counter(), which has to run before shown(). The label belongs to the scene.
    Text* label_ = nullptr;
};

TEST(GoldManagerFormat, ZeroPadsToFiveDigitsAndShowsLongerBalancesInFull) {
    // The sign comes on top of the five digits, so -42 takes six characters.
    const std::pair<int, const char*> cases[] = {{0, "00000"},           {42, "00042"},      {1500, "01500"},
                                                 {99999, "99999"},       {123456, "123456"}, {-42, "-00042"},
                                                 {INT_MAX, "2147483647"}};
    for (auto [balance, text] : cases) EXPECT_EQ(GoldManager::format(balance), text) << balance;
}

TEST_F(GoldManagerTest, AFreshInstallShowsZeroCoins) {
    counter();
    EXPECT_EQ(shown(), "00000");
}

TEST_F(GoldManagerTest, CoinsAreSpentOnlyWhenTheBalanceCoversThePrice) {
    GoldManager& gold = counter();
    gold.AddCoins(400);
    EXPECT_EQ(shown(), "00400");
    EXPECT_TRUE(gold.UseCoins(400)) << "exactly the balance";
    EXPECT_EQ(SaveAndLoad::getGoldAmount(), 0);
    EXPECT_EQ(shown(), "00000");

    gold.AddCoins(399);
    // Marked by hand, so that even a redraw with the same balance would be noticed.
    label_->text = "untouched";
    EXPECT_FALSE(gold.UseCoins(400)) << "one short";
    EXPECT_EQ(SaveAndLoad::getGoldAmount(), 399);
    EXPECT_EQ(shown(), "untouched") << "a refused purchase leaves the counter alone";
}

TEST_F(GoldManagerTest, CreditsAddUpAndStopAtTheTopOfTheRange) {
    GoldManager& gold = counter();
    gold.AddCoins(1500);
    EXPECT_EQ(shown(), "01500");
    gold.AddCoins(0);
    EXPECT_EQ(shown(), "01500");
    gold.AddCoins(998500);
    EXPECT_EQ(shown(), "1000000");
    // A credit past the stored int would wrap the balance negative; it stops at the top instead.
    gold.AddCoins(INT_MAX);
    EXPECT_EQ(SaveAndLoad::getGoldAmount(), INT_MAX);
}

TEST_F(GoldManagerTest, TheCountersBalanceIsReadAfreshAndReported) {
    // Stored before the counter exists, so the manager has to read it when it wakes.
    SaveAndLoad::setGoldAmount(70);
    GoldManager& gold = counter();
    EXPECT_EQ(shown(), "00070");
    SaveAndLoad::setGoldAmount(100);  // written by another route: shown at the next operation
    // A label of 00075 would mean the manager added to the 70 it read on waking instead of to the
    // stored 100.
    gold.AddCoins(5);
    EXPECT_EQ(shown(), "00105");

    GoldManager::registerReport();
    EXPECT_EQ(RunReport::build()["coins"], 105);
}
}  // namespace
