/*
 * Checks, from tables of inputs, how a player's ranking id and shown name are derived. Both
 * functions are called statically with plain values, so no running game is needed.
 */
#include <gtest/gtest.h>

#include "app/summary/RankingIdentity.h"

namespace {

using bingo::RankingIdentity;

TEST(RankingIdentity, TheIdFollowsTheConnectionAndTheSite) {
    const struct {
        const char* what;
        bool social;
        // These matter only without a social connection: the "site account" row sets standalone
        // too, yet yields "fb42".
        bool standalone, webGuest;
        const char* account;
        const char* id;
    } cases[] = {
        {"social network", true, false, false, "", "fb42"},
        {"device", false, false, false, "", "mbD1"},
        {"site web guest", false, true, true, "", "42"},
        {"site account", true, true, false, "ann@site", "ann@site"},
        {"account name only counts on the site", false, false, false, "ann@site", "mbD1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RankingIdentity::idOf(c.social, "42", "D1", c.standalone, c.webGuest, c.account), c.id) << c.what;
}

TEST(RankingIdentity, TheNameIsTheFirstWordAndTheSecondsInitial) {
    // A third word is ignored, and a trailing space adds no initial: "Ann " gives "Ann".
    const std::pair<const char*, const char*> cases[] = {
        {"Ann Bell", "Ann B."}, {"Ann", "Ann"}, {"Ann Bell Cole", "Ann B."}, {"", ""}, {"Ann ", "Ann"}};
    for (const auto& [full, shown] : cases) EXPECT_EQ(RankingIdentity::nameOf(full), shown) << full;
}

} // namespace
