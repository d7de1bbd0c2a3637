// The mystery room in the running game: the bootstrap names room 38 a
// mystery room and the rooms document holds its story (three hostesses, a
// stolen necklace, twelve clue items, each won by the cards played there).
// The first visit opens the introduction with the three suspects; a later
// visit does not. A round that brings the room's fourth item opens, after
// the item-unlocked popup, the first clue with the suspect most clues point
// at. The round that brings the twelfth item shows the third clue, then the
// solved stage, whose collect pays the room's tickets reward once.
#include <gtest/gtest.h>

#include <fstream>

#include "RoundPlay.h"
#include "StartupWorld.h"
#include "WebSignIn.h"
#include "app/social/ShellSocial.h"
#include "service/GuestWeb.h"
#include "service/SocialRequests.h"
#include "app/specialrooms/ShellMystery.h"
#include "economy/collections/Collections.h"
#include "economy/popups/UnlockAchievement.h"
#include "framework/controls/CheckBox.h"
#include "rooms/mystery/MysteryPopups.h"
#include "runtime/display/Event.h"
#include "runtime/display/TextField.h"
#include "runtime/testdriver/TestDriver.h"
#include "standins/social/MemorySocialNetwork.h"

namespace {

using apptest::popupOf;
using rooms::mystery::CutscenePopup;

constexpr int kMysteryRoom = 38;
constexpr int kFrames = 24;

std::string clue(int n) { return "mystery38_" + std::to_string(n); }

void press(const std::shared_ptr<rt::DisplayObject>& button) {
    ASSERT_NE(button, nullptr);
    rt::MouseEvent click(rt::MouseEvent::CLICK);
    button->dispatchEvent(click);
}

std::shared_ptr<rt::DisplayObject> child(const CutscenePopup& popup, const std::string& name) {
    return popup.content() ? popup.content()->getChildByName(name) : nullptr;
}

struct MysteryWorld {
    apptest::StartupWorld w;
    explicit MysteryWorld(const std::string& profile)
        : w("mystery-room-" + profile, apptest::slowBotsOptions(profile, "u38", 20270138)) {}

    bool start() {
        if (!w.start() || !w.reachLobby()) return false;
        if (!w.runUntil([] { return lobby::MainMenu::hasBeenRendered(); }, 48)) return false;
        w.giveTickets(50);
        w.giveXp(5000); // rounds the service ran, as a player who reached the room has
        return true;
    }
    eco::Collections& collections() { return w.shell->summary()->collections().collections(); }
    nlohmann::json story() { return w.shell->save()->getAttribute("mysteries", nlohmann::json::object())["room38"]; }
    // The summary's chain up to the cut-scene: the item-unlocked popup is
    // acknowledged on the way.
    std::shared_ptr<CutscenePopup> cutsceneAfterTheItem() {
        std::shared_ptr<CutscenePopup> scene;
        auto* summary = w.shell->summary()->current();
        EXPECT_NE(summary, nullptr);
        if (!summary) return nullptr;
        // The summary's chain runs as the player leaves it.
        EXPECT_TRUE(w.runUntil([&] { return summary->buttonsEnabled(); }, kFrames * 60));
        summary->press(eco::summary::GameResume::Button::BackToLobby);
        bool itemShown = false;
        w.runUntil([&] {
            if (auto unlocked = popupOf<eco::UnlockAchievement>(); unlocked && !unlocked->closed()) {
                itemShown = itemShown || (unlocked->shown() && unlocked->shown()->key == clue(1));
                unlocked->closePage();
            }
            return (scene = popupOf<CutscenePopup>()) != nullptr;
        }, kFrames * 40);
        EXPECT_TRUE(itemShown) << "the round's item was announced first";
        return scene;
    }
    // The rest of the chain, to the built lobby.
    void toLobby() {
        EXPECT_TRUE(w.runUntil([] {
            if (auto levelUp = popupOf<eco::LevelUp>()) levelUp->skip();
            return apptest::screenName() == "MainMenu" && lobby::MainMenu::hasBeenRendered();
        }, kFrames * 40)) << apptest::screenName();
    }
};

class MysteryRoomFlow : public ::testing::TestWithParam<const char*> {};

TEST_P(MysteryRoomFlow, TheFirstVisitIntroducesTheSuspectsAndTheFourthItemOpensTheFirstClue) {
    const std::string profile = GetParam();
    MysteryWorld m(profile);
    apptest::StartupWorld& w = m.w;
    ASSERT_TRUE(m.start()) << w.error;
    ASSERT_NE(w.shell->mystery(), nullptr);
    ASSERT_TRUE(w.shell->mystery()->isMysteryRoom(kMysteryRoom));
    rt::TestDriver driver(w.shell->stage());

    // First visit: the introduction, marked before it closes.
    w.reachLevelOf(kMysteryRoom);
    w.enterRoom(kMysteryRoom);
    std::shared_ptr<CutscenePopup> intro;
    ASSERT_TRUE(w.runUntil([&] { return (intro = popupOf<CutscenePopup>()) != nullptr; }, 4000));
    EXPECT_TRUE(m.story().contains("introduction_displayed"));
    EXPECT_EQ(intro->frameOf(""), "introduction");
    EXPECT_EQ(std::dynamic_pointer_cast<rt::MovieClip>(intro->content())->currentFrame(), 1);
    EXPECT_EQ(intro->textOf("suspect_1.suspect_name"), "Ruby");
    EXPECT_EQ(intro->textOf("suspect_3.suspect_name"), "Amber");
    EXPECT_EQ(intro->frameOf("suspect_2.picture"), "jade");
    EXPECT_EQ(intro->frameOf("stolen_object"), "necklace");
    EXPECT_NE(intro->textOf("dialog.text").find("necklace"), std::string::npos);
    ASSERT_NE(intro->shareBox(), nullptr);
    EXPECT_TRUE(intro->shareBox()->isChecked());
    EXPECT_FALSE(intro->shareBox()->enabled()) << "a guest is not on the social network";
    w.runUntil([] { return false; }, 2);
    EXPECT_TRUE(driver.screenshot((w.folder / ("mystery-introduction-" + profile + ".png")).string()));
    press(child(*intro, "continueBtn"));
    EXPECT_TRUE(intro->closed());
    EXPECT_EQ(popupOf<CutscenePopup>(), nullptr);
    apptest::leaveByTopBar(w);

    // Three items owned already: the round's first item is the fourth.
    for (int n : {2, 3, 4}) m.collections().add(clue(n));
    apptest::playToSummary(w, driver, {}, kMysteryRoom);
    EXPECT_EQ(m.collections().count(clue(1)), 1) << "two cards played win the first clue item";
    std::shared_ptr<CutscenePopup> scene = m.cutsceneAfterTheItem();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(std::dynamic_pointer_cast<rt::MovieClip>(scene->content())->currentFrame(), 2) << "clue 1";
    // Ruby has two clues against her (items 1 and 4), the others one.
    EXPECT_EQ(scene->textOf("dialog.title"), "Ruby the singer");
    EXPECT_EQ(scene->textOf("suspect_1.suspect_name"), "Ruby");
    EXPECT_EQ(m.story()["lastClue"], 4);
    EXPECT_EQ(m.story()["hostessSelected"], "1");
    w.runUntil([] { return false; }, 2);
    EXPECT_TRUE(driver.screenshot((w.folder / ("mystery-clue-" + profile + ".png")).string()));
    press(child(*scene, "continueBtn"));
    EXPECT_TRUE(scene->closed());
    EXPECT_FALSE(scene->solvedStage());
    m.toLobby();
    EXPECT_EQ(popupOf<CutscenePopup>(), nullptr) << "no clue shows twice";
}

// A pattern list that marks a pattern new: after the introduction the room
// shows the story intro popup in the new-pattern popup's place.
TEST(MysteryRoomIntroFlow, TheStoryIntroPopupFollowsTheIntroductionWhenThePatternIsNew) {
    MysteryWorld m("web");
    apptest::StartupWorld& w = m.w;
    const auto store = w.copyContent();
    {
        std::ofstream list(store / "content" / "patterns" / "patterns_blackout.html", std::ios::trunc);
        list << R"([{"name": "blackout", "isNew": 1, "daubs": "11,15,33,51,55,12,13,14,21,22,23,24,25,31,32,34,35,41,42,43,44,45,52,53,54"}])";
    }
    ASSERT_TRUE(m.start()) << w.error;
    w.reachLevelOf(kMysteryRoom);
    w.enterRoom(kMysteryRoom);
    std::shared_ptr<CutscenePopup> intro;
    ASSERT_TRUE(w.runUntil([&] { return (intro = popupOf<CutscenePopup>()) != nullptr; }, 4000));
    EXPECT_EQ(popupOf<rooms::mystery::IntroPopup>(), nullptr) << "the introduction comes first";
    press(child(*intro, "closeBtn"));
    EXPECT_TRUE(intro->closed());
    std::shared_ptr<rooms::mystery::IntroPopup> popup;
    ASSERT_TRUE(w.runUntil([&] { return (popup = popupOf<rooms::mystery::IntroPopup>()) != nullptr; }, kFrames));
    ASSERT_NE(popup->content(), nullptr);
    auto button = popup->content()->getChildByNameAs<rt::DisplayObjectContainer>("continueBtn");
    ASSERT_NE(button, nullptr);
    auto caption = button->getChildByNameAs<rt::TextField>("text");
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->text(), "Continue");
    rt::TestDriver driver(w.shell->stage());
    w.runUntil([] { return false; }, 2);
    EXPECT_TRUE(driver.screenshot((w.folder / "mystery-intro-popup-web.png").string()));
    press(button);
    EXPECT_TRUE(popup->closed());
    EXPECT_EQ(popupOf<rooms::mystery::IntroPopup>(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Hosts, MysteryRoomFlow, ::testing::Values("web", "ios-phone"));

// A player on the social network: the introduction's share box can be used,
// and closing the introduction tells the friends the investigation started,
// on the room's own object page, as the player's share while the box is ticked.
// The social requests' page and promotion addresses are filled too, so the
// subscription dialog and the promotion post go out whole.
TEST(MysteryRoomPostFlow, ClosingTheIntroductionPostsTheInvestigationOfThisRoom) {
    MysteryWorld m("web");
    apptest::StartupWorld& w = m.w;
    apptest::signedInOnTheWeb(w);
    ASSERT_TRUE(w.start()) << w.error;
    svc::GuestWeb::setFirstTime(false);
    ASSERT_TRUE(w.reachLobby()) << w.error;
    ASSERT_TRUE(w.runUntil([] { return lobby::MainMenu::hasBeenRendered(); }, 48));
    w.giveTickets(50);
    w.giveXp(5000); // rounds the service ran, as a player who reached the room has
    ASSERT_TRUE(w.shell->login().fbConneted());
    const standin::MemorySocialNetwork& network = w.shell->platform().socialNetwork();

    w.reachLevelOf(kMysteryRoom);
    w.enterRoom(kMysteryRoom);
    std::shared_ptr<CutscenePopup> intro;
    ASSERT_TRUE(w.runUntil([&] { return (intro = popupOf<CutscenePopup>()) != nullptr; }, 4000));
    ASSERT_NE(intro->shareBox(), nullptr);
    ASSERT_TRUE(intro->shareBox()->enabled()) << "a player on the social network may share";
    ASSERT_TRUE(intro->shareBox()->isChecked());
    const std::size_t before = network.posts().size();
    press(child(*intro, "continueBtn"));
    ASSERT_TRUE(w.runUntil([&] { return network.posts().size() > before; }, 300));
    const standin::Post& post = network.posts().back();
    EXPECT_EQ(post.kind, "action");
    EXPECT_TRUE(post.message.ends_with(":start")) << post.message;
    EXPECT_NE(post.link.find("investigation_38?pfbid=8001"), std::string::npos) << post.link;
    EXPECT_TRUE(post.explicitlyShared) << "the player left the box ticked";

    svc::SocialRequests& requests = w.shell->social()->socialRequests();
    w.shell->login().switches().promotionUrl = "https://glimmo.local/promo/amazon";
    requests.amazonShared();
    ASSERT_TRUE(w.runUntil([&] { return network.posts().back().kind == "feed"; }, 300));
    EXPECT_EQ(network.posts().back().link, "https://glimmo.local/promo/amazon");
    requests.subscriptionSend();  // the product is the page's object address
    w.runUntil([] { return false; }, 10);
}

TEST(MysteryRoomSolvedFlow, TheThirdClueUnmasksTheCulpritAndCollectPaysTheRewardOnce) {
    MysteryWorld m("web");
    apptest::StartupWorld& w = m.w;
    ASSERT_TRUE(m.start()) << w.error;
    // Two suspects interrogated, eleven items owned: the round brings the twelfth.
    w.shell->save()->setAttribute("mysteries", {{"room38", {{"introduction_displayed", true}, {"lastClue", 8},
                                                            {"hostessSelected", "1-2"}}}});
    for (int n = 2; n <= 12; ++n) m.collections().add(clue(n));
    rt::TestDriver driver(w.shell->stage());
    apptest::playToSummary(w, driver, {}, kMysteryRoom);
    std::shared_ptr<CutscenePopup> scene = m.cutsceneAfterTheItem();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(std::dynamic_pointer_cast<rt::MovieClip>(scene->content())->currentFrame(), 4) << "clue 3";
    EXPECT_EQ(scene->textOf("suspect_1.suspect_name"), "Amber");
    EXPECT_TRUE(m.story()["solved"].get<bool>());

    press(child(*scene, "continueBtn"));
    ASSERT_TRUE(scene->solvedStage()) << "the culprit's clue turns to the solved stage";
    EXPECT_FALSE(scene->closed());
    EXPECT_EQ(std::dynamic_pointer_cast<rt::MovieClip>(scene->content())->currentFrameLabel(), "mysterySolved");
    EXPECT_EQ(scene->frameOf("suspect"), "amber");
    EXPECT_EQ(scene->textOf("collectBtn.text"), "Collect 25");
    EXPECT_EQ(scene->frameOf("collectBtn.ticket"), "static");
    EXPECT_EQ(child(*scene, "continueBtn"), nullptr);
    w.runUntil([] { return false; }, 2);
    EXPECT_TRUE(driver.screenshot((w.folder / "mystery-solved-web.png").string()));

    const std::int64_t before = w.shell->economy()->ticketCounter().tickets();
    press(child(*scene, "collectBtn"));
    EXPECT_TRUE(scene->collecting());
    press(child(*scene, "collectBtn"));
    ASSERT_TRUE(w.runUntil([&] { return scene->closed(); }, kFrames * 4)) << "closes once the reward has flown";
    w.runUntil([] { return false; }, kFrames * 2);
    EXPECT_EQ(w.shell->economy()->ticketCounter().tickets(), before + 25) << "paid once";
    m.toLobby();
    EXPECT_EQ(w.shell->economy()->ticketCounter().tickets(), before + 25);
}

} // namespace
