// The developer room-asset screen in the running game, headless on the
// virtual clock against the embedded service: on the web the catalogue
// applies the service's room list at the end of start-up and then opens the
// screen, only when the page address asks for it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "StartupWorld.h"
#include "content/Rooms.h"
#include "service/AssetTesting.h"
#include "standins/hostfacts/HostProfile.h"

namespace {

struct AssetScreenCase {
    const char* name;
    const char* pageAddress;
    bool opens;
};

class AssetScreenFlow : public ::testing::TestWithParam<AssetScreenCase> {
protected:
    void SetUp() override { svc::Testing::reset(); }
    void TearDown() override { svc::Testing::reset(); }
};

TEST_P(AssetScreenFlow, TheCatalogueOpensTheScreenOnceTheServiceRoomListIsApplied) {
    const AssetScreenCase& c = GetParam();
    bingo::ShellOptions options;
    options.profile = *standin::findHostProfile("web");
    options.pageParameters = {{"guest", "true"}, {"userId", "u1"}, {"http_user_country", "us"}};
    apptest::StartupWorld w(std::string("asset-screen-") + c.name, options);
    ASSERT_TRUE(w.start()) << w.error;
    w.shell->platform().page().answer("getUrlLocation", c.pageAddress);
    ASSERT_TRUE(w.reachLobby());

    // The service's answer reaches the catalogue: its rooms become available.
    ASSERT_TRUE(w.runUntil([&] {
        const content::Rooms* rooms = w.shell->catalogue();
        return rooms && !rooms->availableRooms().empty();
    }, 600)) << "the session room never applied the service's list of rooms";
    const auto& available = w.shell->catalogue()->availableRooms();
    EXPECT_NE(std::find(available.begin(), available.end(), 1), available.end()) << "an undated room is on";

    w.loop.advanceFrames(10);
    if (c.opens) {
        EXPECT_EQ(svc::Testing::text().rfind("Room asset testing:", 0), 0u) << svc::Testing::text();
        EXPECT_GE(w.shell->platform().page().callCount("getUrlLocation"), 1u);
    } else {
        EXPECT_EQ(svc::Testing::text(), "") << "no screen unless the page address asks for it";
    }
}

INSTANTIATE_TEST_SUITE_P(
    PageAddress, AssetScreenFlow,
    ::testing::Values(AssetScreenCase{"asked", "https://play.example.test/bingo/?mode=testAll", true},
                      AssetScreenCase{"plain", "https://play.example.test/bingo/", false}),
    [](const auto& param) { return std::string(param.param.name); });

} // namespace
