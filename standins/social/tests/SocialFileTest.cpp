/*
 * Exercises the token check over a data file that another network object writes. The fixture's
 * network plays the game and saves to the file, while each test opens its own SocialFile and
 * verifier on it as the service. No test asks for a reload: verify() does it by comparing the
 * file's stamp, so every expectation after a change to the file also checks that step.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "standins/social/MemorySocialNetwork.h"
#include "standins/social/SocialFile.h"
#include "standins/social/SocialTokenVerifier.h"

using namespace standin;

namespace {

// The game and a standalone service share one social data file: the game
// issues tokens while it runs, the service checks them.
class SharedSocialFile : public ::testing::Test {
protected:
    SharedSocialFile() {
        // Each test gets a directory named after itself, emptied first, so no file of an earlier
        // run or another test is read.
        dir = std::filesystem::path(BINGO_TEST_OUTPUT_DIR) / "social-file" /
              ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        file = dir / "social.json";
        game.addUser({"7", "Eve Doe", "Eve", "female", "", "", "", true, false});
        game.addUser({"8", "Max Doe", "Max", "male", "", "", "", true, false});
        EXPECT_TRUE(game.save(file));
        // From here on the game's network writes its changes to the file, which the tests rely on:
        // none of them saves again after issuing a token.
        game.keepIn(file);
    }
    std::filesystem::path dir, file;
    MemorySocialNetwork game;
};

TEST_F(SharedSocialFile, ATokenTheGameIssuesAfterTheServiceStartedIsKnownAtItsFirstUse) {
    SocialFile shared(file);
    ASSERT_TRUE(shared.load());
    SocialTokenVerifier verifier(shared, "app");

    // Issued after load(), so the service can know it only by reading the file again inside
    // verify().
    const std::string token = game.issueToken("7", "app", 60'000).token;
    EXPECT_EQ(verifier.verify(token), std::optional<std::string>("7"));
    // Another token of another app is still refused, and an unknown one.
    EXPECT_EQ(verifier.verify(game.issueToken("8", "other", 60'000).token), std::nullopt);
    EXPECT_EQ(verifier.verify("no-such-token"), std::nullopt);
    EXPECT_EQ(verifier.verify(game.issueToken("8", "app", 60'000).token), std::optional<std::string>("8"));
}

TEST_F(SharedSocialFile, ADamagedFileKeepsWhatWasReadAndItsMendIsReadAgain) {
    const std::string first = game.issueToken("7", "app", 60'000).token;
    SocialFile shared(file);
    ASSERT_TRUE(shared.load());
    SocialTokenVerifier verifier(shared, "app");

    // The temporary stream is closed at the end of this statement, so the cut-off text is on disk
    // before verify() looks at the file.
    std::ofstream(file, std::ios::trunc) << "{\"users\": [";
    EXPECT_EQ(verifier.verify(first), std::optional<std::string>("7"));

    // The game still holds its whole network in memory, so this save replaces the damaged text
    // with both users and both tokens.
    const std::string second = game.issueToken("8", "app", 60'000).token; // saved whole again
    EXPECT_EQ(verifier.verify(second), std::optional<std::string>("8"));
    EXPECT_EQ(verifier.verify(first), std::optional<std::string>("7"));
}

TEST_F(SharedSocialFile, AFileGoneAfterTheStartKeepsWhatWasRead) {
    const std::string token = game.issueToken("7", "app", 60'000).token;
    SocialFile shared(file);
    ASSERT_TRUE(shared.load());
    std::filesystem::remove(file);
    // With the file gone there is no stamp, and refresh() returns before loading; a load would
    // count the absent file as an empty network. The empty app id leaves the app out of the check.
    EXPECT_EQ(SocialTokenVerifier(shared, "").verify(token), std::optional<std::string>("7"));
}

} // namespace
