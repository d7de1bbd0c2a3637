/*
 * Opens each reward popup on the test stage and checks what it grants, shows, posts and tracks,
 * and when it calls its owner back. The rewards are credited while the popup is being built; a
 * click on one of its buttons then starts the close, which ends in the owner's callback. On the
 * web that callback may wait for a fly-in, so the loop has to run, while a mobile build closes
 * within the click. CollectionComplete also waits for its tickets to be saved, which a test
 * confirms through playerSave.succeed(). The gift table and the mega card are static, so a test
 * that sets one clears it again.
 */
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "PopupWorld.h"
#include "economy/popups/CollectionComplete.h"
#include "economy/popups/GiftScreen.h"
#include "economy/popups/LevelUp.h"
#include "economy/popups/MegacardComplete.h"
#include "economy/popups/UnlockAchievement.h"
#include "runtime/display/TextField.h"
#include "runtime/render/Png.h"
#include "runtime/render/Renderer.h"

namespace {

using popuptest::PopupWorld;

TEST_F(PopupWorld, LevelUpLayoutsLinesAndPlacements) {
    struct Layout {
        const char *roomType, *r1, *r2, *layout;
    };
    // The rewards choose the layout: two give "levelUpTwo", a room "unlockRoom", a single other
    // reward "levelUpOne", and none no layout at all. The tutorial room comes before all this and
    // gets the two-reward layout even with no rewards.
    for (const Layout& c : std::vector<Layout>{{"classic", "SingleDaub", "Coins", "levelUpTwo"},
                                               {"classic", "Room", "", "unlockRoom"},
                                               {"classic", "Tickets", "", "levelUpOne"},
                                               {"classic", "", "", ""},
                                               {"tutorial", "", "", "levelUpTwo"}})
        EXPECT_EQ(eco::LevelUp::chooseLayout(c.roomType, c.r1, c.r2), c.layout) << c.r1 << "/" << c.r2;
    EXPECT_EQ(eco::LevelUp::rewardLine("Tickets", 1), "1 Ticket");
    EXPECT_EQ(eco::LevelUp::rewardLine("Tickets", 3), "3 Tickets");
    EXPECT_EQ(eco::LevelUp::rewardLine("SingleDaub", 2), "2 Single Daubs");
    struct Placement {
        const char* layout;
        int room;
        const char* placement;
    };
    // A room has a say in the "unlockRoom" layout alone: room 3 has its own placement there but
    // gets the plain "level_up" under "levelUpOne". Room 10 has none of its own and falls back to
    // "level_up" too.
    for (const Placement& c : std::vector<Placement>{{"unlockRoom", 3, "roomunlock_jade"},
                                                     {"unlockRoom", 17, "roomunlock_bluetopaz"},
                                                     {"unlockRoom", 10, "level_up"},
                                                     {"levelUpOne", 3, "level_up"}})
        EXPECT_EQ(eco::LevelUp::placementFor(c.layout, c.room), c.placement) << c.room;
    EXPECT_EQ(eco::LevelUp::powerUpOf("DoubleXP"), "double_xp");
    // A reward that is not a power-up gives no key, which the caller must tell apart from a real
    // one.
    EXPECT_EQ(eco::LevelUp::powerUpOf("Coins"), std::nullopt);
}

TEST_F(PopupWorld, LevelUpGrantsOnConstructionAndFliesTheRewardsOnTheWeb) {
    // Level 2 of the fixture's table grants 2 single daubs, kept under the key "single_cover", and
    // 500 coins.
    reachLevel(2);
    int closedCalls = 0;
    auto popup = eco::openPopup<eco::LevelUp>(false, [&] { ++closedCalls; });
    EXPECT_EQ(popup->layout(), "levelUpTwo");
    EXPECT_EQ(powerUps->count("single_cover"), 2);
    ASSERT_EQ(coinsSent.size(), 1u);
    EXPECT_EQ(coinsSent[0], (std::pair<std::int32_t, std::string>{500, "levelup"}));
    // One event is tracked for each of the two rewards, not one for the level.
    EXPECT_EQ(tracedCount("LEVELUP_BONUS"), 2);
    EXPECT_TRUE(popup->listed());
    auto text = popup->content()->getChildByNameAs<rt::TextField>("text_level");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), "You reached level 2!");
    EXPECT_EQ(popup->content()->getChildByNameAs<rt::TextField>("rew2_text")->text(), "500 Coins");

    rt::Renderer renderer(stage);
    const std::string out = std::string(BINGO_TEST_OUTPUT_DIR) + "/level-up-popup.png";
    std::filesystem::create_directories(BINGO_TEST_OUTPUT_DIR);
    std::string error;
    // The drawing must come before the click below, while the popup is still whole on the stage.
    EXPECT_TRUE(rt::writePng(renderer.render(), out, &error)) << error;

    click(popup->content()->getChildByName("skipBtn"));
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].what, "reachLevel");
    EXPECT_EQ(posts[0].args["explicit"], false);
    EXPECT_TRUE(placements.empty()) << "the web asks for no placement";
    EXPECT_EQ(closedCalls, 0) << "the fly-in plays first";
    // The callback comes from the end of the animation, so the loop has to turn; the limit keeps a
    // popup that does not close from hanging the test.
    loop.runUntil([&] { return closedCalls > 0; }, 10000);
    EXPECT_EQ(closedCalls, 1);
    EXPECT_TRUE(popup->closed());
    EXPECT_EQ(powerUps->count("single_cover"), 2) << "nothing is granted twice";
}

// The owner's callback may set the extra close function (the tutorial's
// summary step does, as the popup closes): it runs after the owner's, once.
TEST_F(PopupWorld, LevelUpRunsAnExtraCloseSetByItsOwnersCallbackAfterItOnce) {
    // The mobile build closes inside the click, so the order can be read right after it without
    // running the loop.
    setBuild(true, false);
    reachLevel(5);
    std::vector<std::string> order;
    // The callback needs the popup, which does not exist until openPopup returns, so it looks
    // through a shared slot filled in afterwards. The slot holds a weak pointer, since a strong
    // one would let the popup own itself through its callback.
    auto self = std::make_shared<std::weak_ptr<eco::LevelUp>>();
    auto popup = eco::openPopup<eco::LevelUp>(false, [&order, self] {
        order.push_back("owner");
        // The function is set in the middle of the close. A popup that read closeCallBack before
        // calling its owner would miss it.
        if (auto p = self->lock()) p->closeCallBack = [&order] { order.push_back("extra"); };
    });
    *self = popup;
    click(popup->content()->getChildByName("skipBtn"));
    EXPECT_EQ(order, (std::vector<std::string>{"owner", "extra"}));
    // Level 5 unlocks a room, so the close has asked for a placement; its completion comes back to
    // the popup as a second close.
    if (placementDone) placementDone();
    placementDone = nullptr;
    EXPECT_EQ(order, (std::vector<std::string>{"owner", "extra"})) << "a second close runs neither again";
}

TEST_F(PopupWorld, LevelUpRoomOnAPhoneAsksForTheRoomsPlacementAndClosesOnce) {
    struct Case {
        int level;
        bool amazon;
        std::vector<std::string> placements;
    };
    // Level 3 unlocks room 3, which has its own placement, and level 5 unlocks room 10, which uses
    // the general one. The Amazon build asks for none even at level 3.
    for (const Case& c : std::vector<Case>{{3, false, {"roomunlock_jade"}}, {5, false, {"level_up"}}, {3, true, {}}}) {
        SCOPED_TRACE(c.level);
        setBuild(true, c.amazon);
        placements.clear();
        coinsSent.clear();
        reachLevel(c.level);
        int closedCalls = 0;
        auto popup = eco::openPopup<eco::LevelUp>(false, [&] { ++closedCalls; });
        EXPECT_EQ(popup->layout(), "unlockRoom");
        // Unlocking a room is the sole reward of these levels, so no coins may be sent.
        EXPECT_TRUE(coinsSent.empty());
        click(popup->content()->getChildByName("skipBtn"));
        EXPECT_EQ(placements, c.placements);
        EXPECT_EQ(closedCalls, 1) << "a phone closes at once, with no fly-in";
        // The Amazon case asks for no placement and so leaves no completion to run. Emptying the
        // slot afterwards keeps one case's completion out of the next.
        if (placementDone) placementDone();
        placementDone = nullptr;
        EXPECT_EQ(closedCalls, 1) << "the placement's completion only ends the registry entry again";
    }
}

TEST_F(PopupWorld, UnlockAchievementPagesOnlyFirstTimeItems) {
    EXPECT_EQ(eco::UnlockAchievement::counterText("Jade Room", 5, 12), "Jade Room items found 5/12");
    EXPECT_EQ(eco::UnlockAchievement::counterText("Victorian Fashion Room", 1, 9), "Victorian Fashion 1/9");
    EXPECT_EQ(eco::UnlockAchievement::counterText("", 0, 0), " items found 0/0");
    // Just the first blank turns into an underscore, so "Jade Room One" keeps its second one; the
    // reports expect exactly this form.
    EXPECT_EQ(eco::UnlockAchievement::roomField("Jade Room One"), "Jade_Room One_ach");
    EXPECT_EQ(eco::firstBlankToUnderscore("Red Silk Hat"), "Red_Silk Hat");

    items.items = {{"a", "Hat", 3, "common", "a.png"}, {"b", "Old Boot", 3, "", "b.png"}, {"c", "Cape", 3, "", "c.png"}};
    // Counts of 1, 2 and 1 leave "a" and "c" as pages; "b" is owned twice and therefore not new.
    items.counts = {{"a", 1}, {"b", 2}, {"c", 1}};
    int closedCalls = 0;
    auto popup = eco::openPopup<eco::UnlockAchievement>(items.items, [&] { ++closedCalls; });
    EXPECT_TRUE(popup->listed());
    ASSERT_TRUE(popup->shown());
    EXPECT_EQ(popup->shown()->key, "a");
    EXPECT_EQ(popup->content()->getChildByNameAs<rt::TextField>("text")->text(), "You found Hat!");
    // The counter counts the kinds owned, not the copies: the counts add up to 4, yet the line
    // says 3 of the room's 3 items.
    EXPECT_EQ(popup->content()->getChildByNameAs<rt::TextField>("counter_txt")->text(), "Jade Room items found 3/3");
    click(popup->content()->getChildByName("closeBtn"));
    // Closing the first page does not close the popup: it moves on to "c", passing over "b", and
    // the callback is still waiting.
    EXPECT_EQ(popup->shown()->key, "c");
    EXPECT_EQ(popup->content()->getChildByNameAs<rt::TextField>("text")->text(), "You unlocked Cape!");
    EXPECT_EQ(closedCalls, 0);
    click(popup->content()->getChildByName("continueBtn"));
    EXPECT_EQ(closedCalls, 1);
    // The sound is played once for each page shown.
    EXPECT_EQ(sounds, (std::vector<std::string>{"item_unlocked", "item_unlocked"}));
    EXPECT_EQ(tracked.back().args["subtype2"], "Jade_Room_ach");
}

TEST_F(PopupWorld, PopupThatClosedWhileBeingBuiltIsNeverListed) {
    items.items = {{"a", "Hat", 3, "", ""}};
    // An item owned twice is not new, so no page is left and the popup closes before openPopup
    // gets to list it. Listing it after that would leave a dead entry behind, which the count of 0
    // rules out.
    items.counts = {{"a", 2}};
    int closedCalls = 0;
    auto popup = eco::openPopup<eco::UnlockAchievement>(items.items, [&] { ++closedCalls; });
    EXPECT_EQ(closedCalls, 1);
    EXPECT_TRUE(popup->closed());
    EXPECT_FALSE(popup->listed());
    EXPECT_EQ(popupCount(), 0u);

    // A mystery room's completion runs its closing steps inside its creation.
    items.completed = {"330_mystery"};
    roomId = 330;
    int completeCalls = 0;
    auto complete = eco::openPopup<eco::CollectionComplete>([&] { ++completeCalls; });
    EXPECT_EQ(completeCalls, 1);
    EXPECT_FALSE(complete->listed());
    EXPECT_EQ(popupCount(), 0u);
}

TEST_F(PopupWorld, CollectionCompleteAcknowledgesAndWaitsForTheTicketsSave) {
    // The room is the number before the underscore. An entry that does not begin with a number
    // gives 0, which the title below treats as the special collection.
    EXPECT_EQ(eco::CollectionComplete::roomOfEntry("5_1"), 5);
    EXPECT_EQ(eco::CollectionComplete::roomOfEntry(""), 0);
    EXPECT_EQ(eco::CollectionComplete::roomOfEntry("x_1"), 0);
    EXPECT_EQ(eco::CollectionComplete::title(0, ""), "Special Collection");
    // The title drops the word "Room" from the room's name before adding "Collection".
    EXPECT_EQ(eco::CollectionComplete::title(3, "Jade Room"), "Jade Collection");
}

// The reward's key depends on the card, so addItemReward changes what itemReward returns next:
// "megacard_3" before it, "megacard_4" after.
class FakeMegaCard : public eco::MegaCardProgress {
public:
    std::optional<std::string> itemReward() override { return "megacard_" + std::to_string(card); }
    int lastMegaCard() override { return card; }
    bool complete() override { return true; }
    void addItemReward() override { ++card; }
    int card = 3;
};

TEST_F(PopupWorld, MegacardCompleteGrantsTheCardsRewardAndMovesOn) {
    FakeMegaCard mega;
    // The popup class keeps a plain pointer to this local, so it must be set back to null before
    // the test returns.
    eco::MegacardComplete::setMegaCard(&mega);
    items.items = {{"megacard_3", "Mega Crown", 300, "", "m3.png"}};
    int closedCalls = 0;
    auto popup = eco::openPopup<eco::MegacardComplete>(false, [&] { ++closedCalls; });
    // The popup goes on showing card 3 although the progress has moved to 4 by now, so the number
    // and the reward have to be read before moving on.
    EXPECT_EQ(popup->cardNumber(), 3);
    EXPECT_EQ(popup->content()->getChildByNameAs<rt::TextField>("number_txt")->text(), "3");
    EXPECT_EQ(items.count("megacard_3"), 1);
    EXPECT_EQ(mega.card, 4);
    EXPECT_EQ(popup->content()->getChildByNameAs<rt::TextField>("descTxt")->text(), "Complete the Mega Card to win Mega Crown");
    // The completion is queued after the popup has opened, because it is the close that looks for
    // one and opens the collection-complete popup.
    items.completed = {"300_1"};
    click(popup->content()->getChildByName("shareBtn"));
    EXPECT_EQ(closedCalls, 1);
    EXPECT_TRUE(items.completed.empty()) << "the collection-complete popup acknowledged the completion";
    eco::MegacardComplete::setMegaCard(nullptr);
}

} // namespace

namespace {

// Adds the tickets that completed collections give: room 3 has 20 at once and 2 daily, room 10 has
// 4 daily and none at once, and room 200 has 5 at once. The 30 passed along is what the special
// collection gives.
struct CollectionCase : PopupWorld {
    void SetUp() override {
        PopupWorld::SetUp();
        roomsDoc = rt::XmlDocument::parseOrThrow(
            "<rooms><room id=\"3\"><rewards ticketsCollections=\"20\" dailyTicketsCollections=\"2\"/></room>"
            "<room id=\"10\"><rewards ticketsCollections=\"0\" dailyTicketsCollections=\"4\"/></room>"
            "<room id=\"200\"><rewards ticketsCollections=\"5\"/></room></rooms>");
        tickets->setCollectionSources(roomsDoc->root(), 30, nullptr);
        // Clears any save left over from the set-up, so that the ones pending in a test come from
        // its popup.
        playerSave.succeed();
    }
    std::string field(const std::shared_ptr<eco::CollectionComplete>& popup, const char* name) {
        auto text = popup->content()->getChildByNameAs<rt::TextField>(name);
        // A missing field gives a readable text that fails the comparison, where using the null
        // pointer would crash the run.
        return text ? text->text() : "<none>";
    }
    rt::XmlDocumentPtr roomsDoc;
};

TEST_F(CollectionCase, CreditsTheFrontCompletionAndClosesOnlyOnceTheTicketsAreSaved) {
    setBuild(true);
    items.completed = {"3_a", "10_b"};
    const auto before = tickets->tickets();
    int closedCalls = 0;
    auto popup = eco::openPopup<eco::CollectionComplete>([&] { ++closedCalls; });
    EXPECT_EQ(popup->roomId(), 3);
    EXPECT_EQ(items.completed, std::vector<std::string>{"10_b"}) << "only the front completion is acknowledged";
    EXPECT_EQ(tickets->tickets(), before + 20);
    EXPECT_EQ(field(popup, "text_room"), "Jade Collection");
    EXPECT_EQ(field(popup, "text_number"), "20");
    EXPECT_EQ(field(popup, "text_extra"), "extra tickets");
    EXPECT_FALSE(popup->confirmed());
    // The share button posts at once, but the close it starts is held back, as the tickets' save
    // has not been answered.
    click(popup->content()->getChildByName("shareBtn"));
    EXPECT_EQ(closedCalls, 0) << "the tickets' save is not confirmed yet";
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].what, "masteredRoom");
    EXPECT_EQ(posts[0].args["explicit"], false);
    // A second button is clicked while the close is still waiting. The single callback after the
    // save shows that two requests to close do not add up.
    click(popup->content()->getChildByName("closeBtn"));
    playerSave.succeed();
    EXPECT_TRUE(popup->confirmed());
    EXPECT_EQ(closedCalls, 1);
    EXPECT_EQ(tracedCount("ticket_credit"), 1);
}

TEST_F(CollectionCase, RoomsWithoutTicketsTheSpecialsAndTheTutorial) {
    struct Case {
        // The room shown and the room shared are separate fields, because the tutorial shows room
        // 200 while its post names the room really completed.
        const char* name;
        std::vector<std::string> completed;
        bool tutorial;
        int room, shareRoom;
        std::int64_t credited;
        const char *title, *number, *extra;
    };
    // Room 10 gives nothing at once, so its daily 4 is shown with a plus sign and 0 is credited.
    // An empty list means the specials with 30. In the tutorial the entry "3_x" is shown and
    // credited as room 200's 5 tickets.
    const std::vector<Case> cases = {
        {"daily tickets only", {"10_x"}, false, 10, 10, 0, "Lagoon Collection", "+4", "daily extra tickets"},
        {"empty list: the specials", {}, false, 0, 0, 30, "Special Collection", "30", "extra tickets"},
        {"tutorial shows room 200", {"3_x"}, true, 200, 3, 5, "", "5", "extra tickets"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        items.completed = c.completed;
        tutorial = c.tutorial;
        posts.clear();
        const auto before = tickets->tickets();
        int closedCalls = 0;
        auto popup = eco::openPopup<eco::CollectionComplete>([&] { ++closedCalls; });
        EXPECT_EQ(popup->roomId(), c.room);
        EXPECT_EQ(popup->shareRoomId(), c.shareRoom);
        EXPECT_EQ(tickets->tickets(), before + c.credited);
        if (*c.title) {
            EXPECT_EQ(field(popup, "text_room"), c.title);
        }
        EXPECT_EQ(field(popup, "text_number"), c.number);
        EXPECT_EQ(field(popup, "text_extra"), c.extra);
        // The save is answered before the click, so the fly-in is the one thing that can still
        // hold the close back.
        playerSave.succeed();
        click(popup->content()->getChildByName("continueBtn"));
        // With no tickets credited there is nothing to fly, and the popup closes within the click
        // even on the web.
        if (c.credited > 0) {
            EXPECT_EQ(closedCalls, 0) << "the web flies the tickets first";
            loop.runUntil([&] { return closedCalls > 0; }, 10000);
        }
        EXPECT_EQ(closedCalls, 1);
        ASSERT_EQ(posts.size(), 1u);
        EXPECT_EQ(posts[0].args["room"], c.shareRoom);
    }
}

TEST_F(CollectionCase, WithoutItsArtItCreditsAndClosesOnceTheTicketsAreSaved) {
    // Without the library the popup cannot be drawn, but the credit and the wait for its save must
    // be the same as with it.
    loads.dispose("ui_extras");
    items.completed = {"3_a"};
    const auto before = tickets->tickets();
    int closedCalls = 0;
    auto popup = eco::openPopup<eco::CollectionComplete>([&] { ++closedCalls; });
    EXPECT_EQ(tickets->tickets(), before + 20);
    EXPECT_EQ(closedCalls, 0) << "the tickets' save is not confirmed yet";
    playerSave.succeed();
    EXPECT_EQ(closedCalls, 1) << "the chain waiting on it goes on";
    EXPECT_EQ(popupCount(), 0u);
}

TEST_F(CollectionCase, WithoutItsOwnCallbackTheSummaryShowsItsNextReward) {
    int shown = 0;
    // The services are copied and put back with one hook replaced. The setBuild call below starts
    // from this copy, so the hook stays in place.
    eco::PopupServices p = eco::PopupKit::i();
    p.showRewards = [&] { ++shown; };
    eco::PopupKit::install(std::move(p));
    setBuild(true);
    // Room 10 credits no tickets at once, so the close has no save to wait for and the hook runs
    // within the click.
    items.completed = {"10_x"};
    auto popup = eco::openPopup<eco::CollectionComplete>();
    click(popup->content()->getChildByName("closeBtn"));
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(popupCount(), 0u);
}

} // namespace

namespace {

TEST_F(PopupWorld, TutorialLevelUpShowsTheTutorialCoinsAndGrantsTheRoomsFirstItem) {
    rooms[200] = room(200, "Tutorial", "tutorial", 1, 70);
    roomId = 200;
    items.items = {{"t1", "Lucky Charm", 200, "", "t1.png"}, {"t2", "Other", 200, "", "t2.png"}};
    // The tutorial's overlay is already in the popup layer.
    auto overlay = rt::make<rt::Sprite>();
    // The overlay is added before the popup opens, so a popup simply added on top would cover it.
    manager->popupContainer->addChild(overlay);
    reachLevel(2);
    auto popup = eco::openPopup<eco::LevelUp>(false, [] {});
    EXPECT_EQ(popup->layout(), "levelUpTwo");
    EXPECT_EQ(powerUps->count("single_cover"), 2) << "the level's rewards are granted all the same";
    EXPECT_EQ(items.added, std::vector<std::string>{"t1"});
    // The level's own first reward is the 2 daubs, so this line shows that the tutorial puts its
    // coins and the item in place of the level's list.
    EXPECT_EQ(popup->content()->getChildByNameAs<rt::TextField>("rew1_text")->text(), "500 Coins");
    EXPECT_EQ(popup->content()->getChildByNameAs<rt::TextField>("rew2_text")->text(), "Lucky Charm achievement");
    EXPECT_FALSE(popup->content()->getChildByName("reward2")->visible());
    // The last child is drawn on top, so the overlay has to be at the highest index after the
    // popup has been added.
    EXPECT_EQ(manager->popupContainer->getChildAt(manager->popupContainer->numChildren() - 1), overlay)
        << "the tutorial's overlay stays on top";
}

TEST_F(PopupWorld, MysteryCluesAreSharedOnlyWhenConnected) {
    rooms[330] = room(330, "Mystery Manor", "classic", 1, 70);
    roomId = 330;
    // Both passes open the same clue, so the connection alone decides whether closing the popup
    // posts it.
    for (bool online : {false, true}) {
        SCOPED_TRACE(online);
        connected = online;
        posts.clear();
        items.items = {{"clue1", "Old Key", 330, "", "k.png"}};
        items.counts = {{"clue1", 1}};
        int closedCalls = 0;
        auto popup = eco::openPopup<eco::UnlockAchievement>(items.items, [&] { ++closedCalls; });
        EXPECT_EQ(popup->content()->getChildByNameAs<rt::TextField>("text")->text(), "You found a clue: Old Key!");
        ASSERT_NE(popup->content()->getChildByName("description_text"), nullptr);
        click(popup->content()->getChildByName("closeBtn"));
        EXPECT_EQ(closedCalls, 1);
        if (online) {
            ASSERT_EQ(posts.size(), 1u);
            EXPECT_EQ(posts[0].what, "discoverClue");
            // The clue's name is sent with its first blank as an underscore, and the post is
            // marked explicit, unlike those of a level-up or a completed collection.
            EXPECT_EQ(posts[0].args["clue"], "Old_Key");
            EXPECT_EQ(posts[0].args["explicit"], true);
        } else {
            EXPECT_TRUE(posts.empty());
        }
    }
}

TEST_F(PopupWorld, MissingArtStillCreditsAndLetsTheChainGoOn) {
    loads.dispose("ui_extras");
    reachLevel(2);
    int levelCalls = 0, giftCalls = 0;
    auto level = eco::openPopup<eco::LevelUp>(false, [&] { ++levelCalls; });
    // The callback has already run when openPopup returns, for there is nothing to click; whatever
    // waits on the popup would otherwise stop here.
    EXPECT_EQ(levelCalls, 1);
    EXPECT_FALSE(level->listed());
    EXPECT_EQ(powerUps->count("single_cover"), 2);
    auto table = rt::XmlDocument::parseOrThrow("<giftBox><reward id=\"tickets\" chances=\"1\"/></giftBox>");
    eco::GiftScreen::setTable(table->root(), [](std::vector<std::string>&) {});
    const auto before = tickets->tickets();
    auto gift = eco::openPopup<eco::GiftScreen>(1, [&] { ++giftCalls; });
    EXPECT_EQ(giftCalls, 1);
    // The one box holds tickets, and room 3's last row makes that 2.
    EXPECT_EQ(tickets->tickets(), before + 2);
    EXPECT_EQ(notices, (std::vector<std::string>{"Error loading LevelUp", "Error loading Gift popup"}));
    EXPECT_EQ(popupCount(), 0u);
    eco::GiftScreen::setTable({});
}

} // namespace

namespace {

// Pictures of each popup for a person to look at (in its case folder under test-output/).
TEST_F(PopupWorld, EveryPopupDrawsItsArt) {
    std::filesystem::create_directories(BINGO_TEST_OUTPUT_DIR);
    // Removing the popups after each picture keeps one from showing up in the next.
    auto snap = [&](const std::string& name) {
        rt::Renderer renderer(stage);
        std::string error;
        EXPECT_TRUE(rt::writePng(renderer.render(), std::string(BINGO_TEST_OUTPUT_DIR) + "/" + name + ".png", &error))
            << error;
        manager->removeAllPopupScreens();
    };
    reachLevel(3);
    eco::openPopup<eco::LevelUp>(false, [] {});
    snap("level-up-room");
    auto table = rt::XmlDocument::parseOrThrow(
        "<giftBox><reward id=\"tickets\" chances=\"2\"/><reward id=\"coins\" chances=\"2\"/><reward id=\"powerup\" chances=\"1\"/></giftBox>");
    // Chances of 2, 2 and 1 make a pool of five entries with the power-up last. Swapping the ends
    // brings it to the front; a table with fewer chances would put index 4 out of range.
    eco::GiftScreen::setTable(table->root(), [](std::vector<std::string>& pool) { std::swap(pool[0], pool[4]); });
    eco::openPopup<eco::GiftScreen>(5, [] {}, false, false, std::vector<std::string>{"double_xp"});
    // Lets four seconds of the animation pass, so the picture is not taken at its first frame.
    loop.advanceMs(4000);
    snap("gift-screen");
    eco::GiftScreen::setTable({});
    items.items = {{"a", "Jade Hat", 3, "common", "a.png"}, {"b", "Jade Boot", 3, "", "b.png"}};
    // The second item has no count and reads as 0, so it gets no page but still belongs to the
    // room's total.
    items.counts = {{"a", 1}};
    eco::openPopup<eco::UnlockAchievement>(items.items, [] {});
    snap("unlock-achievement");
    items.completed = {"3_x"};
    eco::openPopup<eco::CollectionComplete>([] {});
    snap("collection-complete");
    FakeMegaCard mega;
    eco::MegacardComplete::setMegaCard(&mega);
    items.items = {{"megacard_3", "Mega Crown", 300, "", "m3.png"}};
    eco::openPopup<eco::MegacardComplete>(false, [] {});
    snap("megacard-complete");
    eco::MegacardComplete::setMegaCard(nullptr);
}

} // namespace
