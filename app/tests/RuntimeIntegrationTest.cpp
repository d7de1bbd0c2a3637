/*
 * Exercises the platform layer against real resources: device id stores kept in files, a real HTTP
 * client talking to a rankings endpoint started by the test, and a local platform built for each
 * host profile. The tests share no fixture, and the disk tests keep to their own folders under the
 * test output directory. VantorAPI and Platform are reached through static calls, so what a test
 * installs there outlives its local objects unless it is taken out again.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "app/platform/LocalPlatform.h"
#include "platform/Platform.h"
#include "platform/RuntimeDeviceIdStorage.h"
#include "platform/VantorAPI.h"
#include "runtime/core/Loop.h"
#include "runtime/data/Crypto.h"
#include "runtime/http/CurlHttpClient.h"
#include "standins/rankings/RankingsEndpoint.h"

using namespace bingo;

TEST(RuntimeDeviceId, SurvivesTheLossOfEitherStoreOnDisk) {
    const auto dir = std::filesystem::path(BINGO_TEST_OUTPUT_DIR) / "platform-udid";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const auto secureFile = dir / "secure.json";
    // Both stores are opened anew on each call, so an id can carry over from one call to the next
    // only through the disk.
    const auto resolve = [&] {
        rt::LocalStores stores(dir / "local");
        rt::SecureStore secure(secureFile);
        RuntimeDeviceIdStorage storage(stores, secure);
        return resolveDeviceId(storage, &rt::secureRandomBytes);
    };
    const std::string id = resolve();
    EXPECT_TRUE(isDeviceId(id));
    EXPECT_EQ((std::filesystem::status(secureFile).permissions() & std::filesystem::perms::others_read),
              std::filesystem::perms::none);
    std::filesystem::remove(secureFile);
    EXPECT_EQ(resolve(), id) << "from the local store";
    // The secure file was deleted above, so the next check passes only if the previous resolve
    // wrote the id back there as well as reading it.
    std::filesystem::remove_all(dir / "local");
    EXPECT_EQ(resolve(), id) << "from the secure store";
    EXPECT_EQ(resolve(), id);
}

TEST(RuntimeRankings, TheRealHttpClientReachesTheLocalEndpoint) {
    standin::RankingsEndpoint endpoint(standin::RankingsBook([] { return std::string("2026-12-31"); }));
    ASSERT_NE(endpoint.start(), 0);
    endpoint.addSession("session-7", "mb7");
    rt::Loop loop(true);
    rt::CurlHttpClient http(loop);
    std::string token = "session-7";
    VantorAPI::configure(&http, endpoint.baseUrl(), [&] { return token; });
    std::vector<std::string> errors;
    VantorAPI::setErrorHandler([&](const std::string& e) { errors.push_back(e); });

    bool saved = false;
    VantorAPI::saveBingoScore("mb7", 1000300, "Dee", [&] { saved = true; });
    ASSERT_TRUE(loop.runUntil([&] { return saved; }, 2'000'000));
    token = "session-7";
    // The session belongs to mb7, so a save for mb8 has to end in the error handler and never in
    // its success callback.
    VantorAPI::saveBingoScore("mb8", 999, "", [] { ADD_FAILURE() << "someone else's score was written"; });
    ASSERT_TRUE(loop.runUntil([&] { return !errors.empty(); }, 2'000'000));

    std::vector<ScoreEntry> rows;
    bool loaded = false;
    VantorAPI::loadBingoRankings(true, {}, 100, 0, true, [&](std::vector<ScoreEntry> r) {
        rows = std::move(r);
        loaded = true;
    });
    ASSERT_TRUE(loop.runUntil([&] { return loaded; }, 2'000'000));
    // A single row also shows that the refused 999 left no entry behind.
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].id, "mb7");
    EXPECT_EQ(rows[0].score, 1000300);
    EXPECT_EQ(rows[0].countToday, 1);
    // The client and the captured token and errors are locals of this test; the static API must
    // let go of them before they are destroyed.
    VantorAPI::configure(nullptr, "", {});
    VantorAPI::setErrorHandler({});
}

TEST(LocalPlatformStart, EveryProfileStartsAtItsDesignSize) {
    const auto dir = std::filesystem::path(BINGO_TEST_OUTPUT_DIR) / "platform-local";
    for (const auto& profile : standin::hostProfiles()) {
        SCOPED_TRACE(profile.name);
        // A new loop for each profile keeps one profile's quit request from reaching the next.
        rt::Loop loop(true);
        LocalPlatformOptions options;
        options.profile = profile;
        options.dataFolder = dir / profile.name;
        LocalPlatform local(options);
        const auto [w, h] = Platform::designSize();
        EXPECT_EQ(w, static_cast<std::uint32_t>(profile.designWidth));
        EXPECT_EQ(h, static_cast<std::uint32_t>(profile.designHeight));
        bool ready = false;
        rt::Lifetime life;
        Platform::initialize(life, nullptr, [&] { ready = true; }, w, h);
        loop.advanceFrames(1);
        EXPECT_TRUE(ready);
        EXPECT_EQ(Platform::width(), w);
        EXPECT_EQ(local.host().stageWidth(), static_cast<int>(w));
        EXPECT_EQ(Platform::udid().size(), profile.hostKind == "PlugIn" ? 42u : 40u);
        if (profile.hostKind == "Desktop") {
            local.host().keyDown(standin::kBackKeyCode);
            EXPECT_EQ(loop.quitRequested(), profile.runtimeVersion.find("IOS") == std::string::npos)
                << "Escape quits except on iOS";
        }
    }
}
