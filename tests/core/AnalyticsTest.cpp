/*
 * Checks that a custom event goes to the installed sink, or to the in-memory one after
 * install(nullptr).
 */
#include <gtest/gtest.h>

#include "core/Analytics.hpp"
#include "platform/AnalyticsSink.hpp"

TEST(AnalyticsTest, CustomEventsReachTheInstalledSinkElseTheInMemoryOne) {
    Analytics::install(nullptr);
    Analytics::sink().clear();
    Analytics::CustomEvent("PauseMenu", {{"Level", 4}});
    ASSERT_EQ(Analytics::sink().events().size(), 1u);

    AnalyticsSink sink([] { return 0.0; });
    Analytics::install(&sink);
    Analytics::CustomEvent("clicked Share");
    Analytics::install(nullptr);

    ASSERT_EQ(sink.events().size(), 1u);
    EXPECT_EQ(sink.events()[0].name, "clicked Share");
    // Still only PauseMenu: the second event was not copied here.
    EXPECT_EQ(Analytics::sink().events().size(), 1u);
    Analytics::sink().clear();
}
