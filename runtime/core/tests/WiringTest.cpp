#include <gtest/gtest.h>

#include <functional>

#include "runtime/core/Wiring.h"

namespace {

struct Hooks {
    std::function<void()> open;
    std::function<int()> count;
};

TEST(Wiring, NamesTheEmptySlotsOfLiveHoldersAndTheStandInsReached) {
    rt::Wiring::forget();
    Hooks hooks;
    hooks.count = [] { return 1; };
    {
        auto holder = rt::Wiring::addHolder(
            [&] { return rt::unsetSlots("popup", {RT_SLOT(hooks, open), RT_SLOT(hooks, count)}); });
        rt::Wiring::standIn("inbox");
        rt::Wiring::standIn("inbox");
        EXPECT_EQ(rt::Wiring::emptySlots(), (std::vector<std::string>{"inbox", "popup: open"}));
        hooks.open = [] {};
        EXPECT_EQ(rt::Wiring::emptySlots(), (std::vector<std::string>{"inbox"}));
        hooks.open = nullptr;
        auto moved = std::move(holder);
        EXPECT_EQ(rt::Wiring::emptySlots(), (std::vector<std::string>{"inbox", "popup: open"})) << "a moved holder still reports";
    }
    EXPECT_EQ(rt::Wiring::emptySlots(), (std::vector<std::string>{"inbox"})) << "a holder gone reports nothing";
    rt::Wiring::forget();
    EXPECT_TRUE(rt::Wiring::emptySlots().empty());
}

} // namespace
