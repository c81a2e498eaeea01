// The game's one event type: handlers in the order added, removed by id, and changes made while
// it fires applying from the next firing; the UI's and the energy engine's names over it.
#include <gtest/gtest.h>

#include <string>

#include "economy/VimtideEvent.hpp"
#include "engine/Signal.hpp"
#include "ui/UiEvent.hpp"

namespace {
TEST(SignalTest, HandlersRunInOrderAndChangesWhileFiringApplyFromTheNextFiring) {
    Signal<int> changed;
    std::string heard;
    Signal<int>::HandlerId late = 0;
    const Signal<int>::HandlerId first = changed.add([&](int v) {
        heard += "a" + std::to_string(v);
        if (!late) late = changed.add([&](int w) { heard += "c" + std::to_string(w); });
    });
    changed.add([&](int v) { heard += "b" + std::to_string(v); });
    changed.fire(1);
    EXPECT_EQ(heard, "a1b1") << "the handler added while firing waits for the next firing";
    changed.fire(2);
    EXPECT_EQ(heard, "a1b1a2b2c2");
    changed.remove(first);
    changed.remove(first);  // twice: nothing more happens
    changed.fire(3);
    EXPECT_EQ(heard, "a1b1a2b2c2b3c3");
    EXPECT_EQ(changed.handlerCount(), 2u);
}

TEST(SignalTest, TheUiAndEnergyNamesAreTheSameSignal) {
    UiEvent<> onClick;
    int clicks = 0;
    onClick.AddListener([&] { ++clicks; });
    onClick.addListener({});  // an empty listener is skipped, never called
    onClick.Invoke();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(onClick.listenerCount(), 2u);
    onClick.RemoveAllListeners();
    onClick.invoke();
    EXPECT_EQ(clicks, 1);

    VimtideEvent<float> energy;
    EXPECT_EQ(energy.handlerCount(), 1u) << "it starts with its no-op handler";
    float last = 0;
    energy.add([&](float v) { last = v; });
    energy.fire(3.5f);
    EXPECT_EQ(last, 3.5f);
    energy.reset();
    energy.fire(7.0f);
    EXPECT_EQ(last, 3.5f);
    EXPECT_EQ(energy.handlerCount(), 1u);
}
}  // namespace
