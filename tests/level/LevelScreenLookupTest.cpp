// The level screens' lookups of their parts: found parts are wired, a missing one is logged.
#include <gtest/gtest.h>

#include <iostream>
#include <sstream>

#include "engine/Engine.hpp"
#include "engine/GameObject.hpp"
#include "engine/Scene.hpp"
#include "level/LevelScreenLookup.hpp"
#include "ui/Button.hpp"

namespace {
// Marks the object that the lookup paths start from.
struct Screen : Component {};

TEST(LevelScreenLookupTest, APartThatIsNotThereIsLoggedAndTheOthersAreWired) {
    Engine engine;
    engine.scenes().add("Screens", [](Scene& scene) {
        GameObject& root = scene.createObject("WinMenu");
        root.addComponent<Screen>();
        scene.createObject("Container", &root);
        scene.createObject("RestartBtn", scene.find("WinMenu/Container")).addComponent<Button>();
    });
    ASSERT_TRUE(engine.loadSceneNow("Screens"));
    Screen& screen = *engine.scene().findObjectOfType<Screen>();
    // The log is caught in a string so that the message can be compared.
    std::ostringstream log;
    std::streambuf* was = std::clog.rdbuf(log.rdbuf());
    int taps = 0;
    Button* restart = LevelScreenLookup::button(screen, "Container/RestartBtn", [&] { ++taps; });
    Button* next = LevelScreenLookup::button(screen, "Container/NextBtn", [&] { ++taps; });
    // Put back before the first fatal check; a return from there would leave std::clog writing to
    // a destroyed buffer.
    std::clog.rdbuf(was);
    ASSERT_NE(restart, nullptr);
    EXPECT_TRUE(restart->press());
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(next, nullptr);
    // Comparing the whole log also shows that the button that was found logged nothing.
    EXPECT_EQ(log.str(), "ferrowin: WinMenu in Screens has no button at \"Container/NextBtn\"\n");
}
}  // namespace
