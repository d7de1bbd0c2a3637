/*
 * Runs carriesSecretsSafely over a table of addresses, expecting true for https and for plain http
 * to a loopback host, and false for plain http elsewhere, other schemes, an unclosed bracket or an
 * empty string.
 */
#include <gtest/gtest.h>

#include "runtime/http/HttpClient.h"

namespace rt {
namespace {

TEST(SecretChannel, SecretsGoOverHttpsOrToThisMachineOnly) {
    struct Case {
        const char* url;
        bool safe;
    };
    const Case cases[] = {
        {"https://rankings.example.com/x", true},
        {"HTTPS://rankings.example.com", true},
        {"http://127.0.0.1:8080/clientintegrations", true},
        {"http://localhost/x", true},
        {"http://[::1]:9000/x", true},
        {"http://rankings.example.com/x", false},
        {"http://127.0.0.1.example.com/x", false},      // a name that only begins like loopback
        {"http://127.0.0.1@rankings.example.com/", false}, // the host is after the '@'
        {"http://rankings.example.com#@127.0.0.1", false},
        {"http://[::1/x", false},
        {"ftp://127.0.0.1/x", false},
        {"file:///tmp/x", false},
        {"", false},
    };
    // EXPECT_EQ lets the loop go on after a mismatch, and the streamed address tells which row
    // failed.
    for (const Case& c : cases) EXPECT_EQ(carriesSecretsSafely(c.url), c.safe) << c.url;
}

} // namespace
} // namespace rt
