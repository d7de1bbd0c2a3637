// The web lobby's news and the operators' announcement over the game's own
// art: which news entry is current and due, what its popup shows and what
// its buttons do, the announcement's frequency rule and each button action.
#include <gtest/gtest.h>

#include "LobbyWorld.h"
#include "lobby/MobilePopup.h"
#include "lobby/WhatsNew.h"
#include "lobby/WhatsNewScreen.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/TextField.h"

namespace {

// Gives milliseconds, as one minute's step of 60000 shows further down. The optional is
// dereferenced unchecked, so pass only dates that dateMs can read; an unreadable one belongs in an
// entry's text, not here.
double at(const char* date) { return *lobby::WhatsNew::dateMs(date); }

// Plays the player's stored news record in memory. The hooks capture this, so a Record has to
// outlive the WhatsNew built on it and must not be moved or copied in between; declare it first.
struct Record {
    std::string list;
    double time = 0;
    bool today = false;  // the stored time lies in the connection's day
    // Counts calls to the save hook, not dismissals: one dismissal adds two.
    int saves = 0;
    lobby::WhatsNewRecord hooks() {
        lobby::WhatsNewRecord r;
        r.list = [this] { return list; };
        r.setList = [this](const std::string& l) { list = l; };
        r.time = [this] { return time; };
        r.setTime = [this](double t) { time = t; };
        r.save = [this] { ++saves; };
        // A fixed server clock, so a test can check that a dismissal is stamped with exactly this
        // value.
        r.serverNow = [] { return 1798761600.0; };
        // Ignores the time it is given and answers with the flag, which lets a case choose "today"
        // without working out a date that matches the clock.
        r.isInToday = [this](double) { return today; };
        return r;
    }
};

// Wraps the entries in the root element. Their order in the string is the document order, which
// decides between two current entries. Malformed XML throws and ends the test there.
rt::XmlDocumentPtr document(const std::string& entries) {
    return rt::XmlDocument::parseOrThrow("<newsData>" + entries + "</newsData>");
}

// The extra attributes go after the fixed ones, so they must not repeat id, the dates or img: an
// attribute given twice is not well-formed XML. A test that needs another img builds its entry by
// hand.
std::string newsEntry(const std::string& id, const std::string& from, const std::string& to, const std::string& more = "") {
    return "<news id=\"" + id + "\" publish_date=\"" + from + "\" expiration_date=\"" + to + "\" img=\"pic\" " + more +
           "/>";
}

// The refusals cover the count of numbers (four or six), a letter, an empty place between two
// dashes, a leading space, and values outside the calendar or the clock: month 13, 30 February,
// hour 24, minute 60. 29 February passes in 2028 because that is a leap year.
TEST(WhatsNewDates, OnlyFiveNumbersOfARealMinuteReadAsADate) {
    const struct {
        const char* text;
        bool reads;
    } cases[] = {
        {"2027-1-1-0-0", true},    {"2027-12-31-23-59", true}, {"2028-2-29-12-30", true},
        {"2027-1-1-0", false},     {"2027-1-1-0-0-0", false},  {"", false},
        {"2027-1-x-0-0", false},   {"2027--1-0-0", false},     {"2027-13-1-0-0", false},
        {"2027-2-30-0-0", false},  {"2027-1-1-24-0", false},   {"2027-1-1-0-60", false},
        {" 2027-1-1-0-0", false},
    };
    for (const auto& c : cases) EXPECT_EQ(lobby::WhatsNew::dateMs(c.text).has_value(), c.reads) << c.text;
    EXPECT_EQ(at("2027-1-1-0-1") - at("2027-1-1-0-0"), 60000);
}

TEST(WhatsNewSelection, TheLastCurrentEntryWinsWithBothEndsInclusive) {
    // Noon is the pivot for the table: an entry published at 12-0 or expiring at 12-0 is still
    // current, while one expiring at 11-59 or published at 12-1 is a minute outside and is passed
    // over.
    const double now = at("2027-1-10-12-0");
    const struct {
        const char* name;
        std::string entries;
        // The id expected to win; empty means that no entry is current.
        const char* selected;
    } cases[] = {
        {"later of two current", newsEntry("a", "2027-1-1-0-0", "2027-2-1-0-0") + newsEntry("b", "2027-1-5-0-0", "2027-1-20-0-0"), "b"},
        {"publish at now", newsEntry("a", "2027-1-10-12-0", "2027-2-1-0-0"), "a"},
        {"expiry at now", newsEntry("a", "2027-1-1-0-0", "2027-1-10-12-0"), "a"},
        {"expired", newsEntry("a", "2027-1-1-0-0", "2027-1-10-11-59"), ""},
        {"not yet", newsEntry("a", "2027-1-10-12-1", "2027-2-1-0-0"), ""},
        {"publish after expiry", newsEntry("a", "2027-2-1-0-0", "2027-1-1-0-0"), ""},
        // An unreadable date takes part in no rejection.
        {"unreadable publish date", newsEntry("a", "2027-1-1", "2027-2-1-0-0"), "a"},
        {"unreadable expiry date", newsEntry("a", "2027-1-1-0-0", "soon"), "a"},
        {"unreadable publish, expired", newsEntry("a", "x", "2027-1-10-11-59"), ""},
        {"unreadable expiry, not yet", newsEntry("a", "2027-1-10-12-1", "y"), ""},
        {"a later unreadable one wins", newsEntry("a", "2027-1-1-0-0", "2027-2-1-0-0") + newsEntry("b", "x", "y"), "b"},
    };
    for (const auto& c : cases) {
        Record record;
        // A new object for each case, because init selects only once in an object's life.
        lobby::WhatsNew news(record.hooks());
        news.init(document(c.entries), now);
        EXPECT_EQ(news.id(), c.selected) << c.name;
        // The flag has to agree with the id: an empty id and a true selected() would let a popup
        // open with nothing to show.
        EXPECT_EQ(news.selected(), std::string(c.selected) != "") << c.name;
    }
}

TEST(WhatsNewSelection, WithoutADocumentEveryGetterIsEmptyAndInitRunsOnce) {
    Record record;
    lobby::WhatsNew news(record.hooks());
    // A null document still uses up the one selection. That is why the second init below changes
    // nothing, although its entry would be current at that time.
    news.init(nullptr, at("2027-1-10-12-0"));
    EXPECT_FALSE(news.selected());
    EXPECT_EQ(news.id(), "");
    EXPECT_EQ(news.image(), "");
    EXPECT_EQ(news.idRoom(), 0);
    // The selection is made once a run.
    news.init(document(newsEntry("a", "2027-1-1-0-0", "2027-2-1-0-0")), at("2027-1-10-12-0"));
    EXPECT_FALSE(news.selected());
}

// Today's flag counts only for an entry whose id is already in the list: with list "a" it holds
// entry a back, with list "b" it does not. The once flag makes any earlier dismissal final, and
// showAlways overrides both the list and the day. Ids are compared whole between the commas, so
// "ab" is no record of "a".
TEST(WhatsNewFrequency, DueByItsFlagsTheRecordAndTodaysDismissals) {
    const struct {
        const char* name;
        const char* flags;
        const char* list;
        double time;
        bool today;
        bool due;
    } cases[] = {
        {"never dismissed", "", "", 0, false, true},
        {"dismissed yesterday, nothing today", "", "a", 100, false, true},
        {"dismissed, another today", "", "a", 100, true, false},
        {"never dismissed, another today", "", "b", 100, true, true},
        {"once, dismissed earlier", "once=\"true\"", "b,a", 100, false, false},
        {"once, never dismissed", "once=\"true\"", "b", 100, true, true},
        {"always, dismissed today", "showAlways=\"true\"", "a", 100, true, true},
        {"an id that only starts the same", "", "ab", 100, true, true},
    };
    for (const auto& c : cases) {
        Record record;
        record.list = c.list;
        record.time = c.time;
        record.today = c.today;
        lobby::WhatsNew news(record.hooks());
        // The entry is current in every case, so enabled() can differ only through the flags and
        // the record.
        news.init(document(newsEntry("a", "2027-1-1-0-0", "2027-2-1-0-0", c.flags)), at("2027-1-10-0-0"));
        EXPECT_EQ(news.enabled(), c.due) << c.name;
    }
}

TEST(WhatsNewFrequency, AnEntryShownAlwaysIsAppendedAtEveryDismissal) {
    Record record;
    record.list = "old";
    lobby::WhatsNew news(record.hooks());
    news.init(document(newsEntry("a", "2027-1-1-0-0", "2027-2-1-0-0", "showAlways=\"true\"")), at("2027-1-10-0-0"));
    news.dismissed();
    news.dismissed();
    // The id is added again even though it is already listed, and the older ids stay in front of
    // it.
    EXPECT_EQ(record.list, "old,a,a");
    EXPECT_EQ(record.time, 1798761600.0);
    EXPECT_EQ(record.saves, 4);  // the list and the time, each saved
}

// Adds the two art libraries to the lobby world and logs every service call as text in one list.
// Comparing that whole list checks the order of the calls and also that nothing else was called.
class NewsPopupsTest : public lobbytest::LobbyWorld {
protected:
    void SetUp() override {
        LobbyWorld::SetUp();
        loadDataLibrary("whatsNew", "content/whatsNew/library.xml");
        loadDataLibrary("ui_extras", "content/ui_extras/library.xml");
    }
    // Holds a plain pointer to the news object, so that object must live as long as any popup that
    // uses these services. Only room 14 is known, at level 8 and with a name; any other id has no
    // level and an empty name.
    lobby::WhatsNewServices services(lobby::WhatsNew& news) {
        lobby::WhatsNewServices s;
        s.news = &news;
        s.showTopBar = [this] { calls.push_back("showTopBar"); };
        s.hideTopBar = [this] { calls.push_back("hideTopBar"); };
        s.lobbyCurrent = [] { return true; };
        s.lobbyContinue = [this] { calls.push_back("continue"); };
        s.showTeamBoard = [this] { calls.push_back("teamBoard"); };
        s.playerLevel = [this] { return level; };
        s.roomLevel = [](std::int32_t id) -> std::optional<int> {
            if (id == 14) return 8;
            return std::nullopt;
        };
        s.roomName = [](std::int32_t id) { return id == 14 ? std::string("Pets Room") : std::string(); };
        s.playRoom = [this](std::int32_t id) { calls.push_back("play " + std::to_string(id)); };
        return s;
    }
    // Finds the first news popup the manager still holds. Null covers both a popup that never
    // stayed open and one that has closed, so tests use it to check for either.
    std::shared_ptr<lobby::WhatsNewScreen> shownNews() {
        const auto& list = manager->popupScreens();
        if (!list) return nullptr;
        for (const auto& p : *list)
            if (auto news = std::dynamic_pointer_cast<lobby::WhatsNewScreen>(p)) return news;
        return nullptr;
    }
    std::string field(const std::shared_ptr<rt::DisplayObject>& root, const char* name) {
        auto container = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(root);
        auto f = container ? container->getChildByNameAs<rt::TextField>(name) : nullptr;
        return f ? f->text() : "<none>";
    }
    std::vector<std::string> calls;
    // Above room 14's level of 8 by default, so play enters the room unless a test lowers it.
    int level = 10;
    Record record;
};

TEST_F(NewsPopupsTest, TheEntrysPageRoomAndLineShowAndPlayEntersTheRoom) {
    lobby::WhatsNew news(record.hooks());
    news.init(document(newsEntry("pets_week", "2027-1-1-0-0", "2027-2-1-0-0", "id_room=\"14\" text=\"New pets!\"")),
              at("2027-1-10-0-0"));
    ASSERT_TRUE(lobby::WhatsNewScreen::open(services(news)));
    auto popup = shownNews();
    ASSERT_TRUE(popup);
    auto clip = std::dynamic_pointer_cast<rt::MovieClip>(popup->content());
    // The page is picked by a frame label made of "id_" and the entry's id, so an entry needs a
    // frame of that name in the art to show its own page.
    EXPECT_EQ(clip->currentLabel(), "id_pets_week");
    EXPECT_EQ(field(popup->content(), "roomTitle"), "Pets Room");
    auto mc = popup->content()->getChildByNameAs<rt::DisplayObjectContainer>("mc");
    EXPECT_EQ(field(mc, "txt_roomName"), "New pets!");
    popup->play();
    // The second press must do nothing: the log below holds a single "play 14", and the id is
    // recorded once.
    popup->play();
    EXPECT_EQ(calls, (std::vector<std::string>{"hideTopBar", "play 14", "showTopBar"}));
    EXPECT_EQ(record.list, "pets_week");
    EXPECT_FALSE(shownNews());
}

// Each entry's page shows its room's theme on its banner (the pandas of
// the jam room, a pet walking home), not a bare disc on a coloured band.
TEST_F(NewsPopupsTest, EachEntrysPictureShowsItsRoomsTheme) {
    const std::pair<const char*, const char*> cases[] = {{"pets_week", "pet"}, {"panda_jam", "panda"}};
    for (const auto& [id, theme] : cases) {
        lobby::WhatsNew news(record.hooks());
        news.init(document(newsEntry(id, "2027-1-1-0-0", "2027-2-1-0-0", "id_room=\"14\"")), at("2027-1-10-0-0"));
        ASSERT_TRUE(lobby::WhatsNewScreen::open(services(news))) << id;
        auto popup = shownNews();
        ASSERT_TRUE(popup) << id;
        auto picture = popup->content()->getChildByNameAs<rt::DisplayObjectContainer>("picture");
        ASSERT_TRUE(picture) << id;
        EXPECT_TRUE(picture->getChildByName(theme)) << id << " shows no " << theme;
        // On its banner, whole.
        const auto banner = popup->content()->getChildByName("banner")->getBounds(popup->content().get());
        const auto drawn = picture->getBounds(popup->content().get());
        EXPECT_GE(drawn.x, banner.x) << id;
        EXPECT_GE(drawn.y, banner.y) << id;
        EXPECT_LE(drawn.x + drawn.width, banner.x + banner.width) << id;
        EXPECT_LE(drawn.y + drawn.height, banner.y + banner.height) << id;
        // Clears the popup before the next round. Otherwise shownNews, which returns the first
        // match, could find the old one, whose services point to a news object that ends with this
        // iteration.
        manager->removeAllPopupScreens();
    }
}

TEST_F(NewsPopupsTest, BelowTheRoomsLevelPlayOnlyContinuesTheLobby) {
    // Below room 14's level of 8, so the button changes its label and its action: the log shows
    // the lobby continuing and the team board in place of "play 14".
    level = 3;
    lobby::WhatsNew news(record.hooks());
    news.init(document(newsEntry("pets_week", "2027-1-1-0-0", "2027-2-1-0-0", "id_room=\"14\"")), at("2027-1-10-0-0"));
    ASSERT_TRUE(lobby::WhatsNewScreen::open(services(news)));
    auto popup = shownNews();
    ASSERT_TRUE(popup);
    auto mc = popup->content()->getChildByNameAs<rt::DisplayObjectContainer>("mc");
    auto play = mc->getChildByNameAs<rt::DisplayObjectContainer>("playBtn");
    EXPECT_EQ(field(play, "text"), "Continue");
    popup->play();
    EXPECT_EQ(calls, (std::vector<std::string>{"hideTopBar", "continue", "teamBoard", "showTopBar"}));
}

TEST_F(NewsPopupsTest, AnEntryNotDueOrWithoutPictureClosesAtOnceAndTheLobbyGoesOn) {
    const struct {
        const char* name;
        std::string more;
        const char* list;
    } cases[] = {
        {"dismissed once", "once=\"true\"", "a"},
        {"no picture", "img=\"\"", ""},
    };
    for (const auto& c : cases) {
        calls.clear();
        Record r;
        r.list = c.list;
        lobby::WhatsNew news(r.hooks());
        // Built by hand so that img appears once: the usual picture is added only when the case
        // does not bring its own img. The empty img of the second case could not go through
        // newsEntry.
        auto doc = document(std::string("<news id=\"a\" publish_date=\"2027-1-1-0-0\" expiration_date=\"2027-2-1-0-0\" ") +
                            (c.more.find("img") == std::string::npos ? "img=\"p\" " : "") + c.more + "/>");
        news.init(doc, at("2027-1-10-0-0"));
        // open() reports true even though no popup stays up, so its result does not tell whether
        // the news is showing. The log has no "hideTopBar" either, yet the lobby still has to be
        // continued, or it would wait for a popup that is not there.
        EXPECT_TRUE(lobby::WhatsNewScreen::open(services(news))) << c.name;
        EXPECT_FALSE(shownNews()) << c.name;
        EXPECT_EQ(calls, (std::vector<std::string>{"showTopBar", "continue"})) << c.name;
    }
}

TEST_F(NewsPopupsTest, CloseRecordsTheDismissalAndAnUnknownRoomLeavesTheTitleEmpty) {
    lobby::WhatsNew news(record.hooks());
    news.init(document(newsEntry("panda_jam", "2027-1-1-0-0", "2027-2-1-0-0", "id_room=\"77\"")), at("2027-1-10-0-0"));
    ASSERT_TRUE(lobby::WhatsNewScreen::open(services(news)));
    auto popup = shownNews();
    ASSERT_TRUE(popup);
    EXPECT_EQ(field(popup->content(), "roomTitle"), "");
    popup->close();
    // Closing continues the lobby without the team board, unlike the play button below the room's
    // level.
    EXPECT_EQ(calls, (std::vector<std::string>{"hideTopBar", "continue", "showTopBar"}));
    EXPECT_EQ(record.list, "panda_jam");
}

// The word is found anywhere in the text and in any case, so "Show Always" counts as always, and
// always wins when both words appear. Opening adds the id only if it is absent: [3,7] stays as it
// is. A refusal leaves the record untouched.
TEST(MobilePopupFrequency, AlwaysEveryRunOnceOncePerPlayerNeitherNever) {
    const struct {
        const char* show;
        // An empty list has to be written as json::array(), since plain {} would make a null
        // value. Null is a case of its own here, and opening turns it into [7].
        nlohmann::json before;
        bool opens;
        nlohmann::json after;
    } cases[] = {
        {"always", nlohmann::json::array(), true, {7}},
        {"ALWAYS", {7}, true, {7}},
        {"Show Always", {3, 7}, true, {3, 7}},
        {"once", nlohmann::json::array(), true, {7}},
        {"ONCE", {7}, false, {7}},
        {"always once", {7}, true, {7}},
        {"", nlohmann::json::array(), false, nlohmann::json::array()},
        {"never", {3}, false, {3}},
        {"once", nullptr, true, {7}},  // no record yet
    };
    for (const auto& c : cases) {
        // A copy, because shouldOpen writes the id into the record it is given.
        nlohmann::json record = c.before;
        EXPECT_EQ(lobby::MobilePopup::shouldOpen(7, c.show, record), c.opens) << c.show << " " << c.before;
        EXPECT_EQ(record, c.after) << c.show << " " << c.before;
    }
}

// Reuses the news fixture's call log, field() and libraries. Its services() takes popup XML and
// hides the inherited one, which takes a WhatsNew.
class AnnouncementTest : public NewsPopupsTest {
protected:
    lobby::MobilePopupServices services(const std::string& popupXml) {
        // Kept in a member because the announcement hook reads the root later, through this. Each
        // call replaces the document, so hooks from an earlier call would then see the new one.
        doc = rt::XmlDocument::parseOrThrow(popupXml);
        lobby::MobilePopupServices s;
        s.announcement = [this] { return doc->root(); };
        // Reports success before it returns, so a test can look at the finished popup straight
        // after open(). The failure callback is never called.
        s.loadAsset = [this](const std::string& path, const std::shared_ptr<rt::DisplayObjectContainer>&,
                             std::function<void()> loaded, std::function<void(const std::string&)>) {
            calls.push_back("load " + path);
            loaded();
        };
        // Captures the pointer, not the text, so pass string literals, which outlive the hooks.
        auto note = [this](const char* what) { return [this, what] { calls.push_back(what); }; };
        s.playRoom = [this](std::int32_t id) { calls.push_back("room " + std::to_string(id)); };
        s.showTopBar = note("showTopBar");
        s.hideTopSettings = note("hideTopSettings");
        s.gotoSpecialRooms = note("special");
        s.gotoJewelRooms = note("jewel");
        s.gotoTournamentRoom = note("tournament");
        s.openCoins = note("coins");
        s.openTickets = note("tickets");
        s.openPowerUps = note("powerUps");
        s.openProfile = note("profile");
        s.openInvite = note("invite");
        s.openGifting = note("gifting");
        s.openUrl = [this](const std::string& url) { calls.push_back("url " + url); };
        return s;
    }
    // Each button carries the href whatever its type, so the action table also shows that only
    // open_url uses it.
    static std::string popup(const std::string& type, const std::string& more = "") {
        return "<popup id=\"3\" show=\"once\"><title>Hello</title><asset url=\"content/announcements/welcome.png\"/>"
               "<button type=\"" + type + "\" href=\"https://example.org/news\">Go</button>" + more + "</popup>";
    }
    rt::XmlDocumentPtr doc;
};

// The type is matched exactly: "Open_URL" closes the popup and leads nowhere, as does the prize
// wheel's type. A room id that is no number is passed on as 0 instead of stopping the action. Only
// entering a room also touches the top bar and the settings.
TEST_F(AnnouncementTest, EachButtonActionClosesThenLeadsToItsPlace) {
    const struct {
        const char* type;
        std::string more;
        std::vector<std::string> calls;
    } cases[] = {
        {"enter_room", "<room id=\"14\"/>", {"room 14", "showTopBar", "hideTopSettings"}},
        {"enter_room", "<room id=\"pets\"/>", {"room 0", "showTopBar", "hideTopSettings"}},
        {"show_special_rooms_in_carousel", "", {"special"}},
        {"show_jewel_rooms_in_carousel", "", {"jewel"}},
        {"enter_tournament_room", "", {"tournament"}},
        {"show_coins_in_store", "", {"coins"}},
        {"show_tickets_in_store", "", {"tickets"}},
        {"show_powerups_in_store", "", {"powerUps"}},
        {"show_profile", "", {"profile"}},
        {"show_prize_wheel", "", {}},
        {"show_invite_popup", "", {"invite"}},
        {"show_gifting_popup", "", {"gifting"}},
        {"open_url", "", {"url https://example.org/news"}},
        {"Open_URL", "", {}},
    };
    for (const auto& c : cases) {
        // Every case opens the same id 3 marked "once" and must still get a popup; the frequency
        // rule is tested separately through shouldOpen.
        auto shown = lobby::MobilePopup::open(services(popup(c.type, c.more)));
        ASSERT_TRUE(shown) << c.type;
        auto art = shown->content();
        ASSERT_TRUE(art && art->parent()) << c.type;  // on the popup layer at once
        // Drops what opening logged, such as the picture's load, so that the comparison covers the
        // press alone.
        calls.clear();
        shown->press();
        EXPECT_TRUE(shown->closed()) << c.type;
        // The test's own pointer keeps the art alive after closing, so its parent can still be
        // checked.
        EXPECT_FALSE(art->parent()) << c.type;
        EXPECT_EQ(calls, c.calls) << c.type << " " << c.more;
    }
}

TEST_F(AnnouncementTest, ALinkOpensOnlyAWebAddress) {
    // The type is one that does lead somewhere, so the empty log comes from the address, whose
    // scheme is file and not a web one.
    const std::string xml = "<popup id=\"3\" show=\"once\"><button type=\"open_url\" href=\"file:///etc/passwd\">Go</button></popup>";
    auto shown = lobby::MobilePopup::open(services(xml));
    ASSERT_TRUE(shown);
    calls.clear();
    shown->press();
    EXPECT_TRUE(calls.empty());
}

TEST_F(AnnouncementTest, TheTitleTheButtonAndThePictureFollowTheData) {
    auto full = lobby::MobilePopup::open(services(popup("show_profile")));
    ASSERT_TRUE(full);
    EXPECT_EQ(calls, std::vector<std::string>{"load content/announcements/welcome.png"});
    // Hidden by the loaded callback, which the fake loader has already run by now.
    EXPECT_FALSE(full->content()->getChildByName("loadingAnimation")->visible());
    EXPECT_EQ(field(full->content(), "title"), "Hello");
    EXPECT_TRUE(full->content()->getChildByName("btn")->visible());
    // Closed first, so that the later hasPopupScreen check can't be met by this popup.
    full->close();
    calls.clear();
    // No title, no button, and a picture address that leaves the content store.
    auto bare = lobby::MobilePopup::open(services("<popup id=\"3\" show=\"once\"><asset url=\"../../secret.png\"/></popup>"));
    ASSERT_TRUE(bare);
    EXPECT_FALSE(bare->content()->getChildByName("title")->visible());
    EXPECT_FALSE(bare->content()->getChildByName("titleBg")->visible());
    EXPECT_FALSE(bare->content()->getChildByName("btn")->visible());
    EXPECT_TRUE(calls.empty());  // not loaded
    // No load was started, so no callback hides the animation and it stays visible, the opposite
    // of the first popup.
    EXPECT_TRUE(bare->content()->getChildByName("loadingAnimation")->visible());
    EXPECT_TRUE(manager->hasPopupScreen());  // the timed notice
    bare->close();
}

} // namespace
