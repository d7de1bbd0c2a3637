#include <gtest/gtest.h>

#include <functional>

#include "runtime/core/EmptyHook.h"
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
        // The check captures `hooks` by reference, so filling or clearing a slot later shows in
        // the next report without registering again.
        auto holder = rt::Wiring::addHolder(
            [&] { return rt::unsetSlots("popup", {RT_SLOT(hooks, open), RT_SLOT(hooks, count)}); });
        rt::Wiring::standIn("inbox");
        rt::Wiring::standIn("inbox");
        EXPECT_EQ(rt::Wiring::emptySlots(), (std::vector<std::string>{"inbox", "popup: open"}));
        hooks.open = [] {};
        EXPECT_EQ(rt::Wiring::emptySlots(), (std::vector<std::string>{"inbox"}));
        hooks.open = nullptr;
        // The new Holder takes over the id and the old one is left with 0, so the registration
        // ends once, with `moved`.
        auto moved = std::move(holder);
        EXPECT_EQ(rt::Wiring::emptySlots(), (std::vector<std::string>{"inbox", "popup: open"})) << "a moved holder still reports";
    }
    EXPECT_EQ(rt::Wiring::emptySlots(), (std::vector<std::string>{"inbox"})) << "a holder gone reports nothing";
    rt::Wiring::forget();
    EXPECT_TRUE(rt::Wiring::emptySlots().empty());
}

// A hook called while empty is reported, not run and not thrown; a filled one
// runs with its arguments and reports nothing.
TEST(Wiring, AHookCalledWhileEmptyIsAWiringFaultInTheReport) {
    rt::Wiring::forget();
    std::function<void(int, const std::string&)> send;
    rt::callHook(send, "strip: send", 3, std::string("a"));
    // Two calls on the same empty hook leave a single entry.
    rt::callHook(send, "strip: send", 4, std::string("b"));
    EXPECT_EQ(rt::wiringReached(), (std::vector<std::string>{"hook left empty: strip: send"}));
    EXPECT_EQ(rt::Wiring::emptySlots(), rt::wiringReached());
    int got = 0;
    std::string to;
    send = [&](int n, const std::string& who) {
        got += n;
        to = who;
    };
    // Clears the earlier entry, so the last check speaks for the filled hook alone.
    rt::Wiring::forget();
    rt::callHook(send, "strip: send", 5, std::string("c"));
    EXPECT_EQ(got, 5);
    EXPECT_EQ(to, "c");
    EXPECT_TRUE(rt::wiringReached().empty());
}

} // namespace
