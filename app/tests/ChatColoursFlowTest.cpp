// The room's chat in the running game: a sender whose line comes without a
// colour of its own ("-1") gets one of the seven name colours, drawn anew
// for each line, never black; a player held back from sending is told why,
// in the locale's words.
#include <gtest/gtest.h>

#include <algorithm>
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
    w.shell->enterRoom(menu->centreRoom());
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
