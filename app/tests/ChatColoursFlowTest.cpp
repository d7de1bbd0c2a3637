// The room's chat in the running game: a sender whose line comes without a
// colour of its own ("-1") gets one of the seven name colours, drawn anew
// for each line, never black; the room's own welcome line reads on the
// line's background whatever colour the names draw; a player held back from
// sending is told why, in the locale's words.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "SiteShopper.h"
#include "StartupWorld.h"
#include "app/room/RoomLink.h"
#include "lobby/MainMenu.h"
#include "round/chat/Chat.h"
#include "round/chat/ChatLine.h"
#include "round/chat/ChatOutput.h"
#include "round/world/BingoWorld.h"
#include "runtime/core/Random.h"
#include "runtime/display/Graphics.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Sprite.h"

namespace {

// The chat of the lobby's centre room, entered by a player with coins;
// null (with the failure reported) when the room or its chat never comes.
bingo::round::Chat* chatOfTheCentreRoom(apptest::StartupWorld& w) {
    apptest::startWithCoins(w);
    if (::testing::Test::HasFatalFailure()) return nullptr;
    auto menu = std::dynamic_pointer_cast<lobby::MainMenu>(fw::UIManager::i()->screen());
    if (!menu) {
        ADD_FAILURE() << "no lobby on show";
        return nullptr;
    }
    bingo::RoomLink* link = w.shell->roomLink();
    w.enterRoom(menu->centreRoom());
    if (!w.runUntil([&] { return link->entry().stage() == bingo::RoomEntry::Stage::InRoom; }, 4000) ||
        !w.runUntil([&] { return link->world() && link->world()->chat(); }, 600)) {
        ADD_FAILURE() << "the centre room or its chat never came";
        return nullptr;
    }
    return link->world()->chat();
}

TEST(ChatColoursFlow, LinesWithoutAColourTakeTheNamePaletteAtRandom) {
    // A site account on the web page: the room's chat is open to it.
    apptest::StartupWorld w("chat-colours", apptest::siteAccount("chatter", "site-login-secret-of-the-chat-test"));
    bingo::round::Chat* chat = chatOfTheCentreRoom(w);
    if (!chat) return;
    bingo::RoomLink* link = w.shell->roomLink();

    rt::Random::instance().seed(20270102);
    const std::size_t before = chat->output().cells().size();
    constexpr int kLines = 40;
    for (int i = 0; i < kLines; ++i)
        link->world()->updateMsgChat("p" + std::to_string(i), "Player " + std::to_string(i), "hello", "-1");
    const auto& cells = chat->output().cells();
    ASSERT_GE(cells.size(), before + 1);
    std::set<std::uint32_t> colours;
    for (std::size_t i = cells.size() > kLines ? cells.size() - kLines : 0; i < cells.size(); ++i)
        colours.insert(cells[i]->colour());
    const std::set<std::uint32_t> palette(std::begin(bingo::round::kChatNamePalette),
                                          std::end(bingo::round::kChatNamePalette));
    for (std::uint32_t colour : colours) EXPECT_TRUE(palette.count(colour)) << std::hex << colour;
    EXPECT_GE(colours.size(), 4u) << "forty lines draw more than one or two of the seven colours";
}

// How far apart two colours read, as the web's accessibility guidance
// measures it: 1 (the same) to 21 (black on white); text wants 4.5.
double contrast(std::uint32_t a, std::uint32_t b) {
    const auto luminance = [](std::uint32_t rgb) {
        const auto channel = [](std::uint32_t v) {
            const double c = static_cast<double>(v & 0xFF) / 255.0;
            return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(rgb >> 16) + 0.7152 * channel(rgb >> 8) + 0.0722 * channel(rgb);
    };
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST(ChatColoursFlow, TheRoomsWelcomeLineReadsOnTheLinesBackground) {
    apptest::StartupWorld w("chat-welcome", apptest::siteAccount("greeted", "site-login-secret-of-the-chat-test"));
    bingo::round::Chat* chat = chatOfTheCentreRoom(w);
    if (!chat) return;
    rt::Random::instance().seed(20270104);
    // Each clearing writes the room's welcome anew, as leaving and entering rooms does.
    for (int i = 0; i < 21; ++i) {
        chat->clearRoom();
        const auto& cells = chat->output().cells();
        ASSERT_EQ(cells.size(), 1u);
        const auto& welcome = cells.front();
        ASSERT_TRUE(welcome->text());
        ASSERT_EQ(welcome->text()->plainText().rfind("Welcome to the ", 0), 0u) << welcome->text()->plainText();
        const auto background = welcome->content()->getChildByName("background");
        const rt::Graphics* drawn = nullptr;
        if (auto shape = std::dynamic_pointer_cast<rt::Shape>(background)) drawn = &shape->graphics();
        else if (auto sprite = std::dynamic_pointer_cast<rt::Sprite>(background)) drawn = &sprite->graphics();
        ASSERT_NE(drawn, nullptr) << "the line has its background";
        std::uint32_t fill = 0;
        for (const auto& part : drawn->parts())
            if (part.fill)
                if (const auto* solid = std::get_if<rt::SolidFill>(&*part.fill)) fill = solid->color;
        EXPECT_GE(contrast(welcome->colour(), fill), 4.5)
            << std::hex << "#" << welcome->colour() << " on #" << fill << " (welcome " << std::dec << i << ")";
    }
}

TEST(ChatColoursFlow, APlayerHeldBackIsToldWhyInTheLocalesWords) {
    apptest::StartupWorld w("chat-notices", apptest::siteAccount("repeater", "site-login-secret-of-the-chat-test"));
    bingo::round::Chat* chat = chatOfTheCentreRoom(w);
    if (!chat) return;
    ASSERT_TRUE(w.runUntil([&] { return chat->writingAllowed(); }, 600));
    const auto lastLine = [&] {
        const auto& cells = chat->output().cells();
        return cells.empty() || !cells.back()->text() ? std::string() : cells.back()->text()->plainText();
    };
    // The held-back notices, as the shipped locale words them.
    struct Case {
        const char* why;
        std::vector<std::string> typed;
        const char* notice;
    };
    const Case cases[] = {
        {"one character over and over", {"heyyyyyyy"}, "Please don't repeat the same character so many times."},
        {"a second line inside a second", {"one", "two"}, "You are sending messages too fast. Please wait a moment."},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(w.runUntil([&] { return chat->writingAllowed(); }, 600)) << c.why;
        w.runUntil([] { return false; }, 80); // the one-second window of the line before has passed
        for (const std::string& text : c.typed) {
            chat->input()->replaceSelection(text);
            chat->sendClicked();
        }
        EXPECT_FALSE(chat->writingAllowed()) << c.why;
        EXPECT_EQ(lastLine(), c.notice) << c.why;
    }
}

} // namespace
