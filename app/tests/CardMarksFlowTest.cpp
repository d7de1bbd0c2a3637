// What a player reads on a card in play, from the app's own wiring: the
// player enters the lobby's room and buys cards; every cell's number stays
// readable whatever mark the cell carries. A thunder, a double thunder, an
// instant win, a gift box or a coin reward shows as a badge beside the
// number, never over its digits ("11" must not read "1"), on the web and on
// a phone.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "RoundPlay.h"
#include "StartupWorld.h"
#include "app/room/RoomLink.h"
#include "framework/display/BingoTextField.h"
#include "lobby/MainMenu.h"
#include "round/cards/Card.h"
#include "round/cards/FourCards.h"
#include "round/cards/FourCardsView.h"
#include "round/world/BingoWorld.h"
#include "runtime/display/Event.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/TextField.h"
#include "runtime/testdriver/TestDriver.h"
#include "standins/hostfacts/HostProfile.h"

namespace {

using bingo::round::BingoWorld;
using bingo::round::CardNumber;
constexpr int kMarkFrames = 24;

bingo::ShellOptions markOptions(const std::string& profileName) {
    bingo::ShellOptions o;
    if (auto profile = standin::findHostProfile(profileName)) o.profile = *profile;
    if (o.profile.name == "web") o.pageParameters = {{"guest", "true"}, {"userId", "u7"}, {"http_user_country", "us"}};
    gs::BingoSettings rooms;
    rooms.seed = 20270103;
    rooms.botsPerInstance = 2;
    rooms.botClaimMinMs = rooms.botClaimMaxMs = 10 * 60 * 1000;
    o.embeddedBingo = rooms;
    return o;
}

// Where the digits of a cell's number are drawn, in the cell's coordinates:
// the laid-out line of its number field. A phone draws the field as a
// picture of the same field, which keeps its place in the cell.
rt::Rect digitsOf(const rt::TextField& shown) {
    const rt::TextField* field = &shown;
    if (const auto* bitmap = dynamic_cast<const fw::BingoTextField*>(&shown); bitmap && bitmap->textField())
        field = bitmap->textField().get();
    return rt::Rect(field->x() + (field->boxWidth() - field->textWidth()) / 2, field->y() + rt::TextField::gutter(),
                    field->textWidth(), field->textHeight());
}

bool drawnOnCell(const rt::TextField& number) {
    if (const auto* bitmap = dynamic_cast<const fw::BingoTextField*>(&number); bitmap && bitmap->flattenedCopy())
        return bitmap->flattenedCopy()->parent() && bitmap->flattenedCopy()->visible();
    return number.visible();
}

class CardMarks : public ::testing::TestWithParam<const char*> {};

TEST_P(CardMarks, EveryMarkedCellKeepsItsNumberReadable) {
    const std::string profile = GetParam();
    apptest::StartupWorld w("card-marks-" + profile, markOptions(profile));
    ASSERT_TRUE(w.start()) << w.error;
    ASSERT_NO_FATAL_FAILURE(apptest::reachTheRenderedLobbyWithTickets(w));
    BingoWorld* world = apptest::enterTheCentreRoom(w);
    ASSERT_NE(world, nullptr) << "the centre door's room loads";
    rt::TestDriver driver(w.shell->stage());
    ASSERT_TRUE(w.runUntil([&] { return driver.find("buy_2") && driver.click("buy_2"); }, 600)) << driver.lastError();
    ASSERT_TRUE(w.runUntil([&] { return world->gameStarted() && world->cardsView() && world->fourCards(); },
                           kMarkFrames * 120));
    ASSERT_TRUE(w.runUntil([&] { return world->allBalls().size() >= 2; }, kMarkFrames * 60));
    (void)w.runUntil([] { return false; }, kMarkFrames);
    {
        const std::filesystem::path dir = std::filesystem::path(BINGO_TEST_OUTPUT_DIR);
        std::filesystem::create_directories(dir);
        EXPECT_TRUE(driver.screenshot((dir / ("card-marks-" + profile + ".png")).string()));
    }

    std::map<std::string, int> marks;
    const auto& cards = world->fourCards()->cards();
    for (std::size_t c = 0; c < cards.size(); ++c)
        for (int column = 1; column <= 5; ++column)
            for (int row = 1; row <= 5; ++row) {
                bingo::round::Card& model = *cards[c];
                auto cell = world->cardsView()->cell(static_cast<int>(c), column, row);
                ASSERT_NE(cell, nullptr);
                auto specials = cell->getChildByNameAs<rt::MovieClip>("specials");
                auto number = cell->getChildByNameAs<rt::TextField>("number_txt");
                if (!specials || !number || !specials->visible() || !drawnOnCell(*number)) continue;
                const std::string shownNumber = model.getCardNumber(column, row).number() > 0
                                               ? std::to_string(model.getCardNumber(column, row).number())
                                               : std::string();
                if (shownNumber.empty()) continue;
                const std::string kind = specials->currentFrameLabel();
                if (kind == CardNumber::NORMAL || kind == "free") continue;
                const rt::Rect badge = specials->getBounds(cell.get());
                if (badge.isEmpty()) continue;
                ++marks[kind];
                const rt::Rect digits = digitsOf(*number);
                EXPECT_FALSE(badge.intersects(digits))
                    << profile << ": card " << c + 1 << " cell " << column << "," << row << " (" << shownNumber
                    << "): its " << kind << " mark (" << badge.x << "," << badge.y << " " << badge.width << "x"
                    << badge.height << ") lies over the digits (" << digits.x << "," << digits.y << " " << digits.width
                    << "x" << digits.height << ")";
            }
    EXPECT_GT(marks["thunder"], 0) << "the room places thunder cells";
    EXPECT_GT(marks["doubleThunder"], 0) << "the room places double-thunder cells";
}

INSTANTIATE_TEST_SUITE_P(Profiles, CardMarks, ::testing::Values("web", "android-phone"),
                         [](const auto& p) { return std::string(p.param) == "web" ? std::string("web") : std::string("phone"); });

} // namespace
