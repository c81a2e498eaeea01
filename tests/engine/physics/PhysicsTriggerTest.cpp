// A trigger hears a drop enter, stay once per step while inside, and leave.
#include "engine/physics/PhysicsTestWorld.hpp"

namespace {
TEST_F(PhysicsTest, TriggerSeesADropEnterStayOncePerStepAndLeave) {
    // The zone covers y from -0.5 to 0.5. With a radius of 0.1 the drop touches it while its
    // centre is between 0.6 and -0.6.
    GameObject& zone = box("Drain", {0.0f, 0.0f}, {4.0f, 1.0f}, std::nullopt, /*trigger*/ true);
    GameObject& drop = ball("Drop", {0.0f, 2.0f}, 0.1f);
    frames(120);

    // Both objects must hear the same story, whichever of them is the trigger.
    for (GameObject* side : {&zone, &drop}) {
        const ContactLog& l = log(*side);
        SCOPED_TRACE(side->name());
        ASSERT_EQ(l.count("TriggerEnter"), 1);
        ASSERT_EQ(l.count("TriggerExit"), 1);
        EXPECT_EQ(l.count("CollisionEnter"), 0) << "a trigger is passed through";
        // Stays come once per step, every step between the enter and the exit.
        int64_t enteredAt = 0, exitedAt = 0;
        std::vector<int64_t> stays;
        for (const auto& e : l.entries) {
            if (e.kind == "TriggerEnter") enteredAt = e.frame;
            if (e.kind == "TriggerExit") exitedAt = e.frame;
            if (e.kind == "TriggerStay") stays.push_back(e.frame);
        }
        // Makes sure of at least two stays, so the checks below are not passed by an empty list.
        ASSERT_GT(exitedAt, enteredAt + 2);
        // The enter and exit frames have no stay of their own: an enter in frame 10 and an exit in
        // frame 14 leave stays in 11, 12 and 13.
        ASSERT_EQ(static_cast<int64_t>(stays.size()), exitedAt - enteredAt - 1);
        for (size_t i = 0; i < stays.size(); ++i)
            EXPECT_EQ(stays[i], enteredAt + 1 + static_cast<int64_t>(i));
    }
    EXPECT_EQ(log(zone).first("TriggerEnter")->other, "Drop");
    EXPECT_LT(drop.transform().position().y, -0.6f) << "it fell through";
}

TEST_F(PhysicsTest, TurningATouchIntoATriggerEndsTheContactAndEntersTheTrigger) {
    GameObject& floor = box("Floor", {0.0f, -0.5f}, {10.0f, 1.0f});
    GameObject& drop = ball("Drop", {0.0f, 0.6f}, 0.5f);
    frames(20);
    ASSERT_EQ(log(drop).count("CollisionEnter"), 1);
    // The pair goes on overlapping but changes its kind, so one frame must bring both the end of
    // the collision and the start of the trigger.
    floor.getComponent<BoxCollider2D>()->setTrigger(true);
    frames(1);
    EXPECT_EQ(log(drop).count("CollisionExit"), 1);
    EXPECT_EQ(log(drop).count("TriggerEnter"), 1);
}
}  // namespace
