// On a device the profile's jewel board and the fly-in of a jewel room
// win show the jewel room's downloaded jewel pictures, not the drawn
// jewels: the new jewel flies as its picture and lands lit with it, and
// every other socket shows its jewel's picture dimmed by the empty look.
#include <gtest/gtest.h>

#include "RoundPlay.h"
#include "StartupWorld.h"
#include "app/profile/ShellProfile.h"
#include "app/summary/ShellSummary.h"
#include "economy/collections/Collections.h"
#include "economy/popups/GiftScreen.h"
#include "economy/popups/LevelUp.h"
#include "economy/popups/UnlockAchievement.h"
#include "economy/summary/GameResume.h"
#include "profile/ProfileArt.h"
#include "profile/ProfileEntry.h"
#include "rooms/patterns/JewelsManager.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/Sprite.h"

namespace {

using apptest::popupOf;
constexpr int kFrames = apptest::kRoundFrames;
constexpr int kJewelRoom = 13;

// A socket showing its picture: the drawn socket hidden under a flattened
// copy of the picture.
bool showsPicture(const rt::DisplayObjectContainer& socket) {
    if (socket.numChildren() != 2 || socket.getChildAt(0)->visible()) return false;
    auto flat = std::dynamic_pointer_cast<rt::Sprite>(socket.getChildAt(1));
    return flat && flat->numChildren() == 1 && std::dynamic_pointer_cast<rt::Bitmap>(flat->getChildAt(0));
}

TEST(JewelPicturesFlow, OnAPhoneTheBoardAndTheFlyInShowTheDownloadedJewels) {
    apptest::StartupWorld w("jewel-pictures", apptest::slowBotsOptions("android-phone", "jeweller", 20270101));
    ASSERT_TRUE(w.start()) << w.error;
    ASSERT_NO_FATAL_FAILURE(apptest::reachTheRenderedLobbyWithTickets(w));
    bingo::ShellSummary* summaries = w.shell->summary();
    eco::Collections& collections = summaries->collections().collections();
    const auto patterns = collections.getItemsByArchitecture(kJewelRoom);
    ASSERT_FALSE(patterns.empty());

    rt::TestDriver driver(w.shell->stage());
    std::vector<int> won;
    std::int64_t before = -1;
    apptest::playToSummary(w, driver, [&](apptest::BingoWorld& world) {
        if (!world.patternIdsWon().empty() && before < 0) {
            won = world.patternIdsWon();
            before = collections.count(patterns.at(static_cast<std::size_t>(won.front()))->key);
        }
    }, kJewelRoom);
    if (HasFatalFailure()) return;
    ASSERT_FALSE(won.empty()) << "the round won a pattern";
    const int pattern = won.front() + 1;
    ASSERT_NE(rooms::patterns::JewelsManager::getJewel(pattern), nullptr) << "the jewel's picture was downloaded";

    summaries->current()->press(eco::summary::GameResume::Button::BackToLobby);
    std::shared_ptr<profile::Profile> popup;
    ASSERT_TRUE(w.runUntil([&] {
        if (auto unlocked = popupOf<eco::UnlockAchievement>()) unlocked->closePage();
        if (auto levelUp = popupOf<eco::LevelUp>()) levelUp->skip();
        if (auto gifts = popupOf<eco::GiftScreen>()) gifts->close();
        popup = w.shell->profile()->shown();
        return popup && popup->built() && popup->jewelsAnim() && popup->jewelsAnim()->isAnimating();
    }, kFrames * 40)) << "the summary opens the profile with the fly-in";

    // The flying jewel is the pattern's downloaded picture over its hidden drawn gem.
    auto jewels = profile::childAs<rt::DisplayObjectContainer>(popup->jewelsAnim()->clip().get(), "anim.jewels");
    ASSERT_NE(jewels, nullptr);
    ASSERT_EQ(jewels->numChildren(), 2);
    EXPECT_FALSE(jewels->getChildAt(0)->visible());
    auto flying = std::dynamic_pointer_cast<rt::Bitmap>(jewels->getChildAt(1));
    ASSERT_NE(flying, nullptr);
    EXPECT_EQ(flying->bitmapData(), rooms::patterns::JewelsManager::getJewel(pattern)->bitmapData());
    w.runUntil([] { return false; }, 3);
    EXPECT_TRUE(driver.screenshot((w.folder / "jewel-flying.png").string()));

    ASSERT_TRUE(w.runUntil([&] { return popup->jewelsAnim()->finished(); }, kFrames * 10));
    w.runUntil([] { return false; }, kFrames);
    auto board = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(popup->patternsMc());
    ASSERT_NE(board, nullptr);
    // Every socket of the board, lit or empty, shows its jewel's picture.
    for (int n = 1; n <= profile::kJewels; ++n)
        for (int s = 0; s < profile::kJewelSlots; ++s) {
            auto socket = profile::childAs<rt::MovieClip>(board.get(), profile::jewelSlotPath(n, s));
            ASSERT_NE(socket, nullptr) << n << " " << s;
            EXPECT_TRUE(showsPicture(*socket)) << profile::jewelSlotPath(n, s);
        }
    auto lit = profile::childAs<rt::MovieClip>(board.get(), profile::jewelSlotPath(pattern, static_cast<int>(before)));
    ASSERT_NE(lit, nullptr);
    EXPECT_EQ(lit->currentFrame(), 2) << "the new jewel's socket is lit";
    EXPECT_TRUE(driver.screenshot((w.folder / "jewel-board.png").string()));
}

// The profile opened from the lobby, before any visit to the jewel room,
// brings the jewel room's 25 pictures in with its own library.
TEST(JewelPicturesFlow, OnAPhoneTheProfilesBatchBringsTheJewelRoomsPictures) {
    apptest::StartupWorld w("jewel-pictures-batch", apptest::slowBotsOptions("android-phone", "jeweller", 20270101));
    ASSERT_TRUE(w.start()) << w.error;
    ASSERT_TRUE(w.reachLobby());
    ASSERT_TRUE(w.runUntil([] { return lobby::MainMenu::hasBeenRendered(); }, 48));
    ASSERT_EQ(rooms::patterns::JewelsManager::getJewel(1), nullptr) << "no jewel room was visited";
    auto popup = w.shell->profile()->open();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(w.runUntil([&] { return popup->built(); }, kFrames * 20));
    for (int n = 1; n <= rooms::patterns::JewelsManager::NUM_JEWELS; ++n) {
        EXPECT_NE(rooms::patterns::JewelsManager::getJewel(n), nullptr) << n;
        EXPECT_NE(rooms::patterns::JewelsManager::getDaub(n), nullptr) << n;
    }
    EXPECT_NE(rooms::patterns::JewelsManager::getDaub(rooms::patterns::JewelsManager::NUM_DAUBS), nullptr);
}

} // namespace
