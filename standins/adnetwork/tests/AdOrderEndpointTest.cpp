// The ads vendor's order service: the publisher's order for a request of
// the order path with a token, the vendor's 404 for anything else.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "standins/adnetwork/AdOrderEndpoint.h"

namespace {

// One request and the status it must get; name labels the row in failure messages.
struct OrderCase {
    const char* name;
    const char* method;
    const char* target;
    int status;
};

// Calls answer() directly without start(), so no port is bound and the parsing rules are tested
// alone.
TEST(AdOrderEndpoint, AnswersTheOrderOnlyForATokenOnItsPath) {
    // The repeated "am" is deliberate input: the list must come back in order with its duplicate,
    // not as a set.
    const standin::AdOrderEndpoint service({"ph", "am", "am"});
    const OrderCase cases[] = {
        {"the order", "GET", "/v5/publisher/sdkorder/?token=abc", 200},
        {"a token among other fields", "GET", "/v5/publisher/sdkorder/?v=1&token=abc", 200},
        {"no query", "GET", "/v5/publisher/sdkorder/", 404},
        {"an empty token", "GET", "/v5/publisher/sdkorder/?token=", 404},
        {"another field only", "GET", "/v5/publisher/sdkorder/?tok=abc", 404},
        {"another path", "GET", "/v5/publisher/other/?token=abc", 404},
        {"a path below it", "GET", "/v5/publisher/sdkorder/x?token=abc", 404},
        {"a post", "POST", "/v5/publisher/sdkorder/?token=abc", 404},
    };
    // Counts the 200 rows as they pass, so the final check holds when rows are added; the present
    // table gives 2.
    int served = 0;
    for (const OrderCase& c : cases) {
        const standin::HttpReply reply = service.answer(c.method, c.target);
        EXPECT_EQ(reply.status, c.status) << c.name;
        if (c.status != 200) continue;
        ++served;
        // With exceptions turned off, a malformed body parses to a discarded value, which the
        // is_object check then reports as a failure instead of a throw.
        const nlohmann::json doc = nlohmann::json::parse(reply.body, nullptr, false);
        ASSERT_TRUE(doc.is_object()) << c.name;
        EXPECT_EQ(doc["response"]["sdk_order"], nlohmann::json::array({"ph", "am", "am"})) << c.name;
    }
    EXPECT_EQ(service.served(), served) << "only the orders served are counted";
}

} // namespace
