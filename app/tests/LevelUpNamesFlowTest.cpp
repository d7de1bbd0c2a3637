// What the level-up popup says of its prizes, from the app's own wiring: a
// new player wins a round, goes back to the lobby and reaches level 2, whose
// prizes are coins and a Single Daub. The popup names each prize in the
// player's words ("Single Daub"), never by the code name of its kind
// ("SingleDaub") nor by a raw locale id.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "RoundPlay.h"
#include "StartupWorld.h"
#include "app/summary/ShellSummary.h"
#include "economy/XP.h"
#include "economy/popups/CollectionComplete.h"
#include "economy/popups/GiftScreen.h"
#include "economy/popups/LevelUp.h"
#include "economy/popups/UnlockAchievement.h"
#include "framework/display/BingoTextField.h"
#include "lobby/MainMenu.h"
#include "runtime/display/TextField.h"
#include "runtime/testdriver/TestDriver.h"

namespace {

using apptest::popupOf;
// Frame limits below are multiples of this, so the wait for the summary's buttons gives up after
// 24 * 60 = 1440 frames.
constexpr int kLevelFrames = 24;

// A field a player sees: shown itself, or (on a phone) through its picture.
bool fieldShown(const rt::TextField& f) {
    const rt::DisplayObject* drawn = &f;
    // The flattened copy stands in for the field only once it has a parent; until then the field
    // itself is judged.
    if (const auto* bitmap = dynamic_cast<const fw::BingoTextField*>(&f); bitmap && bitmap->flattenedCopy() &&
                                                                          bitmap->flattenedCopy()->parent())
        drawn = bitmap->flattenedCopy().get();
    // One hidden or fully transparent ancestor is enough to hide the text, so the walk goes up to
    // the root. Being on the stage is not part of the test.
    for (const rt::DisplayObject* p = drawn; p; p = p->parent())
        if (!p->visible() || p->alpha() <= 0) return false;
    return true;
}

// Depth first, in child order. A text field ends its branch, and one that is hidden or empty is
// passed over without a visit.
void eachField(const rt::DisplayObject& o, const std::function<void(const rt::TextField&)>& visit) {
    if (const auto* f = dynamic_cast<const rt::TextField*>(&o)) {
        if (fieldShown(*f) && !f->text().empty()) visit(*f);
        return;
    }
    if (const auto* children = o.childList())
        for (const auto& c : *children) eachField(*c, visit);
}

class LevelUpNames : public ::testing::TestWithParam<const char*> {};

TEST_P(LevelUpNames, ThePrizesAreNamedInThePlayersWords) {
    const std::string profile = GetParam();
    apptest::StartupWorld w("levelup-names-" + profile, apptest::slowBotsOptions(profile, "u9", 20270104));
    ASSERT_TRUE(w.start()) << w.error;
    ASSERT_NO_FATAL_FAILURE(apptest::reachTheRenderedLobbyWithTickets(w));
    rt::TestDriver driver(w.shell->stage());
    apptest::playToSummary(w, driver, {});
    // A fatal failure inside playToSummary returns only from that helper, so the test has to stop
    // itself here before it uses the summary.
    if (HasFatalFailure()) return;
    bingo::ShellSummary* summaries = w.shell->summary();
    auto* summary = summaries->current();
    ASSERT_NE(summary, nullptr);
    ASSERT_TRUE(w.runUntil([&] { return summary->buttonsEnabled(); }, kLevelFrames * 60));
    summary->press(eco::summary::GameResume::Button::BackToLobby);

    std::shared_ptr<eco::LevelUp> levelUp;
    // The predicate also clears the way: on each check it dismisses a gift, achievement or
    // collection popup that is up, then looks for the level-up. The assignment in the return keeps
    // the popup for the checks after the wait.
    ASSERT_TRUE(w.runUntil([&] {
        if (auto gifts = popupOf<eco::GiftScreen>()) gifts->close();
        if (auto unlocked = popupOf<eco::UnlockAchievement>()) unlocked->closePage();
        if (auto complete = popupOf<eco::CollectionComplete>()) complete->pressContinue();
        return (levelUp = popupOf<eco::LevelUp>()) != nullptr;
    }, kLevelFrames * 20)) << "the won round reaches level 2";
    // This predicate is never true, so the popup gets the full 24 frames before its texts are
    // read.
    w.runUntil([] { return false; }, kLevelFrames);
    ASSERT_EQ(levelUp->grant().level, 2);
    ASSERT_EQ(levelUp->grant().reward2, eco::XP::REWARD_SINGLEDAUB) << "level 2 gives a Single Daub";
    ASSERT_NE(levelUp->content(), nullptr);

    const std::set<std::string> codeNames = {"SingleDaub", "DoubleDaub", "ExtraColor",   "InstantWin", "GiftBox",
                                             "DoublePayout", "CoinsReward", "DoubleXP"};
    std::vector<std::string> shown;
    eachField(*levelUp->content(), [&](const rt::TextField& f) { shown.push_back(f.text()); });
    bool named = false;
    for (const std::string& text : shown) {
        // The whole text has to match: "SingleDaub" fails here, while a longer sentence containing
        // it would pass.
        EXPECT_EQ(codeNames.count(text), 0u) << "the popup shows the code name \"" << text << "\"";
        // rfind from position 0 yields 0 only for a text that begins with "IDS_"; anything else
        // yields npos and passes.
        EXPECT_NE(text.rfind("IDS_", 0), 0u) << "the popup shows the raw id \"" << text << "\"";
        named = named || text == "Single Daub";
    }
    EXPECT_TRUE(named) << "the Single Daub's picture names it";
    levelUp->skip();
    ASSERT_TRUE(w.runUntil([] { return apptest::screenName() == "MainMenu"; }, kLevelFrames * 20));
}

// The suffix is mapped by hand because gtest accepts only letters, digits and underscores in a
// parameter's name, which the dash in "android-phone" would break.
INSTANTIATE_TEST_SUITE_P(Profiles, LevelUpNames, ::testing::Values("web", "android-phone"),
                         [](const auto& p) { return std::string(p.param) == "web" ? std::string("web") : std::string("phone"); });

} // namespace
