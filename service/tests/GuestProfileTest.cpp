/*
 * Checks what guest data survives from one launch to the next, how guest ids are built and
 * converted, and how connection secrets are kept. Guest is used through static calls that work on
 * the LocalStores handed to Guest::init, and those stores live in a fresh folder on disk. A test
 * writes through Guest, relaunches over the same folder and reads back, so a passing read shows
 * that the value reached the disk. The id and credential tests need no fixture; the credential
 * test gets the same effect by opening one file twice.
 */
#include <gtest/gtest.h>

#include <memory>

#include "runtime/store/LocalStores.h"
#include "runtime/store/SecureStore.h"
#include "service/FriendIds.h"
#include "service/Guest.h"
#include "service/GuestCredentials.h"
#include "service/GuestWeb.h"
#include "ServiceTestFolder.h"

namespace svc {
namespace {

// Members are built in this order because the stores need the folder's path, and are destroyed in
// reverse, so the folder outlives the stores.
struct GuestStore : ::testing::Test {
    testing::FreshFolder folder{"svc_guest"};
    std::unique_ptr<rt::LocalStores> stores = std::make_unique<rt::LocalStores>(folder.path);
    // The body runs before any member is destroyed, so the static Guest state is closed while its
    // stores still exist.
    ~GuestStore() override {
        Guest::close();
        GuestWeb::close();
    }
    // A new launch: the stores are read again from disk.
    void relaunch() {
        // Guest lets go of the old stores before they are replaced. The assignment builds the new
        // object first and only then destroys the old one, so data written as late as the old
        // destructor could be missed.
        Guest::close();
        stores = std::make_unique<rt::LocalStores>(folder.path);
        Guest::init(*stores);
    }
};

TEST_F(GuestStore, AbsentValuesReadAsNothingFalseAndZero) {
    Guest::init(*stores);
    EXPECT_FALSE(Guest::name()) << "an absent name means a new device guest";
    EXPECT_FALSE(Guest::gender());
    EXPECT_FALSE(Guest::fbconnet());
    EXPECT_FALSE(Guest::downloadAll());
    EXPECT_EQ(Guest::clearXml(), 0);
    EXPECT_EQ(Guest::money(), 0);
}

TEST_F(GuestStore, WriteOnceKeysKeepTheFirstValueAcrossLaunches) {
    Guest::init(*stores);
    Guest::setName("Ann");
    Guest::setGender("Female");
    Guest::setMoney(1500);
    Guest::setXp(40);
    // The second round differs in every value, so an overwrite of any key would show after the
    // relaunch.
    Guest::setName("Bob");
    Guest::setGender("Male");
    Guest::setMoney(99);
    Guest::setXp(1);
    relaunch();
    EXPECT_EQ(Guest::name(), "Ann");
    EXPECT_EQ(Guest::gender(), "Female");
    EXPECT_EQ(Guest::money(), 1500) << "a second switch on the device keeps the coins of the first";
    EXPECT_EQ(Guest::xp(), 40);
}

// The two launches differ in fbconnet: without it init drops upSell, with it the pending switch is
// kept.
TEST_F(GuestStore, FlagsAreStoredAtOnceAndUpsellLivesForOneLaunch) {
    Guest::init(*stores);
    Guest::setUpSell(true);
    Guest::setClearXml(1);
    relaunch();
    EXPECT_FALSE(Guest::upSell()) << "init clears a switch that never connected";
    EXPECT_EQ(Guest::clearXml(), 1);
    // A switch that connected but was not merged before the program ended
    // is still pending at the next start.
    Guest::setFbconnet(true);
    Guest::setUpSell(true);
    relaunch();
    EXPECT_TRUE(Guest::fbconnet());
    EXPECT_TRUE(Guest::upSell());
}

TEST_F(GuestStore, StoredDataOfOtherTypesReadsSafely) {
    // Writing to the store directly, before init, gets past the typed setters and plants values
    // they would not produce.
    auto& raw = stores->store("guest");
    raw.set("fbconnet", "yes");
    raw.set("downloadAll", 0);
    raw.set("clearXml", "12");
    raw.set("xp", 1e20);
    raw.set("name", 42);
    Guest::init(*stores);
    EXPECT_TRUE(Guest::fbconnet()) << "a truthy value is on";
    EXPECT_FALSE(Guest::downloadAll());
    EXPECT_EQ(Guest::clearXml(), 0) << "a text is no integer";
    EXPECT_EQ(Guest::xp(), 0) << "out of the 32-bit range";
    EXPECT_FALSE(Guest::name());
}

TEST(GuestWebId, IsTheShortestDecimalFormOfTheMixedClockValue) {
    // Doubles of this size lie 32 apart. The one nearest to 176670000001234530 is
    // 176670000001234528; seventeen digits already single it out, and a zero fills the eighteenth
    // place.
    EXPECT_EQ(createGuestWebId(1766700000000, 12345, 37.5), "GW176670000001234530");
    const std::string fresh = createGuestWebId();
    EXPECT_EQ(fresh.rfind("GW", 0), 0u);
    EXPECT_EQ(fresh.size(), 20u) << "18 digits for any present-day time";
}

TEST(FriendIdHex, ConvertsWithSixtyFourBitIntegers) {
    const struct {
        const char* decimal;
        const char* hex;
    } cases[] = {
        {"0", "0"},
        {"255", "ff"},
        {"100001234567890", "5af35a1042d2"},
        // 2^53 + 1: a double would give ...0
        {"9007199254740993", "20000000000001"},
        {"18446744073709551615", "ffffffffffffffff"},
    };
    for (const auto& c : cases) EXPECT_EQ(decimalIdToHex(c.decimal), std::string(c.hex)) << c.decimal;
    // In turn: nothing at all, a trailing letter, a sign, one more than the largest 64-bit value,
    // and a leading blank. Each gives no result instead of a partly read number.
    for (const char* bad : {"", "12a", "-1", "18446744073709551616", " 5"})
        EXPECT_FALSE(decimalIdToHex(bad)) << bad;
}

TEST(GuestCredentialStore, KeepsASecretPerConnectionIdAndNeverShowsTheDeviceId) {
    testing::FreshFolder folder{"svc_guest_secret"};
    const std::string device = "0123456789abcdef0123456789abcdef01234567";
    {
        // The inner scope destroys this store before the same file is opened again, so the later
        // reads cannot come from memory.
        rt::SecureStore store(folder.path / "secure.json");
        GuestCredentials credentials(store);
        EXPECT_FALSE(credentials.secret("mb" + device));
        ASSERT_TRUE(credentials.keep("mb" + device, "s3cret"));
        ASSERT_TRUE(credentials.keep("GW176670000001234530", "other"));
    }
    rt::SecureStore reopened(folder.path / "secure.json");
    GuestCredentials credentials(reopened);
    EXPECT_EQ(credentials.secret("mb" + device), "s3cret");
    EXPECT_EQ(credentials.secret("GW176670000001234530"), "other");
    credentials.forget("mb" + device);
    EXPECT_FALSE(credentials.secret("mb" + device));

    const std::string tag = shortDeviceTag(device);
    EXPECT_EQ(tag.size(), 8u);
    EXPECT_EQ(device.find(tag), std::string::npos) << "the tag is no part of the id";
    EXPECT_EQ(shortDeviceTag(device), tag) << "stable for one device";
}

} // namespace
} // namespace svc
