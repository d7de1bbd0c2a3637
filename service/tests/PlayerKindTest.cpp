/*
 * Runs a table of starts through the same path a login takes: page parameters become a page kind,
 * the kind joins the device flag and guest name as inputs, and those inputs choose a connection.
 * The order matters, because the account names depend on flags that the page kind produces. A
 * second group checks the switches read from the page address, whose expected results are the
 * opposite in builds without BINGO_DEV_BUILD.
 */
#include <gtest/gtest.h>

#include "service/PlayerKind.h"

namespace svc {
namespace {

TEST(PlayerKinds, PageParametersAndTheHostDecideTheConnection) {
    const struct {
        const char* what;
        bool device;
        const char* guestName;
        PageParameters params;
        bool standalone, guestWeb, siteSteps;
        Connection connection;
    } cases[] = {
        {"device with a guest name", true, "Ann", {}, false, false, false, Connection::DeviceGuest},
        {"device without one", true, "", {}, false, false, false, Connection::PlatformLogin},
        {"device ignores a page's token", true, "", {{"fb_access_token", "t"}}, false, false, false,
         Connection::PlatformLogin},
        {"canvas page with a token", false, "", {{"fb_access_token", "t"}}, false, false, false, Connection::PageToken},
        {"canvas page without one", false, "", {}, false, false, false, Connection::PlatformLogin},
        {"web guest", false, "", {{"guest", "true"}, {"userId", "u1"}}, true, true, false, Connection::WebGuest},
        {"web guest with an empty userId also runs the site steps", false, "", {{"guest", "true"}, {"userId", ""}},
         true, true, true, Connection::WebGuest},
        {"site account", false, "", {{"guest", "false"}, {"userId", "qor7"}}, true, false, true,
         Connection::SiteAccount},
        {"standalone page with guest \"\" logs in socially", false, "", {{"guest", ""}, {"userId", "qor7"}}, true,
         false, true, Connection::PlatformLogin},
        {"standalone page with a token", false, "",
         {{"guest", "false"}, {"userId", "qor7"}, {"fb_access_token", "t"}}, true, false, false,
         Connection::PageToken},
        {"token \"undefined\" counts as none for the site steps", false, "",
         {{"guest", "false"}, {"userId", "qor7"}, {"fb_access_token", "undefined"}}, true, false, true,
         Connection::SiteAccount},
    };
    for (const auto& c : cases) {
        const PageKind page = readPageKind(c.params);
        ConnectionInputs in{c.device, c.guestName, page, "", ""};
        // The three page flags are compared for web rows alone. In device rows those columns are
        // fillers, and just the chosen connection counts.
        if (!c.device) {
            EXPECT_EQ(page.isStandaloneWeb, c.standalone) << c.what;
            EXPECT_EQ(page.isGuestWeb, c.guestWeb) << c.what;
            EXPECT_EQ(page.siteAccountSteps, c.siteSteps) << c.what;
        }
        // The login's own steps fill the two names before it chooses.
        if (!c.device && page.siteAccountSteps) in.qorWebName = parameter(c.params, "userId");
        // A filled name does not decide by itself: the row with guest "" has "qor7" as its site
        // name and still expects PlatformLogin.
        if (!c.device && page.isGuestWeb) in.guestWebName = "GW1";
        EXPECT_STREQ(connectionName(chooseConnection(in)), connectionName(c.connection)) << c.what;
    }
}

} // namespace
} // namespace svc

#include "service/DeveloperSwitches.h"

namespace svc {
namespace {

TEST(DeveloperSwitches, ExistOnlyInDeveloperBuilds) {
#ifdef BINGO_DEV_BUILD
    // The value ends at the next "&", so "changeID=fb42&x=1" gives "fb42" and not "fb42&x=1".
    EXPECT_EQ(forcedRecordId("https://glimmo.local/play?changeID=fb42&x=1"), "fb42");
    // An empty value counts as no id, so no record with an empty key is forced.
    EXPECT_FALSE(forcedRecordId("https://glimmo.local/play?changeID=&x=1"));
    EXPECT_TRUE(testModeRequested("https://glimmo.local/play?testAll"));
#else
    EXPECT_FALSE(forcedRecordId("https://glimmo.local/play?changeID=fb42"));
    EXPECT_FALSE(testModeRequested("https://glimmo.local/play?testAll"));
#endif
    // Stands outside the #if because an address without the parameter gives no id in either build.
    EXPECT_FALSE(forcedRecordId("https://glimmo.local/play"));
}

} // namespace
} // namespace svc
