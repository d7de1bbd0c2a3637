/*
 * Runs one table of hosts through isLoopbackHost and prints the host on a mismatch.
 */
#include <gtest/gtest.h>

#include "runtime/core/Loopback.h"

namespace rt {
namespace {

TEST(Loopback, OnlyHostsOfThisMachineCount) {
    struct Case {
        const char* host;
        bool loopback;
    };
    const Case cases[] = {
        {"127.0.0.1", true},    {"127.8.9.10", true},      {"localhost", true},
        {"::1", true},          {"[::1]", true},           {"::ffff:127.0.0.1", true},
        {"128.0.0.1", false},   {"10.0.0.1", false},       {"0.0.0.0", false},
        {"::", false},          {"::ffff:10.0.0.1", false}, {"localhost.example.com", false},
        {"127.0.0.1.nip.io", false}, {"", false},          {"LOCALHOST ", false},
    };
    for (const Case& c : cases) EXPECT_EQ(isLoopbackHost(c.host), c.loopback) << c.host;
}

} // namespace
} // namespace rt
