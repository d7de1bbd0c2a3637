// The chat box on the virtual clock: flood control (repeats, one message a
// second, the two-second block), what leaves for the room, the welcome
// lines, the off cover, and how received lines are laid out.
#include <gtest/gtest.h>

#include <functional>

#include "round/chat/Chat.h"
#include "round/chat/ChatContainerController.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/Stage.h"

using namespace bingo::round;

namespace {

// The host callbacks read these fields on each call, so a test changes rooms by assigning to them
// between calls to the chat.
struct Room {
    std::string type = "classic";
    int id = 5;
    std::string name = "Ruby";
};

// The callbacks capture this, so a world must stay where it was built and not be copied or moved.
// The chat is declared last and so destroyed first, while the loop and the data its callbacks use
// still exist.
struct ChatWorld {
    rt::Loop loop{true};
    Room room;
    std::vector<std::string> sent;
    std::vector<SmileyEntry> smileys{{"smile", "Smile", 100, ":)", false}, {"wink", "Wink", 20, ";)", true},
                                     {"heart", "Heart", 50, "<3", false}};
    std::unique_ptr<Chat> chat;

    ChatWorld() { build(); }
    // The host is a local, so its callbacks capture the world and not the host itself.
    void build() {
        ChatHost host;
        host.roomType = [this] { return room.type; };
        host.roomId = [this] { return room.id; };
        host.roomName = [this] { return room.name; };
        host.sendChatMessage = [this](const std::string& t) { sent.push_back(t); };
        // Any other id comes back as itself, so a test can tell which notice was shown by
        // comparing the line with the id.
        host.text = [](const std::string& id) {
            if (id == "IDS_TAVI_CHAT_WELCOME") return std::string("Welcome to the ");
            return id;
        };
        host.smilies = [this] { return smileys; };
        host.makeSmiley = [](const SmileyEntry&, std::string_view) { return std::make_shared<rt::Sprite>(); };
        // A fixed index in place of a random pick, which makes the colour chosen for "-1"
        // predictable: kChatNamePalette[3].
        host.pick = [](std::size_t) { return std::size_t{3}; };
        chat = std::make_unique<Chat>(loop, host);
    }
    // Inserts at the selection as typing does, so text already in the input and not selected
    // stays.
    void type(const std::string& text) { chat->input()->replaceSelection(text); }
    // at() throws on a bad index. On an empty list lastLine() asks for size() - 1, which wraps to
    // a huge value and throws too, so a missing line fails the test instead of reading past the
    // end.
    std::string lineText(std::size_t i) { return chat->output().cells().at(i)->text()->plainText(); }
    std::string lastLine() { return lineText(chat->output().cells().size() - 1); }
    std::size_t lines() { return chat->output().cells().size(); }
};

TEST(Chat, RepeatedCharactersAndTheOneSecondWindow) {
    ChatWorld w;
    w.type("heyyyyy"); // y and 4 repeats
    w.chat->inputKeyDown(13);
    ASSERT_EQ(w.sent, std::vector<std::string>{"heyyyyy"});
    EXPECT_EQ(w.chat->input()->plainText(), "");

    // One millisecond past the window opened by the first send, so the refusal below can come from
    // the repeats alone. The notice's id confirms it, as sending too fast gives
    // IDS_TAVI_BLOCK_CHAT.
    w.loop.advanceMs(1001);
    w.type("heyyyyyy"); // 6 in a row
    w.chat->sendClicked();
    EXPECT_EQ(w.sent.size(), 1u);
    EXPECT_EQ(w.lastLine(), "IDS_TAVI_CHAR_BLOCK_CHAT");
    // A refused text stays in the input, while an accepted one is cleared from it.
    EXPECT_EQ(w.chat->input()->plainText(), "heyyyyyy");
    EXPECT_FALSE(w.chat->writingAllowed());
    w.loop.advanceMs(2001);
    EXPECT_TRUE(w.chat->writingAllowed());
}

// The times add up as follows: "one" leaves at 0 ms, "two" is refused at 500 and the block runs to
// 2500. The tries at 1500 and 2400 do nothing, and the one at 2600 sends. Had a try during the
// block started it anew, the one at 2600 would fail as well.
TEST(Chat, ASecondSendInsideTheWindowBlocksForTwoSeconds) {
    ChatWorld w;
    w.type("one");
    w.chat->sendClicked();
    w.loop.advanceMs(500);
    w.type("two");
    w.chat->sendClicked();
    EXPECT_EQ(w.lastLine(), "IDS_TAVI_BLOCK_CHAT");
    const auto shown = w.lines();
    // Enter and the button do nothing during the block, and add no notice.
    w.loop.advanceMs(1000);
    w.chat->inputKeyDown(13);
    w.chat->sendClicked();
    w.loop.advanceMs(900);
    w.chat->sendClicked();
    EXPECT_EQ(w.lines(), shown);
    EXPECT_EQ(w.sent, std::vector<std::string>{"one"});
    w.loop.advanceMs(200);
    // "two" was typed once and is still in the input, so this click sends it without typing it
    // again.
    w.chat->sendClicked();
    EXPECT_EQ(w.sent, (std::vector<std::string>{"one", "two"}));
}

// Two spaces go to the room and empty the input. The placeholder text is not sent and stays where
// it is. Even so, both count as a send for the one-second window.
TEST(Chat, SpacesAndThePlaceholderOpenTheWindowButDifferInWhatTheyLeave) {
    struct Case {
        std::string typed;
        bool reachesRoom;
        std::string leftInInput;
    };
    const Case cases[] = {{"  ", true, ""}, {"Type message", false, "Type message"}};
    for (const auto& c : cases) {
        // A new world for each case, so that a window or block from the case before can't decide
        // the result.
        ChatWorld w;
        w.type(c.typed);
        w.chat->sendClicked();
        EXPECT_EQ(w.sent.size(), c.reachesRoom ? 1u : 0u) << c.typed;
        EXPECT_EQ(w.chat->input()->plainText(), c.leftInInput);
        // The clock has not moved since the first click, so this second send falls inside the
        // window if the first one opened it.
        w.type("x");
        w.chat->sendClicked();
        EXPECT_EQ(w.lastLine(), "IDS_TAVI_BLOCK_CHAT") << "the window opened for \"" << c.typed << "\"";
    }
}

// The message is put together from text and symbols in the order of insertion, with no spaces
// added: "hi " + ":)" + " there" + "<3" gives "hi :) there<3".
TEST(Chat, SmileysLeaveAsTheirSymbolsAndSixOfThemAreTooMany) {
    ChatWorld w;
    w.type("hi ");
    w.chat->addSmilieInputText(w.smileys[0]);
    w.type(" there");
    // The panel is opened by hand so that the next insertion can be seen to close it.
    w.chat->setSmilePanelVisible(true);
    w.chat->addSmilieInputText(w.smileys[2]);
    EXPECT_FALSE(w.chat->smilePanelVisible());
    w.chat->sendClicked();
    EXPECT_EQ(w.sent, std::vector<std::string>{"hi :) there<3"});
    // The send also sets the count of inserted smileys back to zero, so the six below are counted
    // from a fresh start.
    EXPECT_EQ(w.chat->insertedSmileys(), 0u);

    w.loop.advanceMs(1001);
    // The index runs 0, 1, 2, 0, 1, 2, so no smiley follows itself. The refusal is therefore for
    // six smileys in one message, not for one symbol repeated in a row.
    for (int i = 0; i < 6; ++i) w.chat->addSmilieInputText(w.smileys[static_cast<std::size_t>(i % 3)]);
    w.chat->sendClicked();
    EXPECT_EQ(w.lastLine(), "IDS_TAVI_CHAR_BLOCK_CHAT");
    EXPECT_EQ(w.sent.size(), 1u);
}

// After a send, a block and a smiley insertion the input has the keyboard,
// so the player goes on typing without clicking back into it.
TEST(Chat, TheInputTakesTheKeyboardAfterASendABlockAndASmiley) {
    ChatWorld w;
    // Keyboard focus belongs to the stage, so the chat's content has to be on one before focus can
    // be checked.
    auto stage = rt::make<rt::Stage>(w.loop);
    stage->addChild(w.chat->content());
    // The steps share one world and a clock that stands still, so their order matters: "two" is
    // blocked because "one" has just been sent. An ASSERT that fails inside a step returns from
    // that lambda only, and the loop goes on to the focus check.
    const std::function<void()> steps[] = {
        [&] {
            w.type("one");
            w.chat->sendClicked();
            ASSERT_EQ(w.sent.size(), 1u);
        },
        [&] {
            w.type("two");
            w.chat->sendClicked();
            ASSERT_EQ(w.lastLine(), "IDS_TAVI_BLOCK_CHAT");
            EXPECT_EQ(w.chat->input()->selectionBeginIndex(), 0);
            EXPECT_EQ(w.chat->input()->selectionEndIndex(), 3) << "the text up to the cursor is selected";
        },
        [&] { w.chat->addSmilieInputText(w.smileys[0]); },
    };
    for (std::size_t n = 0; n < std::size(steps); ++n) {
        // Focus is cleared before each step; otherwise the focus left by the step before would let
        // this one pass without doing anything.
        stage->setFocus(nullptr);
        steps[n]();
        EXPECT_EQ(stage->focus(), w.chat->input().get()) << "step " << n;
    }
}

// The two lines at the end are the welcome and "Ann: shown". "hidden" does not turn up once the
// cover is lifted, and the sent "hello" adds no line of its own, so a player's message isn't
// echoed on sending.
TEST(Chat, TheOffCoverDropsLinesForGoodAndStopsEnter) {
    ChatWorld w;
    w.chat->enableChat(false);
    w.chat->updateMsgChat("7", "Ann", "hidden", "-1");
    w.type("hello");
    w.chat->inputKeyDown(13);
    // Enter left "hello" in the input, which is why the click below has something to send.
    EXPECT_TRUE(w.sent.empty());
    // The send button does not look at the cover.
    w.chat->sendClicked();
    EXPECT_EQ(w.sent.size(), 1u);
    w.chat->enableChat(true);
    w.chat->updateMsgChat("7", "Ann", "shown", "-1");
    ASSERT_EQ(w.lines(), 2u);
    EXPECT_EQ(w.lastLine(), "Ann: shown");
}

TEST(Chat, WelcomeLinesPerRoom) {
    ChatWorld w;
    ASSERT_EQ(w.lines(), 1u);
    EXPECT_EQ(w.lineText(0), "Welcome to the Ruby!");
    // A received line that must be gone after the room is cleared, so that the count of one below
    // means the welcome alone.
    w.chat->updateMsgChat("7", "Ann", "hi", "1");
    // Leaving writes the welcome of the room left; entering it again keeps that one line.
    w.chat->clearRoom();
    w.chat->reset();
    ASSERT_EQ(w.lines(), 1u);
    EXPECT_EQ(w.lineText(0), "Welcome to the Ruby!");
    // Changing the room under the same chat: the next reset reads type, id and name again through
    // the callbacks and replaces the old welcome instead of adding to it.
    w.room = {"puppies", 40, "Pups"};
    w.chat->reset();
    ASSERT_EQ(w.lines(), 1u);
    EXPECT_EQ(w.lineText(0), "Welcome to the Pups Room! Get the animal across the path to earn a Bingo!");

    struct Case {
        std::string type;
        int id;
        bool firstBuild;
        std::string expected;
    };
    // The line depends on more than the type. Classic room 650 gets the BLACKOUT text on the first
    // build and plain "W Cat!" afterwards, and the caterpillar room has the word Room on the first
    // build only.
    const Case cases[] = {
        {"caterpillar", 3, true, "W Cat Room!"},
        {"caterpillar", 3, false, "W Cat!"},
        {"classic", 650, true, "W Cat! This is a BLACKOUT room! Daub all numbers on a card to get bingo!"},
        {"classic", 650, false, "W Cat!"},
        {"blackout", 70, true, "W Cat!"},
        {"blackout", 71, false, "W Cat! This is a BLACKOUT room! Daub all numbers on a card to get bingo!"},
        {"pandaJam", 9, false, "W Cat! Bring all of the pandas to the bottom of the card to win."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(chatWelcomeLine("W ", c.type, c.id, "Cat", c.firstBuild), c.expected) << c.type << c.id;
}

TEST(ChatCell, NamesColoursAndSmileyParts) {
    ChatWorld w;
    // All cases go through one chat with the clock standing still, so received lines are not held
    // back by the flood control that limits sending.
    struct Case {
        // The colour text is read as a decimal number: "255" gives 0x0000FF, while "0x10" and
        // "abc" both give black. "-1" asks for a pick from the palette.
        std::string id, message, colour;
        // An empty id with an empty message leaves the bare name, without the colon. Markup in a
        // message is shown as typed: the "<b>" stays in the text.
        std::string text;      // placeholders for pictures
        std::uint32_t nameColour;
        std::size_t pictures;
    };
    // Each picture takes the place of its symbol as one such character in the plain text, so
    // "a:)b<3" reads as a, picture, b, picture.
    const std::string pic = "\xEF\xBF\xBC";
    const Case cases[] = {
        {"", "", "-1", "Ann", kChatNamePalette[3], 0},
        {"9", ":)", "0x10", "Ann: " + pic, 0x000000, 1},
        {"9", "no symbols <b>here</b>", "abc", "Ann: no symbols <b>here</b>", 0x000000, 0},
        {"9", "a:)b<3", "255", "Ann: a" + pic + "b" + pic, 0x0000FF, 2},
        {"9", "x", "-1", "Ann: x", kChatNamePalette[3], 0},
    };
    for (const auto& c : cases) {
        w.chat->updateMsgChat(c.id, "Ann", c.message, c.colour);
        const auto& cell = w.chat->output().cells().back();
        EXPECT_EQ(cell->text()->plainText(), c.text) << c.message;
        EXPECT_EQ(cell->colour(), c.nameColour) << c.colour;
        EXPECT_EQ(cell->text()->paragraph().graphics().size(), c.pictures);
    }
}

// In "x:)(y" the closing bracket ends ":)" and also begins ")(". Both symbols are found, so the
// parts are x, smiley 0, smiley 1 and y, where the numbers are indexes into the list.
TEST(ChatCell, SymbolsMayShareCharacters) {
    const std::vector<SmileyEntry> smileys{{"a", "", 0, ":)", false}, {"b", "", 0, ")(", false}};
    auto parts = chatMessageParts("x:)(y", smileys);
    ASSERT_EQ(parts.size(), 4u);
    EXPECT_EQ(parts[0].text, "x");
    EXPECT_EQ(parts[1].smiley, 0);
    EXPECT_EQ(parts[2].smiley, 1);
    EXPECT_EQ(parts[3].text, "y");
}

TEST(ChatOutput, LinesStackScrollAndDrag) {
    // The checks below use 10 as the top of the visible area and 100 as its height. The thumb's
    // lowest place is 100 - 20 = 80.
    ChatOutput::Geometry g{10, 200, 100, 100, 20};
    ChatOutput out(g);
    // A new cell per call with the same text, so that all lines have the same height and h holds
    // for each of them.
    auto line = [] {
        return std::make_shared<ChatCell>("1", "A", "hello", 200, "1", std::vector<SmileyEntry>{}, nullptr, nullptr);
    };
    out.addCell(line());
    // The height is measured and not written as a number, since it depends on the font's metrics.
    const double h = out.cells()[0]->height();
    // Every line, the first too, starts one pixel above the list's bottom;
    // a short list sits at the bottom of the visible area.
    EXPECT_DOUBLE_EQ(out.cells()[0]->content()->y(), -1);
    // The line starts at -1 and is h high, so it ends at h - 1. The next one starts a pixel above
    // that, at h - 2.
    EXPECT_DOUBLE_EQ(out.holderHeight(), h - 1);
    EXPECT_DOUBLE_EQ(out.holderY(), 10 + 100 - (h - 1));
    EXPECT_FALSE(out.scrollBarVisible());
    while (out.holderHeight() <= 100) out.addCell(line());
    EXPECT_TRUE(out.scrollBarVisible());
    EXPECT_DOUBLE_EQ(out.cells()[1]->content()->y(), h - 2) << "the lines overlap by one pixel";
    // Adding lines leaves the list scrolled to the newest one, with the thumb at the end of its
    // track.
    EXPECT_DOUBLE_EQ(out.thumbY(), 80);
    // A position above the track is clamped to 0, which brings the oldest line to the top of the
    // area.
    out.dragThumbTo(-50);
    EXPECT_DOUBLE_EQ(out.holderY(), 10 + (100 - out.holderHeight()) * 0);
    EXPECT_DOUBLE_EQ(out.holderY(), 10);
    // 40 of 80 is half the track, so the list moves by half of what overflows. A holder 140 high
    // would stand at 10 + (100 - 140) * 0.5 = -10.
    out.dragThumbTo(40);
    EXPECT_DOUBLE_EQ(out.holderY(), 10 + (100 - out.holderHeight()) * 0.5);
    out.reset();
    EXPECT_TRUE(out.cells().empty());
    EXPECT_FALSE(out.scrollBarVisible());
}

// The chat hears Enter through the listener, as the editor doesn't get it. Backspace goes both
// ways: the editor deletes the b and the listener hears 8.
TEST(ChatContainerController, EnterNeverReachesTheEditorButEveryKeyIsDispatched) {
    auto input = std::make_shared<rt::RichTextInput>(100, 20);
    ChatContainerController controller(input);
    std::vector<unsigned> heard;
    auto id = controller.addListener([&](unsigned k) { heard.push_back(k); });
    input->replaceSelection("ab");
    controller.keyDown(13, 13, {});
    EXPECT_EQ(input->plainText(), "ab");
    controller.keyDown(8, 8, {}); // Backspace goes to the editor
    EXPECT_EQ(input->plainText(), "a");
    EXPECT_EQ(heard, (std::vector<unsigned>{13, 8}));
    controller.removeListener(id);
    EXPECT_FALSE(controller.hasListener());
}

} // namespace

#include "runtime/assets/AssetLibrary.h"

namespace {

// The box and the line art carry every child the chat looks up.
TEST(ChatArt, TheBoxAndTheLineHaveTheirChildren) {
    // The path is joined from two string literals, so BINGO_DATA_DIR has to be defined as a
    // literal too.
    auto loaded = rt::AssetLibrary::loadFile(BINGO_DATA_DIR "/content/ingameUI/library.xml");
    ASSERT_TRUE(loaded.library) << loaded.error;
    auto box = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(loaded.library->createInstance("chat"));
    ASSERT_TRUE(box);
    // A null parent gives null, so nested lookups end in a failed check and not in a crash when a
    // level is missing. The child must also be a container; has() accepts any display object.
    auto child = [](const std::shared_ptr<rt::DisplayObjectContainer>& parent, const char* name) {
        return parent ? parent->getChildByNameAs<rt::DisplayObjectContainer>(name) : nullptr;
    };
    auto has = [](const std::shared_ptr<rt::DisplayObjectContainer>& parent, const char* name) {
        return parent && parent->getChildByName(name) != nullptr;
    };
    auto chatMc = child(box, "chatMc");
    ASSERT_TRUE(chatMc);
    for (const char* name : {"outputMc", "smilePanel", "imputMc", "boqMc", "sendBtn", "smileBtn", "offBtn"})
        EXPECT_TRUE(has(chatMc, name)) << name;
    // The message list and the smiley panel are built alike in the art: content, mask and a scroll
    // bar with its thumb and track.
    for (const char* list : {"outputMc", "smilePanel"}) {
        auto l = child(chatMc, list);
        for (const char* name : {"contenedor_mc", "mask_mc", "scrollBar_mc"}) EXPECT_TRUE(has(l, name)) << list << name;
        auto bar = child(l, "scrollBar_mc");
        EXPECT_TRUE(has(bar, "ruler_mc"));
        EXPECT_TRUE(has(bar, "background_mc"));
    }
    EXPECT_TRUE(child(child(chatMc, "smilePanel"), "buyBtn"));
    EXPECT_TRUE(child(child(chatMc, "boqMc"), "blokBtn"));
    EXPECT_TRUE(child(child(chatMc, "boqMc"), "reportBtn"));
    EXPECT_TRUE(child(child(box, "chatOff"), "offBtn"));
    auto cell = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(loaded.library->createInstance("chatCell"));
    ASSERT_TRUE(cell);
    EXPECT_TRUE(cell->getChildByName("background"));
}

} // namespace

namespace {

// The box on its art: the buttons act through their clicks, the list takes
// its size from the art's visible area.
TEST(ChatArt, TheButtonsOfTheBoxAct) {
    auto loaded = rt::AssetLibrary::loadFile(BINGO_DATA_DIR "/content/ingameUI/library.xml");
    ASSERT_TRUE(loaded.library) << loaded.error;
    auto art = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(loaded.library->createInstance("chat"));
    ASSERT_TRUE(art);
    rt::Loop loop(true);
    std::vector<std::string> sent;
    // The host has just the callbacks this test needs. The chat has to work with the others unset,
    // and still writes its welcome line without a text callback.
    ChatHost host;
    host.roomName = [] { return std::string("Ruby"); };
    host.sendChatMessage = [&](const std::string& t) { sent.push_back(t); };
    // Each line needs an instance of its own, since a display object has one parent at a time. The
    // library is captured by reference and is declared before the chat, so it outlives it.
    host.lineArt = [&] {
        return std::dynamic_pointer_cast<rt::DisplayObjectContainer>(loaded.library->createInstance("chatCell"));
    };
    Chat chat(loop, host, art);
    auto chatMc = art->getChildByNameAs<rt::DisplayObjectContainer>("chatMc");
    // The click is dispatched on the button itself, so no stage or mouse position is needed. The
    // child must exist, as the pointer isn't checked.
    auto click = [](const std::shared_ptr<rt::DisplayObjectContainer>& parent, const char* name) {
        rt::MouseEvent e(rt::MouseEvent::CLICK);
        parent->getChildByName(name)->dispatchEvent(e);
    };
    EXPECT_DOUBLE_EQ(chat.output().widthMask(), 200);
    EXPECT_FALSE(chatMc->getChildByName("smilePanel")->visible());
    EXPECT_FALSE(chatMc->getChildByName("boqMc")->visible());

    chat.input()->replaceSelection("hello");
    click(chatMc, "sendBtn");
    EXPECT_EQ(sent, std::vector<std::string>{"hello"});
    click(chatMc, "smileBtn");
    EXPECT_TRUE(chat.smilePanelVisible());
    EXPECT_TRUE(chatMc->getChildByName("smilePanel")->visible());

    auto cover = art->getChildByNameAs<rt::DisplayObjectContainer>("chatOff");
    // Two buttons share the name offBtn: the one in chatMc puts the cover up, and the one in the
    // cover takes it away.
    click(chatMc, "offBtn");
    EXPECT_TRUE(chat.coverShown());
    EXPECT_TRUE(cover->visible());
    chat.updateMsgChat("1", "Bo", "dropped", "1");
    click(cover, "offBtn");
    EXPECT_FALSE(chat.coverShown());
    // The one line left is the welcome.
    EXPECT_EQ(chat.output().cells().size(), 1u);
    // The line's background fits its text.
    const auto& line = chat.output().cells().front();
    EXPECT_DOUBLE_EQ(line->content()->getChildByName("background")->height(), line->height());
}

} // namespace

namespace {

// A long list stays inside the art's visible area, and the art's scroll bar
// shows with its thumb at the end of the track, then follows a drag.
TEST(ChatArt, TheListIsClippedToItsAreaAndItsBarFollows) {
    auto loaded = rt::AssetLibrary::loadFile(BINGO_DATA_DIR "/content/ingameUI/library.xml");
    ASSERT_TRUE(loaded.library) << loaded.error;
    auto art = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(loaded.library->createInstance("chat"));
    ASSERT_TRUE(art);
    rt::Loop loop(true);
    ChatHost host;
    host.roomName = [] { return std::string("Ruby"); };
    host.lineArt = [&] {
        return std::dynamic_pointer_cast<rt::DisplayObjectContainer>(loaded.library->createInstance("chatCell"));
    };
    auto outputMc = art->getChildByNameAs<rt::DisplayObjectContainer>("chatMc")->getChildByNameAs<rt::DisplayObjectContainer>("outputMc");
    auto mask = outputMc->getChildByName("mask_mc");
    auto bar = outputMc->getChildByNameAs<rt::DisplayObjectContainer>("scrollBar_mc");
    auto thumb = bar->getChildByName("ruler_mc");
    // Read before the chat is built, because the chat moves the thumb. Its positions are offsets
    // from this place in the art, so thumb position 0 means thumbTop.
    const double thumbTop = thumb->y(); // where the art puts it
    Chat chat(loop, host, art);
    EXPECT_EQ(chat.output().holder()->mask(), mask) << "the lines are clipped to the visible area";
    EXPECT_DOUBLE_EQ(chat.output().holder()->x(), mask->x());
    EXPECT_FALSE(bar->visible());

    // Forty lines are well over the height of the area, so the list has to scroll.
    for (int i = 0; i < 40; ++i) chat.updateMsgChat("1", "Bo", "line " + std::to_string(i), "1");
    ASSERT_TRUE(chat.output().scrollBarVisible());
    EXPECT_TRUE(bar->visible());
    // Children with a higher index are drawn later, so the bar has to come after the lines to stay
    // visible.
    EXPECT_GT(outputMc->getChildIndex(*bar), outputMc->getChildIndex(*chat.output().content())) << "the bar is over the lines";
    const double range = bar->getChildByName("background_mc")->height() - thumb->height();
    EXPECT_DOUBLE_EQ(thumb->y(), thumbTop + range) << "the thumb stands at the end of its track";
    chat.output().dragThumbTo(0);
    EXPECT_DOUBLE_EQ(thumb->y(), thumbTop);
    EXPECT_DOUBLE_EQ(chat.output().holderY(), mask->y()) << "the oldest line at the top of the area";
    chat.output().reset();
    EXPECT_FALSE(bar->visible());
}

} // namespace

namespace {

// The off switch fades the cover in over a second; switching back on fades
// it out over a second and then hides it; emptying the chat hides it at once.
TEST(ChatArt, TheCoverFadesInAndOut) {
    auto loaded = rt::AssetLibrary::loadFile(BINGO_DATA_DIR "/content/ingameUI/library.xml");
    ASSERT_TRUE(loaded.library) << loaded.error;
    auto art = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(loaded.library->createInstance("chat"));
    ASSERT_TRUE(art);
    rt::Loop loop(true);
    // No callback is set at all, so building, covering and clearing the chat must each cope with
    // an empty host.
    ChatHost host;
    Chat chat(loop, host, art);
    auto cover = art->getChildByNameAs<rt::DisplayObjectContainer>("chatOff");
    auto press = [](const std::shared_ptr<rt::DisplayObjectContainer>& parent) {
        rt::MouseEvent e(rt::MouseEvent::CLICK);
        parent->getChildByName("offBtn")->dispatchEvent(e);
    };
    press(art->getChildByNameAs<rt::DisplayObjectContainer>("chatMc"));
    EXPECT_TRUE(cover->visible());
    loop.advanceMs(500);
    EXPECT_GT(cover->alpha(), 0.0);
    EXPECT_LT(cover->alpha(), 1.0);
    loop.advanceMs(600);
    EXPECT_DOUBLE_EQ(cover->alpha(), 1.0);

    press(cover);
    // The flag changes at the press, but the cover stays visible until its fade ends. The flag
    // decides whether lines are taken, not the picture.
    EXPECT_FALSE(chat.coverShown()) << "lines show again from the press";
    loop.advanceMs(500);
    EXPECT_TRUE(cover->visible());
    loop.advanceMs(600);
    EXPECT_FALSE(cover->visible());
    EXPECT_DOUBLE_EQ(cover->alpha(), 0.0);

    chat.enableChat(false);
    // The fade in is stopped part way, at 300 ms. The 1000 ms below would be enough for it to
    // finish if it were still running, and the cover would show again.
    loop.advanceMs(300);
    chat.clearRoom();
    EXPECT_FALSE(cover->visible()) << "at once";
    loop.advanceMs(1000);
    EXPECT_FALSE(cover->visible()) << "the fade stopped with it";
}

} // namespace
