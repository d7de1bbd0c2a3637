// The offer wall's keys in the running game: the machine's settings in the
// player's data home reach the key holder as the app starts; a setting of
// the wrong shape leaves the offer wall without that key, and a run without
// settings has none.
#include <gtest/gtest.h>

#include <fstream>

#include "StartupWorld.h"
#include "tracking/InertTrackers.h"

namespace {

constexpr const char* kAppId = "0b4e7d2a-91c3-4f5e-8a6b-1d2c3e4f5a6b";
constexpr const char* kSecretKey = "Q7w3Er9tY2uI5oP8aS1d";

struct OfferWallCase {
    const char* name;
    const char* appId;      // null: no setting
    const char* secretKey;  // null: no setting
    const char* appIdSeen;
    const char* secretSeen;
};

class OfferWallFlow : public ::testing::TestWithParam<OfferWallCase> {};

TEST_P(OfferWallFlow, TheMachinesSettingsReachTheKeyHolderAtStart) {
    const OfferWallCase c = GetParam();
    // A run before this one left keys behind: each start takes its own settings.
    tracking::TapjoyKey::configure(kAppId, kSecretKey);
    apptest::StartupWorld w(std::string("offer-wall-") + c.name);
    const auto folder = w.shellOptions.dataHome / "offerwall";
    std::filesystem::create_directories(folder);
    if (c.appId) std::ofstream(folder / "app.id") << c.appId << "\n";
    if (c.secretKey) std::ofstream(folder / "secret.key") << c.secretKey << "\n";
    ASSERT_TRUE(w.start()) << w.error;
    EXPECT_EQ(tracking::TapjoyKey(true).value(), c.appIdSeen);
    EXPECT_EQ(tracking::TapjoyKey(false, false, true).value(), c.appIdSeen) << "the currency id is the app id";
    EXPECT_EQ(tracking::TapjoyKey(false, true).value(), c.secretSeen);
    EXPECT_EQ(tracking::TapjoyKey(true, true).value(), c.appIdSeen) << "the app id flag wins";
    EXPECT_EQ(tracking::TapjoyKey(false).value(), c.appIdSeen);
}

INSTANTIATE_TEST_SUITE_P(
    Settings, OfferWallFlow,
    ::testing::Values(OfferWallCase{"both", kAppId, kSecretKey, kAppId, kSecretKey},
                      OfferWallCase{"none", nullptr, nullptr, "", ""},
                      OfferWallCase{"app-id-not-a-guid", "0b4e7d2a91c34f5e8a6b1d2c3e4f5a6b1234", kSecretKey, "", kSecretKey},
                      OfferWallCase{"secret-too-short", kAppId, "Q7w3Er9tY2", kAppId, ""},
                      OfferWallCase{"secret-not-alphanumeric", kAppId, "Q7w3Er9tY2uI5oP8aS;d", kAppId, ""}),
    [](const auto& c) {
        std::string name = c.param.name;
        for (char& ch : name)
            if (ch == '-') ch = '_';
        return name;
    });

} // namespace
