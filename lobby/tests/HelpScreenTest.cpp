// The help screen over the game's own "help" library: which pages each host
// keeps, the page buttons, the credits page's version, the device's player
// id and privacy button, the developer-only test notifications, and the
// library's load at the first opening only, and the pictures that show
// what each page tells.
#include <gtest/gtest.h>

#include <set>

#include "LobbyWorld.h"
#include "lobby/HelpScreen.h"
#include "runtime/display/Event.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/TextField.h"

namespace {

using lobby::HelpPageRules;

// Turns plain sets and maps into the callbacks a page rule needs. The lambdas capture copies, so
// the rules may outlive the arguments they were built from.
HelpPageRules rules(bool web, std::set<int> disabled, std::map<int, int> active, bool noPrices = false) {
    HelpPageRules r;
    r.web = web;
    r.disabledInDocument = [disabled](std::int32_t id) { return disabled.count(id) > 0; };
    // A room missing from the map gives no value, which is kept apart from a room listed with 0 or
    // a negative number.
    r.downloadableActive = [active](std::int32_t id) -> std::optional<int> {
        const auto it = active.find(id);
        return it == active.end() ? std::nullopt : std::optional<int>(it->second);
    };
    r.allNoPriceCollections = [noPrices] { return noPrices; };
    return r;
}

TEST(HelpPages, EachHostKeepsThePagesOfTheRoomsItCanReach) {
    const std::vector<std::string> labels = {"Basics", "checkRoom_13", "checkRoom_15", "checkRoom_x", "collectionsEarning",
                                             "Credits"};
    struct Case {
        const char* what;
        HelpPageRules rules;
        std::vector<std::string> kept;
    };
    // A room page stays when its number is listed as active with 1 and, on the web only, is not
    // disabled in the document. The last case drops 13 (value 0) and 15 (value -1), and its flag
    // for no priced collections also removes the earning page. The label checkRoom_x, which
    // carries no number, is dropped in all four cases.
    const std::vector<Case> cases = {
        {"web: 13 disabled and not downloadable, 15 active", rules(true, {13}, {{15, 1}}),
         {"Basics", "checkRoom_15", "collectionsEarning", "Credits"}},
        {"device: the document's switch does not count", rules(false, {13, 15}, {{13, 1}, {15, 1}}),
         {"Basics", "checkRoom_13", "checkRoom_15", "collectionsEarning", "Credits"}},
        {"web: disabled in the document though active", rules(true, {15}, {{13, 1}, {15, 1}}),
         {"Basics", "checkRoom_13", "collectionsEarning", "Credits"}},
        {"inactive rooms and no priced collection", rules(false, {}, {{13, 0}, {15, -1}}, true), {"Basics", "Credits"}},
    };
    for (const auto& c : cases) EXPECT_EQ(lobby::keptHelpPages(labels, c.rules), c.kept) << c.what;
}

// Opens the help screen over fake services that count and record calls in the fixture's fields.
// The callbacks hold the fixture itself, so a flag changed between two openings is seen by the
// second.
class HelpScreenTest : public lobbytest::LobbyWorld {
protected:
    void SetUp() override {
        LobbyWorld::SetUp();
        loadDataLibrary("help", "content/help/library.xml");
    }

    std::shared_ptr<lobby::HelpServices> services(bool mobile) {
        auto s = std::make_shared<lobby::HelpServices>();
        s->mobile = mobile;
        // All three room pages are active and none is disabled, so both hosts keep them and the
        // tests can rely on a fixed page list.
        s->rules = rules(!mobile, {}, {{13, 1}, {15, 1}, {19, 1}});
        s->showLoading = [this] { ++loadingShown; };
        s->hideLoading = [this] { ++loadingHidden; };
        s->libraryRequested = [this] { return requested; };
        // Answers before it returns, so a test can look for the popup right after opening. The
        // request is marked as made even when the load then fails. The data itself comes from the
        // fixture's setup, not from here.
        s->loadLibrary = [this](std::function<void()> loaded, std::function<void(const std::string&)> failed) {
            ++loads;
            requested = true;
            if (loadFails) failed("404");
            else loaded();
        };
        s->playerId = [] { return std::string("mb1a2b"); };
        s->version = [] { return std::string("3.4"); };
        s->privacyUrl = [] { return std::string("https://example.org/privacy"); };
        s->openUrl = [this](const std::string& url) { opened.push_back(url); };
        s->testNotifications = [this] { return cheat; };
        // A fixed clock makes the notification times exact.
        s->nowMs = [] { return 1000.0; };
        s->sendNotification = [this](double at, const std::string& text) { notifications.emplace_back(at, text); };
        s->blackoutDaysLeft = [] { return 3; };
        s->blackoutName = [] { return std::string("Beach Room"); };
        return s;
    }

    // Finds the popup by its type and gives null when there is no popup list or no help screen in
    // it.
    std::shared_ptr<lobby::HelpScreen> help() const {
        const auto& list = manager->popupScreens();
        if (!list) return nullptr;
        for (const auto& popup : *list)
            if (auto h = std::dynamic_pointer_cast<lobby::HelpScreen>(popup)) return h;
        return nullptr;
    }
    // A part that is absent counts as not visible, so a false result does not prove the art has
    // the part. The help screen must be open, because the result of the search is used without a
    // check.
    bool visible(const char* name) const {
        auto part = help()->content()->getChildByName(name);
        return part && part->visible();
    }

    // The library counts as already requested by default, so only tests that clear this flag reach
    // the loader.
    bool requested = true, loadFails = false, cheat = false;
    int loadingShown = 0, loadingHidden = 0, loads = 0;
    std::vector<std::string> opened;
    std::vector<std::pair<double, std::string>> notifications;
};

TEST_F(HelpScreenTest, WebPagesTurnFromTheFirstToTheCreditsWithTheirVersion) {
    lobby::HelpScreen::open(services(false));
    auto screen = help();
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->pages(), (std::vector<std::string>{"Basics", "PowerUps", "checkRoom_13", "checkRoom_15",
                                                         "checkRoom_19", "11", "collectionsEarning", "Credits"}));
    EXPECT_FALSE(visible("backBtn"));
    EXPECT_TRUE(visible("nextBtn"));
    EXPECT_FALSE(visible("privacyBtn"));
    screen->back(); // nothing before the first page
    EXPECT_EQ(screen->page(), 0);
    // Ten turns over eight pages: the page stops at index 7 and the extra three turns change
    // nothing.
    for (int i = 0; i < 10; ++i) screen->next();
    EXPECT_EQ(screen->page(), 7);
    EXPECT_TRUE(visible("backBtn"));
    EXPECT_FALSE(visible("nextBtn"));
    auto credits = screen->content()->getChildByNameAs<rt::DisplayObjectContainer>("text_credits");
    ASSERT_TRUE(credits);
    auto holder = credits->getChildByNameAs<rt::DisplayObjectContainer>("creditsText");
    ASSERT_TRUE(holder);
    EXPECT_EQ(holder->getChildByNameAs<rt::TextField>("versionTxt")->text(), "3.4");
    // The indicator goes up and comes down once even though the library was already there and no
    // load was made.
    EXPECT_EQ(loadingShown, 1);
    EXPECT_EQ(loadingHidden, 1);
    EXPECT_EQ(loads, 0);
}

// The art carries the device's privacy button and player id on every page:
// the web shows neither on any page, however the player turns them.
TEST_F(HelpScreenTest, WebShowsNoPrivacyButtonNorPlayerIdOnAnyPage) {
    lobby::HelpScreen::open(services(false));
    auto screen = help();
    ASSERT_TRUE(screen);
    // With eight pages this is 7: seven turns forward reach the credits and seven back return to
    // page 0. The parts are checked after each turn, so the first page is covered by the last turn
    // back.
    const int last = static_cast<int>(screen->pages().size()) - 1;
    std::vector<int> turns;
    for (int i = 0; i < last; ++i) turns.push_back(+1);
    for (int i = 0; i < last; ++i) turns.push_back(-1);
    for (const int turn : turns) {
        if (turn > 0) screen->next();
        else screen->back();
        for (const char* part : {"privacyBtn", "text_playerId", "playerLabel"})
            EXPECT_FALSE(visible(part)) << part << " on page " << screen->page();
    }
    EXPECT_EQ(screen->page(), 0);
}

TEST_F(HelpScreenTest, DeviceShowsThePlayerIdAndThePrivacyButtonOnTheFirstPageOnly) {
    lobby::HelpScreen::open(services(true));
    auto screen = help();
    ASSERT_TRUE(screen);
    EXPECT_TRUE(visible("privacyBtn"));
    EXPECT_EQ(screen->content()->getChildByNameAs<rt::TextField>("text_playerId")->text(), "mb1a2b");
    screen->next();
    EXPECT_FALSE(visible("privacyBtn"));
    // Back on the first page the button shows again and still answers.
    screen->back();
    ASSERT_TRUE(visible("privacyBtn"));
    rt::MouseEvent click(rt::MouseEvent::CLICK);
    screen->content()->getChildByName("privacyBtn")->dispatchEvent(click);
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/privacy"}));
}

TEST_F(HelpScreenTest, TheLibraryLoadsAtTheFirstOpeningOnly) {
    requested = false;
    lobby::HelpScreen::open(services(false));
    ASSERT_TRUE(help());
    // With the first popup gone, the search below can only find the one from the second opening.
    manager->removeAllPopupScreens();
    lobby::HelpScreen::open(services(false));
    EXPECT_TRUE(help());
    EXPECT_EQ(loads, 1);
}

TEST_F(HelpScreenTest, ALibraryThatFailsShowsNothingAndTakesTheIndicatorDown) {
    requested = false;
    // The fake calls the failure callback inside the opening, so the missing popup and the hidden
    // indicator can be checked at once.
    loadFails = true;
    lobby::HelpScreen::open(services(false));
    EXPECT_FALSE(help());
    EXPECT_EQ(loadingHidden, 1);
}

TEST_F(HelpScreenTest, TestNotificationsOnlyWhenTheDeveloperSwitchIsOn) {
    lobby::HelpScreen::open(services(true));
    EXPECT_TRUE(notifications.empty());
    // The first opening, with the switch off, sent nothing. It is closed so that the second starts
    // a new screen that reads the switch again.
    manager->removeAllPopupScreens();
    cheat = true;
    lobby::HelpScreen::open(services(true));
    ASSERT_EQ(notifications.size(), 3u);
    // The clock stands at 1000, so the first is due 60000 ms later and the last 180000 ms later.
    // The text takes its 3 days and the room's name from the services.
    EXPECT_EQ(notifications[0].first, 61000);
    EXPECT_EQ(notifications[2].first, 181000);
    EXPECT_EQ(notifications[2].second, "Hurry up! Just 3 days left to play the Beach Room!");
}

// A page's picture shows what its text tells, not a plain coloured square:
// the part the page speaks of, drawn in colours of its own, beside the text
// and unlike any other page's picture.
TEST_F(HelpScreenTest, EachPagesPictureShowsWhatItsTextTells) {
    // Maps each page label to the name of the child its picture must hold. A new page needs an
    // entry here, or the test stops at that page.
    const std::map<std::string, const char*> subject = {
        {"Basics", "card"},          {"PowerUps", "powerUp"},     {"checkRoom_13", "patternCard"},
        {"checkRoom_15", "caterpillar"}, {"checkRoom_19", "panda"}, {"11", "pet"},
        {"collectionsEarning", "starSquare"}, {"Credits", "ball0"}};
    lobby::HelpScreen::open(services(false));
    auto screen = help();
    ASSERT_TRUE(screen);
    std::set<std::string> looks;
    // The index and the screen move together: the page is turned in the loop's own step, after the
    // checks. The turn after the last page has no effect.
    for (std::size_t i = 0; i < screen->pages().size(); ++i, screen->next()) {
        const std::string page = screen->pages()[i];
        auto picture = screen->content()->getChildByNameAs<rt::DisplayObjectContainer>("picture");
        ASSERT_TRUE(picture) << page;
        ASSERT_TRUE(subject.count(page)) << page << ": a page with no subject of its own";
        EXPECT_TRUE(picture->getChildByName(subject.at(page))) << page << " shows no " << subject.at(page);
        std::set<std::uint32_t> colours;
        std::string look;
        // Looks at direct children only. Their names in order, joined by commas, form the
        // picture's look, so two pages with the same names in the same order count as the same
        // picture even if their colours differ.
        for (int c = 0; c < picture->numChildren(); ++c) {
            const auto part = picture->getChildAt(c);
            look += part->name() + ",";
            const rt::Graphics* g = nullptr;
            if (const auto* shape = dynamic_cast<const rt::Shape*>(part.get())) g = &shape->graphics();
            else if (const auto* sprite = dynamic_cast<const rt::Sprite*>(part.get())) g = &sprite->graphics();
            // Children that are neither shapes nor sprites, such as text fields, add their name to
            // the look but no colour.
            if (!g) continue;
            for (const auto& p : g->parts()) {
                // The fill is optional and may be of another kind; only solid fills give a colour
                // to count.
                const auto* solid = p.fill ? std::get_if<rt::SolidFill>(&*p.fill) : nullptr;
                if (solid) colours.insert(solid->color);
            }
        }
        EXPECT_GE(colours.size(), 3u) << page << ": a picture of one or two plain fills";
        EXPECT_TRUE(looks.insert(look).second) << page << " draws the same picture as another page";
        // Within the panel, left of the page's words.
        const rt::Rect drawn = picture->getBounds(screen->content().get());
        const auto panel = screen->content()->getChildByName("panel")->getBounds(screen->content().get());
        EXPECT_GE(drawn.x, panel.x) << page;
        EXPECT_LE(drawn.y + drawn.height, panel.y + panel.height) << page;
        for (const char* words : {"pageText", "text_credits"}) {
            auto text = screen->content()->getChildByName(words);
            // A page need not carry both text parts; only those present are measured.
            if (!text) continue;
            EXPECT_LE(drawn.x + drawn.width, text->getBounds(screen->content().get()).x) << page << " over " << words;
        }
    }
    // Each page added one look and has an entry in the map, so equal sizes mean that no entry is
    // left without its page.
    EXPECT_EQ(looks.size(), subject.size());
}

// The basics page shows the card a player plays: five columns under the
// letters B I N G O, five rows, a free centre, each column's numbers from
// its own fifteen (B 1-15 … O 61-75), and all of it on the picture.
TEST_F(HelpScreenTest, TheBasicsCardIsFiveByFiveWithAFreeCentre) {
    lobby::HelpScreen::open(services(false));
    auto screen = help();
    ASSERT_TRUE(screen);
    ASSERT_EQ(screen->pages().front(), "Basics");
    auto picture = screen->content()->getChildByNameAs<rt::DisplayObjectContainer>("picture");
    ASSERT_TRUE(picture);
    const auto* space = picture.get();
    const rt::Rect backdrop = picture->getChildByName("backdrop")->getBounds(space);
    const rt::Rect card = picture->getChildByName("card")->getBounds(space);
    EXPECT_LE(card.y + card.height, backdrop.y + backdrop.height) << "the card runs off the picture";
    std::set<int> seen;
    // Cells are named by row and column from 0, so the centre is number2_2, the one name that must
    // not exist.
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 5; ++c) {
            const std::string name = "number" + std::to_string(r) + "_" + std::to_string(c);
            auto cell = picture->getChildByName(name);
            if (r == 2 && c == 2) {
                EXPECT_FALSE(cell) << "the centre is free, not a number";
                continue;
            }
            ASSERT_TRUE(cell) << name << " missing: the card is not five by five";
            const auto* field = dynamic_cast<const rt::TextField*>(cell.get());
            ASSERT_TRUE(field) << name;
            const int n = std::stoi(field->text());
            // Column 0 allows 1 to 15, column 2 allows 31 to 45 and column 4 allows 61 to 75.
            EXPECT_GE(n, 1 + 15 * c) << name;
            EXPECT_LE(n, 15 + 15 * c) << name;
            // The set spans the whole card, and a failed insert means the number was already used.
            EXPECT_TRUE(seen.insert(n).second) << name << " repeats " << n;
            const rt::Rect at = cell->getBounds(space);
            EXPECT_GE(at.y, card.y) << name;
            EXPECT_LE(at.y + at.height, card.y + card.height) << name << " lies below the card";
        }
    EXPECT_TRUE(picture->getChildByName("freeCentre")) << "no free centre drawn";
    // This would be the first cell of a sixth row, which the loop above never looks at.
    EXPECT_FALSE(picture->getChildByName("number5_0")) << "more than five rows";
}

} // namespace
