// The winners board drawn from the "ingameUI" art: prizes before any winner,
// own bingos booked with their sound and the web place animation, paging on
// the web and the iPad, bot names, and prizes that follow the room's size.
#include <gtest/gtest.h>

#include <filesystem>

#include "OptionArtFixture.h"
#include "framework/assets/DeviceProfile.h"
#include "round/controls/WinnersView.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/TextField.h"
#include "runtime/render/Renderer.h"

using namespace bingo::round;

namespace {

// Each test picks its look through make, so nothing is built up front. The hooks read fraction and
// table from the fixture when called, which lets a test change them after the board exists.
class WinnersViewTest : public test::OptionArtFixture {
protected:
    // The view is released while the base fixture is still up. The device profile is global, so it
    // is put back to web here, or an iPad test would leak its profile into the next one.
    void TearDown() override {
        view.reset();
        fw::DeviceProfile::set(fw::DeviceProfile::web());
        OptionArtFixture::TearDown();
    }

    // Rank rewards: 1st 1000 coins and 5 tickets, 2nd 500/3, from 3rd 250/1.
    static RankReward reward(int position) {
        if (position == 1) return {1000, 40, 5};
        if (position == 2) return {500, 30, 3};
        return {250, 20, 1};
    }

    // The profile is switched before the view is built, and the winners exist before the view that
    // is constructed on them. Only the iPad look touches the profile, so a caller that loops over
    // looks has to restore it.
    void make(WinnersLook look, bool rankRewards = true, bool tutorial = false) {
        if (look == WinnersLook::IPad) fw::DeviceProfile::set(fw::DeviceProfile::tablet(true));
        compensation.setRules({reward, [this] { return fraction; }, nullptr, nullptr, nullptr});
        WinnersHooks h;
        h.isPlayer = [](const std::string& id) { return id == "mbme"; };
        h.playSound = [this](const std::string& s) { sounds.push_back(s); };
        h.tutorialRoom = [tutorial] { return tutorial; };
        winners = std::make_unique<Winners>(compensation, h, look == WinnersLook::IPad);
        WinnersViewHooks v;
        v.rewardFor = reward;
        v.payoutFraction = [this] { return fraction; };
        v.hasRankRewards = [rankRewards] { return rankRewards; };
        // Rows count from 1 while the vector counts from 0. A row outside the table gives nullopt,
        // which the board shows as empty prize texts.
        v.rankRow = [this](int n) -> std::optional<RankReward> {
            if (n < 1 || n > static_cast<int>(table.size())) return std::nullopt;
            return table[static_cast<std::size_t>(n - 1)];
        };
        v.tutorialRoom = [tutorial] { return tutorial; };
        v.playSound = [this](const std::string& s) { sounds.push_back(s); };
        // No picture is loaded: the request is recorded as path and size, for example
        // "content/botPictures/John_17.jpg@26".
        v.loadPicture = [this](const WinnerPicture& p, const std::shared_ptr<rt::DisplayObjectContainer>&, int size) {
            pictures.push_back(p.path + "@" + std::to_string(size));
        };
        v.topLayer = [this] { return stage; };
        view = std::make_unique<WinnersView>(*winners, look, v);
        // A failed ASSERT returns from this function only, not from the calling test, and it needs
        // a void function to do so.
        ASSERT_TRUE(view->content());
        stage->addChild(view->content());
    }

    // The field is searched in the row's "item" child when there is one, otherwise in the row
    // itself. A missing row or field comes back as a marker text, so the comparison fails with a
    // readable message.
    std::string text(int row, const char* field) {
        auto r = view->row(row);
        if (!r) return "<no row>";
        auto item = r->getChildByNameAs<rt::DisplayObjectContainer>("item");
        auto f = (item ? item : std::static_pointer_cast<rt::DisplayObjectContainer>(r))->getChildByNameAs<rt::TextField>(field);
        return f ? f->text() : "<no field>";
    }
    // Gives the frame label the row's clip stands on, which tells a prize row ("prizeFirt",
    // "prizeNormal") from a winner row ("first", "normal"). The row must exist.
    std::string itemFrame(int row) {
        auto item = view->row(row)->getChildByNameAs<rt::MovieClip>("item");
        return item ? item->currentLabel() : "<no item>";
    }
    void runFrames(int n) {
        loop.advanceFrames(n);
    }

    double fraction = 1.0;
    // The room's prize table, row by row (the positions 1, 2 and 3 on).
    std::vector<RankReward> table = {{1000, 40, 5}, {500, 30, 3}, {250, 20, 1}};
    Compensation compensation;
    std::unique_ptr<Winners> winners;
    std::unique_ptr<WinnersView> view;
    std::vector<std::string> sounds, pictures;
};

// Entries: two bots, the player, more bots.
const std::vector<std::string> kFive = {"bot1&Maria_42&0&1", "bot2&John_17&1&1", "bot3&Lucy_55&2&1",
                                        "bot4&Peter_11&0&1", "bot5&Anna_90&3&1"};

// The list is taken by value, so kFive keeps its five entries. A count of 0 gives an empty list,
// and one above the list's size would pad it with empty entries.
std::vector<std::string> firstOf(int n, std::vector<std::string> list = kFive) {
    list.resize(static_cast<std::size_t>(n));
    return list;
}

} // namespace

TEST_F(WinnersViewTest, BeforeAnyWinnerTheRowsShowPositionsAndScaledPrizes) {
    struct Case {
        bool rankRewards;
        double fraction;
        std::vector<std::string> money, tickets;
    };
    // With 0.333, 500 coins become 166.5 and show as 167, and 250 become 83.25 and show as 84.
    // Without rank rewards the texts are empty rather than "0".
    const Case cases[] = {
        {true, 1.0, {"1,000", "500", "250"}, {"5", "3", "1"}},
        {true, 0.333, {"333", "167", "84"}, {"5", "3", "1"}}, // coins rounded up, tickets unscaled
        {false, 1.0, {"", "", ""}, {"", "", ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fraction);
        fraction = c.fraction;
        make(WinnersLook::Web, c.rankRewards);
        for (int n = 1; n <= 3; ++n) {
            EXPECT_EQ(text(n, "pos_txt"), std::to_string(n));
            EXPECT_EQ(text(n, "money_txt"), c.money[static_cast<std::size_t>(n - 1)]);
            EXPECT_EQ(text(n, "tickets_txt"), c.tickets[static_cast<std::size_t>(n - 1)]);
        }
        EXPECT_EQ(itemFrame(1), "prizeFirt");
        EXPECT_EQ(itemFrame(2), "prizeNormal");
        EXPECT_FALSE(view->upControl()->visible());
        EXPECT_FALSE(view->downControl()->visible());
        // The next pass adds another board to the same stage, so this one is taken off first.
        stage->removeChild(*view->content());
    }
}

// A table whose second row starts at position 4 shows that row second: the
// rows of the table, not the prizes of positions 1, 2 and 3; a row past the
// table's end shows nothing.
TEST_F(WinnersViewTest, BeforeAnyWinnerEachRowShowsItsRowOfThePrizeTable) {
    // The reward function would give 500 coins for position 2, so the 110 in the second row can
    // only come from the table.
    table = {{300, 60, 10}, {110, 22, 3}};
    make(WinnersLook::Web);
    EXPECT_EQ(text(1, "money_txt"), "300");
    EXPECT_EQ(text(2, "money_txt"), "110");
    EXPECT_EQ(text(2, "tickets_txt"), "3");
    EXPECT_EQ(text(3, "money_txt"), "");
    EXPECT_EQ(text(3, "tickets_txt"), "");
}

TEST_F(WinnersViewTest, OthersWinsBookNothingAndOnlyRedraw) {
    make(WinnersLook::Web);
    view->addWinner(firstOf(2));
    EXPECT_TRUE(sounds.empty());
    EXPECT_EQ(compensation.money, 0);
    EXPECT_FALSE(view->placeAnimationPlaying());
    EXPECT_EQ(text(1, "name_txt"), "Maria"); // a bot's suffix is not shown ...
    EXPECT_EQ(text(2, "name_txt"), "John");
    EXPECT_EQ(itemFrame(1), "first");
    EXPECT_EQ(itemFrame(2), "normal");
    // ... while its picture file takes the whole name.
    EXPECT_EQ(pictures, (std::vector<std::string>{"content/botPictures/Maria_42.jpg@32",
                                                  "content/botPictures/John_17.jpg@26"}));
}

TEST_F(WinnersViewTest, OwnBingosPlayTheirSoundAndTheWebWaitsForThePlaceAnimation) {
    struct Case {
        const char* name;
        WinnersLook look;
        bool tutorial;
        int position;
        const char* sound;
        bool animates;
    };
    const Case cases[] = {
        {"second on the web", WinnersLook::Web, false, 2, "place_bingo_2", true},
        {"fourth on the web", WinnersLook::Web, false, 4, "Vo_bingo", false},
        {"first in the tutorial room", WinnersLook::Web, true, 1, "Vo_bingo", false},
        {"second on the iPad", WinnersLook::IPad, false, 2, "place_bingo_2", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sounds.clear();
        make(c.look, true, c.tutorial);
        // Bots fill the places before the player: position 4 means three bots and then Ana. The
        // third field of her entry stays 1 in every case and does not decide her position.
        auto list = firstOf(c.position - 1);
        list.push_back("mbme&Ana&1&0");
        view->addWinner(list);
        ASSERT_FALSE(sounds.empty());
        EXPECT_EQ(sounds.front(), c.sound);
        EXPECT_EQ(winners->myPos(), std::vector<int>{c.position});
        EXPECT_EQ(view->placeAnimationPlaying(), c.animates);
        // Position 4 on the three-row web board is clamped to row 3, but the checks below use
        // ownRow only when the position fits on the first page.
        const int ownRow = std::min(c.position, winners->rowsPerPage());
        if (c.animates) {
            // The rows still show the prizes until "winner_board".
            EXPECT_EQ(itemFrame(ownRow), "prizeNormal");
            // Forty frames are enough for the animation to end; its finish sound must then be the
            // last one played.
            runFrames(40);
            EXPECT_FALSE(view->placeAnimationPlaying());
            EXPECT_EQ(sounds.back(), WinnersView::FINISH_SOUND);
        }
        // A fourth place on the web lies below the first page, so there is no row to read the name
        // from.
        if (c.position <= winners->rowsPerPage()) {
            EXPECT_EQ(text(ownRow, "name_txt"), "Ana");
        }
        // The view was built on the current winners, which the next make replaces, so it is
        // released first.
        view.reset();
    }
}

TEST_F(WinnersViewTest, PagingMovesOneEntryAtATime) {
    struct Case {
        const char* name;
        WinnersLook look;
        int moves;         // down moves asked for
        int topPosition;   // the top row's position after them
        bool downShown;
    };
    // Five winners leave two steps on the three-row web board, ending with position 3 on top, and
    // one step on the four-row iPad board, ending with position 2.
    const Case cases[] = {
        {"web, one move", WinnersLook::Web, 1, 2, true},
        {"web, two moves", WinnersLook::Web, 2, 3, false},
        {"web, a third move does nothing", WinnersLook::Web, 3, 3, false},
        {"iPad, one swipe", WinnersLook::IPad, 1, 2, false},
        {"iPad, a second swipe does nothing", WinnersLook::IPad, 2, 2, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        make(c.look);
        view->addWinner(kFive);
        EXPECT_TRUE(view->downControl()->visible());
        EXPECT_EQ(text(1, "pos_txt"), "1");
        for (int i = 0; i < c.moves; ++i) {
            // The web pages by a click on the down control, the iPad by a swipe passed to the
            // touch handler. One swipe of -30 moves one entry, like one click.
            if (c.look == WinnersLook::Web) {
                rt::MouseEvent click(rt::MouseEvent::CLICK);
                view->downControl()->dispatchEvent(click);
            } else {
                view->touchInputHandler(0, -30);
            }
        }
        EXPECT_EQ(text(1, "pos_txt"), std::to_string(c.topPosition));
        EXPECT_EQ(view->downControl()->visible(), c.downShown);
        EXPECT_TRUE(view->upControl()->visible());
        // The name starts at index 5, after "bot3&", and ends before the underscore: in
        // "bot3&Lucy_55&2&1" the underscore is at 9, so four characters give "Lucy".
        EXPECT_EQ(text(1, "name_txt"), kFive[static_cast<std::size_t>(c.topPosition - 1)].substr(
                                           5, kFive[static_cast<std::size_t>(c.topPosition - 1)].find('_') - 5));
        view.reset();
        // The web cases never set the profile themselves, so an iPad case has to hand it back.
        fw::DeviceProfile::set(fw::DeviceProfile::web());
    }
}

TEST_F(WinnersViewTest, TwoOwnWinsAreBookedEachAtItsPositionsPrize) {
    make(WinnersLook::Web);
    view->addWinner({"mbme&Ana&0&0"});
    // Any animation of the first win gets time to end before the second list arrives.
    runFrames(40);
    view->addWinner({"mbme&Ana&0&0", "bot2&John_17&1&1", "mbme&Ana&3&0"});
    runFrames(40);
    EXPECT_EQ(winners->myPos(), (std::vector<int>{1, 3}));
    // First place pays 1000 coins and third 250. The repeated first entry in the second list must
    // not be paid again, or the sum would be 2250.
    EXPECT_EQ(compensation.money, 1000 + 250);
    EXPECT_EQ(compensation.tickets, 5 + 1);
    EXPECT_EQ(text(3, "name_txt"), "Ana");
}

TEST_F(WinnersViewTest, ShownCoinsFollowThePlayersInTheRoomButTicketsDoNot) {
    make(WinnersLook::Web);
    view->addWinner(firstOf(3));
    // The hook reads this member at each call, so the board need not be rebuilt; the reset and the
    // repeated list make it draw again with half the coins.
    fraction = 0.5;
    view->reset();
    view->addWinner(firstOf(3));
    EXPECT_EQ(text(1, "money_txt"), "500");
    EXPECT_EQ(text(2, "money_txt"), "250");
    EXPECT_EQ(text(1, "tickets_txt"), "5");
}

TEST_F(WinnersViewTest, ScreenshotOfAFullBoard) {
    make(WinnersLook::Web);
    view->addWinner(kFive);
    stage->setStageSize(960, 640);
    rt::Renderer renderer(*stage);
    renderer.setBackgroundColor(0x0b1e44);
    renderer.render();
    // The first row's gold band is drawn where the art puts the board.
    const rt::Rect b = view->row(1)->getBounds(stage.get());
    EXPECT_GT(b.width, 100);
    // The probe sits ten pixels inside the row's left edge at half its height. The mask drops the
    // top byte, so only the colour is compared; a pixel still in the background colour would mean
    // the row was not drawn.
    EXPECT_NE(renderer.frame().pixel(static_cast<int>(b.x + 10), static_cast<int>(b.y + b.height / 2)) & 0xFFFFFF, 0x0b1e44u);
    std::filesystem::create_directories(BINGO_TEST_OUTPUT_DIR);
    std::string error;
    EXPECT_TRUE(renderer.writeScreenshot(std::string(BINGO_TEST_OUTPUT_DIR) + "/winners-board-web.png", &error)) << error;
}

// The phones' board is the web's art without its place animation: nothing
// of that animation shows over the board's title, before or after bingos,
// and a row's picture stays inside its row, clear of the position.
TEST_F(WinnersViewTest, ThePhoneBoardShowsNoPlaceAnimationAndKeepsPicturesInTheirRows) {
    make(WinnersLook::Phone);
    auto board = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(view->content());
    ASSERT_TRUE(board);
    auto first = board->getChildByName("firstMc");
    ASSERT_TRUE(first) << "the shipped board carries the web's place animation";
    EXPECT_FALSE(first->visible());
    // The player takes first place here, so an own bingo is also shown to leave the animation
    // hidden.
    view->addWinner(firstOf(3, {"mbme&Me_1&0&1", "bot2&John_17&1&1", "bot3&Lucy_55&2&1"}));
    runFrames(24);
    EXPECT_FALSE(first->visible());
    auto row = view->row(1);
    ASSERT_TRUE(row);
    auto holder = row->getChildByNameAs<rt::DisplayObjectContainer>("imageHolder");
    auto pos = row->getChildByName("pos_txt");
    ASSERT_TRUE(holder && pos);
    // A picture at its own size, centred in the holder as the loader draws it.
    auto picture = rt::make<rt::Sprite>();
    picture->graphics().beginFill(0x336699);
    // A square of 57 centred on the origin runs from -28.5 to 28.5, so the holder's origin is the
    // picture's centre.
    picture->graphics().drawRect(-28.5, -28.5, 57, 57);
    picture->graphics().endFill();
    holder->addChild(picture);
    // Both bounds are measured in the row's own space, so the holder's offset and scale count. The
    // limits of -1 and 41 leave one unit of play around the 40-high row.
    const rt::Rect p = picture->getBounds(row.get());
    const rt::Rect n = pos->getBounds(row.get());
    EXPECT_GE(p.y, -1);
    EXPECT_LE(p.y + p.height, 41) << "the picture stays inside its 40-high row";
    EXPECT_GE(p.x, n.x + n.width) << "the picture is clear of the position";
}
