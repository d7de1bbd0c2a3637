// The in-room header with the room's art: the bingos-left alerts and their
// sounds, the counts' words, the name lines and the icon; and the phone
// settings box: opening, closing by a click elsewhere, the stored switches
// and the lobby button.
#include <gtest/gtest.h>

#include <algorithm>

#include "InGameArtFixture.h"
#include "framework/display/BingoTextField.h"
#include "framework/assets/DeviceProfile.h"
#include "round/cards/RoomPanel.h"
#include "round/cards/SettingsBox.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/TextField.h"

using namespace bingo::round;
using namespace bingo::round::test;

namespace {

std::string textIn(const std::shared_ptr<rt::DisplayObjectContainer>& parent, const std::string& name) {
    if (!parent) return "<none>";
    auto field = parent->getChildByNameAs<rt::TextField>(name);
    return field ? field->text() : "<none>";
}

// Fixture for the header. The panel asks for its room through a hook, so a test changes the room
// member and calls reset() to move the same header to another room. Sounds, log lines and image
// paths collect in lists.
class RoomHeader : public InGameArtFixture {
protected:
    std::unique_ptr<RoomPanel> make(bool mobile = false) {
        RoomPanelHooks h;
        h.mobile = mobile;
        h.room = [this] { return room; };
        h.playSound = [this](const std::string& s) { sounds.push_back(s); };
        h.log = [this](const std::string& l) { logs.push_back(l); };
        // No image is loaded: the hook records the path, checks that the requested size is
        // positive and returns a non-null pointer as the result.
        h.loadImage = [this](const std::string& path, const std::shared_ptr<rt::DisplayObjectContainer>&, double w,
                             double hgt) {
            loaded.push_back(path);
            EXPECT_GT(w, 0);
            EXPECT_GT(hgt, 0);
            return std::make_shared<int>(1);
        };
        auto panel = std::make_unique<RoomPanel>(std::move(h));
        // A fatal assertion cannot be used in a function that returns a value, so a missing clip
        // is reported here and guarded against on the next line.
        EXPECT_TRUE(panel->content());
        if (panel->content()) stage->addChild(panel->content());
        // The reset reads the current room, so a test must set the room before calling make().
        panel->reset();
        return panel;
    }
    std::string field(RoomPanel& p, const std::string& name) { return textIn(p.content(), name); }
    // The counter on top of the holder: its number and words.
    std::pair<std::string, std::string> counter(RoomPanel& p) {
        // The alert and the normal counter share one holder, and the last child is the one the
        // player sees.
        auto holder = p.content()->getChildByNameAs<rt::DisplayObjectContainer>("bingoLeft");
        auto top = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(holder->getChildAt(holder->numChildren() - 1));
        if (p.alertShown())
            return {textIn(top->getChildByNameAs<rt::DisplayObjectContainer>("numberMc"), "numLeftTxt"),
                    textIn(top->getChildByNameAs<rt::DisplayObjectContainer>("leftMc"), "leftTxt")};
        return {textIn(top, "numLeftTxt"), textIn(top, "leftTxt")};
    }

    // The first flag makes the header request its icon as an image by path; the second makes it
    // look for a roomIcon_SA_ name in the library. Both are exercised in the icon test.
    RoomPanelRoom room{1, "Gold Room", "classic", "1", false, false};
    std::vector<std::string> sounds, logs, loaded;
};

// The two lists run in parallel, so alerts needs an entry for each count.
struct AlertCase {
    const char* name;
    std::vector<int> counts;
    // For each count: the sound of its alert, "" for none.
    std::vector<std::string> alerts;
};

} // namespace

TEST_F(RoomHeader, TheBingosLeftCounterAlertsAtFifteenAndBelowEleven) {
    // An alert needs a falling count. 16 to 15 sounds the first alert and 11 to 10 the other, but
    // 16 to 14 stays silent because it passes over 15 without reaching 11. A fresh panel remembers
    // 0, so a first count of 10 is a rise and gives no alert.
    const AlertCase table[] = {
        {"falling through 15", {20, 16, 15}, {"", "", RoomPanel::SOUND_15}},
        {"below 11", {12, 11, 10, 9}, {"", "", RoomPanel::SOUND_ALERT, RoomPanel::SOUND_ALERT}},
        {"skipping 15", {16, 14}, {"", ""}},
        {"the first count after a reset", {10}, {""}},
        {"a rising count (a new round)", {9, 30}, {"", ""}},
    };
    for (const auto& c : table) {
        SCOPED_TRACE(c.name);
        // A new panel for each row clears the remembered count, so the rows do not affect one
        // another.
        auto panel = make();
        for (std::size_t i = 0; i < c.counts.size(); ++i) {
            SCOPED_TRACE(c.counts[i]);
            // Cleared per count, so that the comparison below sees just the sounds of this step.
            sounds.clear();
            panel->setBingoLeft(c.counts[i]);
            const bool alert = !c.alerts[i].empty();
            EXPECT_EQ(panel->alertShown(), alert);
            EXPECT_EQ(sounds, alert ? std::vector<std::string>{c.alerts[i]} : std::vector<std::string>{});
            EXPECT_EQ(counter(*panel).first, std::to_string(c.counts[i]));
            // The alert plays once and gives the holder back to the normal counter.
            loop.advanceMs(2000);
            EXPECT_FALSE(panel->alertShown());
            EXPECT_EQ(counter(*panel).first, std::to_string(c.counts[i]));
        }
    }
}

TEST_F(RoomHeader, AResetDuringAnAlertKeepsItShownUntilTheNextCount) {
    auto panel = make();
    panel->setBingoLeft(16);
    panel->setBingoLeft(15);
    ASSERT_TRUE(panel->alertShown());
    // The reset drops the pending end of the alert, so waiting the 2000 ms that normally suffice
    // leaves it up. The next count is what puts the normal counter back.
    panel->reset();
    loop.advanceMs(2000);
    EXPECT_TRUE(panel->alertShown()) << "the alert lost its end";
    sounds.clear();
    panel->setBingoLeft(12); // the previous count is 0 again: no alert
    EXPECT_FALSE(panel->alertShown());
    EXPECT_TRUE(sounds.empty());
}

TEST_F(RoomHeader, CountsTakeTheirWordInTheSingularOnlyForOne) {
    auto panel = make();
    panel->setPlayersCount(1);
    // Zero takes the plural, like any count other than one.
    panel->setCards(0);
    panel->setBingoLeft(1);
    EXPECT_EQ(field(*panel, "numPlayersTxt"), "1");
    EXPECT_EQ(field(*panel, "playersTxt"), "player");
    EXPECT_EQ(field(*panel, "numCardsTxt"), "0");
    EXPECT_EQ(field(*panel, "cardsTxt"), "cards");
    EXPECT_EQ(counter(*panel), (std::pair<std::string, std::string>{"1", "bingo left"}));
    panel->setPlayersCount(12);
    panel->setBingoLeft(2);
    EXPECT_EQ(field(*panel, "playersTxt"), "players");
    EXPECT_EQ(counter(*panel).second, "bingos left");
}

TEST_F(RoomHeader, TheRoomsNameIsSplitIntoTheCityAndRoomLines) {
    struct Case {
        int id;
        const char* name;
        const char* city;
        const char* room;
    };
    // A name without "Room " splits at its last space, and the id decides the second line: id 12
    // replaces the last word with "Room", id 130 appends "Room" to it, ids 150 and 160 keep it
    // alone. Splitting "Big Room Two Room Three" at "Room " gives "Big ", "Two " and "Three"; the
    // first two parts are used, spaces included, and the third is dropped.
    const Case table[] = {
        {1, "Gold Room", "Gold", "Room"},
        {12, "New York City", "New York", "Room"},
        {130, "Las Vegas Strip", "Las Vegas", "Strip Room"},
        {150, "Rio de Janeiro", "Rio de", "Janeiro"},
        {160, "Tokyo Nights", "Tokyo", "Nights"},
        // A name holding "Room " is split there, on every build.
        {2, "Gold Room Deluxe", "Gold ", "Room Deluxe"},
        {3, "Big Room Two Room Three", "Big ", "Room Two "},
        {4, "", "", "Room"},
    };
    for (bool mobile : {false, true}) {
        for (const auto& c : table) {
            SCOPED_TRACE(std::string(c.name) + (mobile ? " phone" : " web"));
            room = {c.id, c.name, "classic", std::to_string(c.id), false, false};
            auto panel = make(mobile);
            // Phones name the room too: their art's city line is empty.
            EXPECT_EQ(field(*panel, "cityTxt"), c.city);
            EXPECT_EQ(field(*panel, "roomTxt"), c.room);
        }
    }
}

// The puppies line follows the room's type, but the other special line follows the id: room 180
// has the ordinary type "classic".
TEST_F(RoomHeader, OnlyTheOwnLineShowsInPuppiesRoomsAndRoom180) {
    room = {32, "Puppies Room", "puppies", "32", false, false};
    auto puppies = make();
    auto shown = [](RoomPanel& p, const char* n) { return p.content()->getChildByName(n)->visible(); };
    EXPECT_TRUE(shown(*puppies, "puppiesTxt"));
    EXPECT_EQ(field(*puppies, "puppiesTxt"), "Puppies");
    EXPECT_FALSE(shown(*puppies, "cityTxt"));
    EXPECT_FALSE(shown(*puppies, "roomTxt"));
    room = {180, "Pink Ribbon Room", "classic", "180", false, false};
    auto pink = make();
    EXPECT_TRUE(shown(*pink, "breastCancerTxt"));
    EXPECT_FALSE(shown(*pink, "cityTxt"));
    EXPECT_FALSE(shown(*pink, "puppiesTxt"));
    room = {1, "Gold Room", "classic", "1", false, false};
    // Going back to an ordinary room must show the city and room lines again as well as hide the
    // special one, since reset() works on the same fields.
    pink->reset(); // the same header in another room
    EXPECT_FALSE(shown(*pink, "breastCancerTxt"));
    EXPECT_TRUE(shown(*pink, "cityTxt"));
    EXPECT_TRUE(shown(*pink, "roomTxt"));
}

// On a phone the lines are bitmap text, whose picture shows again when its
// text is written: the lines another line replaces stay hidden all the same,
// at the first reset and at every later one.
TEST_F(RoomHeader, OnAPhoneTheReplacedLinesStayHidden) {
    // What the player sees of a line: a phone's bitmap text shows its picture.
    auto shown = [](RoomPanel& p, const char* n) {
        auto line = p.content()->getChildByName(n);
        // Once a flattened copy exists, the field's own visible flag no longer says what is on
        // screen; the copy must be both visible and attached to a parent.
        if (auto bitmap = std::dynamic_pointer_cast<fw::BingoTextField>(line); bitmap && bitmap->flattenedCopy())
            return bitmap->flattenedCopy()->visible() && bitmap->flattenedCopy()->parent() != nullptr;
        return line->visible();
    };
    struct Case {
        RoomPanelRoom room;
        const char* ownLine;
    };
    const Case cases[] = {
        {{180, "Pink Ribbon Room", "classic", "180", false, false}, "breastCancerTxt"},
        {{32, "Puppies Room", "puppies", "32", false, false}, "puppiesTxt"},
    };
    // The web profile comes back however the test ends.
    struct WebAgain {
        // The profile is static and would leak into later tests. A fatal assertion returns from
        // the test body at once, so a plain call after the loops would be skipped, while a
        // destructor still runs.
        ~WebAgain() { fw::DeviceProfile::set(fw::DeviceProfile::web()); }
    } webAgain;
    for (bool mobile : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.room.name) + (mobile ? " phone" : " web"));
            // Set before make(), because the kind of text field is chosen when the panel is built.
            fw::DeviceProfile::set(mobile ? fw::DeviceProfile::phone() : fw::DeviceProfile::web());
            room = c.room;
            auto panel = make(mobile);
            ASSERT_EQ(std::dynamic_pointer_cast<fw::BingoTextField>(panel->content()->getChildByName("roomTxt")) !=
                          nullptr,
                      mobile)
                << "phones draw the lines as bitmap text";
            // On the stage, then reset off it and shown again, as the world
            // takes its layers off between rounds.
            for (int resets = 0; resets < 3; ++resets) {
                SCOPED_TRACE(resets);
                EXPECT_TRUE(shown(*panel, c.ownLine));
                EXPECT_FALSE(shown(*panel, "cityTxt"));
                EXPECT_FALSE(shown(*panel, "roomTxt"));
                stage->removeChild(*panel->content());
                panel->reset();
                stage->addChild(panel->content());
            }
            // Leaving the special room tests the other direction: the ordinary lines must be able
            // to come back after several resets that hid them.
            room = {1, "Gold Room Deluxe", "classic", "1", false, false};
            panel->reset();
            EXPECT_FALSE(shown(*panel, c.ownLine));
            EXPECT_TRUE(shown(*panel, "cityTxt"));
            EXPECT_TRUE(shown(*panel, "roomTxt"));
        }
    }
}

TEST_F(RoomHeader, TheWebIconComesFromTheLibraryOrTheDownloadAndNotInTournaments) {
    auto web = make();
    ASSERT_TRUE(web->iconHolder());
    EXPECT_TRUE(web->iconHolder()->visible());
    EXPECT_EQ(web->iconHolder()->numChildren(), 1) << "roomIcon_1";

    // A pattern room's icon is a clip with labelled frames, and the header must leave it on
    // "pregame".
    room = {31, "Pattern Room", "pattern", "31", false, false};
    web->reset();
    auto icon = std::dynamic_pointer_cast<rt::MovieClip>(web->iconHolder()->getChildAt(0));
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->currentLabel(), "pregame");

    // A tournament both hides the holder and empties it, so the previous room's icon does not
    // linger.
    room = {101, "Daily Tournament", "tournament", "101", false, false};
    web->reset();
    EXPECT_FALSE(web->iconHolder()->visible());
    EXPECT_EQ(web->iconHolder()->numChildren(), 0);

    // The first flag sends this room to the download hook. Comparing the whole list also shows
    // that the earlier rooms requested no image.
    room = {32, "Puppies Room", "puppies", "32", true, false};
    web->reset();
    EXPECT_EQ(loaded, std::vector<std::string>{"mobile/icon/icon_32.png"});

    // An icon missing from the library is logged by name and leaves the holder empty, without
    // stopping the reset.
    room = {77, "Lost Room", "classic", "77", false, false};
    web->reset();
    EXPECT_EQ(web->iconHolder()->numChildren(), 0);
    EXPECT_EQ(logs, std::vector<std::string>{"Error creating room icon: roomIcon_77"});

    room = {5, "Amber Room", "classic", "5", false, true};
    logs.clear();
    web->reset();
    EXPECT_EQ(logs, std::vector<std::string>{"Error creating room icon: roomIcon_SA_5"}) << "from library ingameUI_5";

    EXPECT_FALSE(make(true)->iconHolder()) << "the phone header has no icon";
}

TEST_F(RoomHeader, WithoutItsClipTheHeaderDoesNothing) {
    // The hooks are empty and the clip is missing, so the setters and reset() have to return
    // without a display to write to.
    RoomPanel panel({}, "noSuchLibrary");
    EXPECT_FALSE(panel.content());
    panel.setBingoLeft(10);
    panel.setCards(3);
    panel.setPlayersCount(4);
    panel.reset();
    EXPECT_FALSE(panel.alertShown());
}

// ---- the phone settings box ----

namespace {

// Fixture for the settings box. The store hooks write the same flags that the enabled hooks read,
// so the box sees its own changes. Most other hooks append to one list of notes, which lets a test
// compare the order of calls across hooks.
class Settings : public InGameArtFixture {
protected:
    // The base set-up runs first, before the stage is used. The size gives room for the click at
    // (400, 500), which must land on the stage but off the box.
    void SetUp() override {
        InGameArtFixture::SetUp();
        stage->setStageSize(960, 640);
    }
    std::unique_ptr<SettingsBox> make() {
        SettingsBoxHooks h;
        h.soundEnabled = [this] { return sound; };
        h.musicEnabled = [this] { return music; };
        h.storeSound = [this](bool on) { sound = on; };
        h.storeMusic = [this](bool on) { music = on; };
        h.save = [this] { note("save"); };
        h.effects = [this](bool on) { note(std::string("effects ") + (on ? "on" : "off")); };
        h.music = [this](bool on) { note(std::string("music ") + (on ? "on" : "off")); };
        h.musicManager = [this](bool on) { note(std::string("manager ") + (on ? "on" : "off")); };
        h.roomTrack = [this](bool play) { track = play; };
        // at() throws when the key is absent, so an event sent without object_set_off fails the
        // test instead of leaving a blank note.
        h.track = [this](const std::string& e, const std::map<std::string, std::string>& f) {
            note(e + " " + f.at("object_set_off"));
        };
        h.openHelp = [this] { note("help"); };
        h.contentRequest = [this](const std::string& p) { note("placement " + p); };
        h.extraBallsRunning = [this] { return extraBalls; };
        h.resetBoardWhilePlaying = [this] { note("board"); };
        h.roundOverInterstitial = [this] { note("interstitial"); };
        h.swipeTutorialCleanup = [this] { note("swipe"); };
        h.leaveRoom = [this] { note("leave"); };
        h.assetFail = [this](const std::string& t, int ms) { note(t + " " + std::to_string(ms)); };
        auto box = std::make_unique<SettingsBox>(std::move(h));
        if (box->content()) stage->addChild(box->content());
        return box;
    }
    void note(const std::string& s) { notes.push_back(s); }
    // Sends the whole move, press and release through the stage, so hit testing and the box's own
    // outside-click handling take part as in real use.
    void click(double x, double y) {
        stage->pointerMove(x, y);
        stage->pointerDown(x, y);
        stage->pointerUp(x, y);
    }
    // Aims at the middle of the button, converted to stage coordinates because the button sits
    // inside other containers. The assertion returns from this helper alone; the calling test goes
    // on.
    void clickOn(SettingsBox& box, const char* name) {
        auto b = box.button(name);
        ASSERT_TRUE(b) << name;
        const auto p = b->content()->localToGlobal({b->content()->width() / 2, b->content()->height() / 2});
        click(p.x, p.y);
    }
    // A button counts as shown when it is both visible and enabled; a missing button counts as not
    // shown.
    bool shown(SettingsBox& box, const char* name) {
        auto b = box.button(name);
        return b && b->content()->visible() && b->enabled();
    }

    bool sound = true, music = true, extraBalls = false;
    // Stays empty until the hook is first called, which tells "never called" apart from "told to
    // stop".
    std::optional<bool> track;
    std::vector<std::string> notes;
};

} // namespace

TEST_F(Settings, TheBoxOpensWithItsButtonAndClosesOnAClickElsewhereButNotOnASwitch) {
    auto box = make();
    ASSERT_TRUE(box->content());
    EXPECT_FALSE(box->open());
    // Closed means taken off its parent, not merely made invisible.
    EXPECT_FALSE(box->dropDown()->parent()) << "closed at creation";
    EXPECT_TRUE(shown(*box, "settingsOnBtn"));
    EXPECT_FALSE(shown(*box, "settingsOffBtn"));

    // This click also passes through the stage, so it must not be taken for a click elsewhere that
    // closes the box again.
    clickOn(*box, "settingsOnBtn");
    ASSERT_TRUE(box->open());
    EXPECT_TRUE(box->dropDown()->parent());
    EXPECT_FALSE(shown(*box, "settingsOnBtn"));
    EXPECT_TRUE(shown(*box, "settingsOffBtn"));

    clickOn(*box, "soundDisableBtn");
    EXPECT_TRUE(box->open()) << "a switch keeps the box open";
    EXPECT_FALSE(sound);

    click(400, 500);
    EXPECT_FALSE(box->open()) << "a click elsewhere closes it";
    EXPECT_FALSE(box->dropDown()->parent());

    clickOn(*box, "settingsOnBtn");
    clickOn(*box, "settingsOffBtn");
    EXPECT_FALSE(box->open());
}

TEST_F(Settings, TheSwitchesStoreSaveAndShowTheOtherButton) {
    auto box = make();
    box->openBox();
    EXPECT_TRUE(shown(*box, "soundDisableBtn"));
    EXPECT_FALSE(shown(*box, "soundEnableBtn"));
    EXPECT_EQ(track, std::optional<bool>(true)) << "music on: the room's track plays";

    box->setSound(false);
    // The order is part of the check: the effects change first, then the setting is saved, then
    // the event is tracked.
    EXPECT_EQ(notes, (std::vector<std::string>{"effects off", "save", "APP_SWITHOFF SN"}));
    EXPECT_TRUE(shown(*box, "soundEnableBtn"));
    EXPECT_FALSE(shown(*box, "soundDisableBtn"));

    notes.clear();
    box->setMusic(false);
    EXPECT_FALSE(music);
    // Music has one step more than sound: the manager is told after the save and before the
    // tracking.
    EXPECT_EQ(notes, (std::vector<std::string>{"music off", "save", "manager off", "APP_SWITHOFF MS"}));
    EXPECT_EQ(track, std::optional<bool>(false));
    EXPECT_TRUE(shown(*box, "musicEnableBtn"));

    notes.clear();
    box->setSound(true);
    box->setMusic(true);
    // Switching back on tracks nothing; the events are sent for switching off.
    EXPECT_EQ(notes, (std::vector<std::string>{"effects on", "save", "music on", "save", "manager on"}));
    EXPECT_EQ(track, std::optional<bool>(true));
}

TEST_F(Settings, TheLobbyButtonLeavesButNotWhileTheExtraBallsOfferRuns) {
    auto box = make();
    box->openBox();
    extraBalls = true;
    box->lobbyVisible(false);
    EXPECT_FALSE(box->button("lobbyBtn")->enabled());
    // Called directly, past the disabled button, to show that the running offer by itself stops
    // the exit. The placement request still goes out, but the box stays open and nothing else
    // happens.
    box->onLobbyClick();
    EXPECT_EQ(notes, std::vector<std::string>{"placement back_to_lobby"});
    EXPECT_TRUE(box->open());

    notes.clear();
    extraBalls = false;
    box->lobbyVisible(true);
    clickOn(*box, "lobbyBtn");
    // Leaving comes last, after the board reset, the interstitial and the swipe clean-up.
    EXPECT_EQ(notes, (std::vector<std::string>{"placement back_to_lobby", "board", "interstitial", "swipe", "leave"}));
    EXPECT_FALSE(box->open());
}

TEST_F(Settings, WithoutItsClipTheBoxSaysSoAndLeaves) {
    SettingsBoxHooks h;
    h.assetFail = [this](const std::string& t, int ms) { note(t + " " + std::to_string(ms)); };
    h.leaveRoom = [this] { note("leave"); };
    SettingsBox box(std::move(h), "noSuchLibrary");
    EXPECT_FALSE(box.content());
    // Both notes come from the constructor, before any method is called: first the message with
    // its 5000 ms, then the exit.
    EXPECT_EQ(notes, (std::vector<std::string>{"Error loading Setting Box 5000", "leave"}));
    // No expectation follows; the check is that both calls return with no content and most hooks
    // unset.
    box.onLobbyClick();
    box.setSound(false);
}
