// The web room's chat drawn from the shipped art: lines that carry smileys
// show the store's pictures in place of their symbols, the smiley panel
// opens over the box with the owned smileys first, and the list stays inside
// its area however long it grows.
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <map>

#include "WorldFixture.h"
#include "framework/assets/Assets.h"
#include "framework/context/AppContext.h"
#include "runtime/loader/LoadedItems.h"
#include "runtime/loader/LoaderQueue.h"
#include "runtime/loader/SourceTransport.h"
#include "runtime/render/Renderer.h"
#include "runtime/render/RepaintCheck.h"
#include "runtime/tween/Tweener.h"

using namespace bingo::round;
using namespace bingo::round::test;

namespace {

// A small store kept in memory: a price list, the owned counts and a coin balance that buy()
// really changes. The tests can therefore follow a purchase through to the panel. The remaining
// calls do nothing, because no test here depends on their effect.
struct Smileys : SmileySource {
    std::vector<SmileyEntry> entries{{"smiley_crown", "Crown", 20, "smiley_crown", true},
                                     {"smiley_wink", "Wink", 500, "smiley_wink", false},
                                     {"smiley_grin", "Grin", 750, "smiley_grin", false},
                                     {"smiley_cool", "Cool", 1000, "smiley_cool", false}};
    // Neither owned smiley is first in the price list, so the panel has to reorder the list to
    // show them at the front.
    std::map<std::string, int> owned{{"smiley_wink", 1}, {"smiley_cool", 1}};
    std::vector<SmileyEntry> allSmilies() override { return entries; }
    // Looks before it reads, because operator[] on a missing key would add an entry with a count
    // of zero.
    int count(const std::string& key) override { return owned.count(key) ? owned[key] : 0; }
    int coins = 1000;
    bool buy(const std::string& key, std::function<void(const std::string&)>) override {
        // A premium smiley is refused even when its price is below the balance, as with the crown
        // at 20. For the others the price is taken off and the count raised; a key not yet owned
        // starts from zero and becomes 1. The result is told by the return value alone, and the
        // callback is not used.
        for (const auto& e : entries)
            if (e.key == key && !e.premium && e.price <= coins) {
                coins -= e.price;
                ++owned[key];
                return true;
            }
        return false;
    }
    void add(const std::string&) override {}
    void openSmileyShop() override {}
    void openNoMoney(const std::string&) override {}
    void playSound(const std::string&) override {}
};

// Base for the chat tests: it loads the in-game art and the store's art, from which the smiley
// pictures come, and offers a stage to draw on. A test passes smileys in through its services
// before it makes the world.
class ChatPicture : public WorldFixture {
protected:
    void SetUp() override {
        fw::Assets::setLoads(&loads);
        rt::SourceTransport transport(loop, BINGO_DATA_DIR, nullptr);
        rt::LoaderQueue queue(transport, loads);
        queue.add({"ingameUI", "content/ingameUI/library.xml", rt::LoadKind::Library, 100, "", {}, {}, {}});
        queue.add({"store", "content/store/library.xml", rt::LoadKind::Library, 100, "", {}, {}, {}});
        queue.start();
        loop.runUntil([&] { return queue.complete() || queue.failedCount() > 0; }, 100);
        ASSERT_TRUE(loads.library("ingameUI"));
        ASSERT_TRUE(loads.library("store")) << queue.item("store")->error();
    }
    // The asset source would otherwise go on pointing at loads, which is destroyed with this
    // fixture.
    void TearDown() override { fw::Assets::setLoads(nullptr); }

    rt::LoadedItems loads;
    std::shared_ptr<rt::Stage> stage = rt::make<rt::Stage>(loop);
    rt::Tweener tweener{loop};
    fw::AppContext context{loop, tweener, *stage};
    Smileys smileys;
};

TEST_F(ChatPicture, TheChatWithSmileys) {
    ASSERT_TRUE(connect());
    WorldServices s = services();
    s.chat.smileySource = &smileys;
    // Only the welcome line gets a real text; for every other id the id itself stands in.
    s.chat.text = [](const std::string& id) { return id == "IDS_TAVI_CHAT_WELCOME" ? "Welcome to the " : id; };
    makeWorld(std::move(s));
    Chat* chat = world->chat();
    ASSERT_NE(chat, nullptr);
    stage->setStageSize(760, 580);
    stage->addChild(world->content());

    // Thirty plain lines first, so that the list is longer than its area by the time the smileys
    // arrive. The three lines after them cover a symbol at the end of a text, a symbol on its own,
    // and two symbols in one line.
    for (int i = 0; i < 30; ++i) world->updateMsgChat("7", "Bo", "an older line " + std::to_string(i), "1");
    world->updateMsgChat("7", "Bo", "good luck smiley_wink", "1");
    world->updateMsgChat("8", "Ann", "smiley_cool", "2");
    world->updateMsgChat("9", "Cy", "a crown smiley_crown for the winner smiley_grin", "3");
    // Each symbol became the store's picture, not text.
    const auto& last = chat->output().cells().back();
    EXPECT_EQ(last->text()->plainText().find("smiley_"), std::string::npos) << last->text()->plainText();
    ASSERT_NE(chat->smilePanel(), nullptr);
    ASSERT_FALSE(chat->smilePanel()->grid().empty());
    EXPECT_TRUE(chat->smilePanel()->grid().front()->hasPicture());
    // The crown leads the price list but is not owned, so the wink, the first owned entry, must
    // have moved ahead of it.
    EXPECT_EQ(chat->smilePanel()->smilies().front().key, "smiley_wink") << "owned smileys first";

    // The list stays inside its visible area.
    const rt::Rect list = chat->output().holder()->getBounds(stage.get());
    const auto mask = chat->output().holder()->mask();
    ASSERT_TRUE(mask);
    const rt::Rect area = mask->getBounds(stage.get());
    EXPECT_LT(list.y, area.y) << "the older lines stand above the area";

    world->content()->setAlpha(1); // the room's fade-in waits for the round; the picture does not
    std::filesystem::create_directories(BINGO_TEST_OUTPUT_DIR);
    rt::Renderer renderer(*stage);
    renderer.setBackgroundColor(0x0b1e44);
    // The frame with the panel open is drawn where it changed since the one
    // before, which must equal a whole repaint.
    rt::RepaintCheck repaints(*stage, loop, std::numeric_limits<int>::max());
    // Taken with the panel still closed, this is the earlier frame that the second check, with the
    // panel open, is compared with.
    repaints.check();
    std::string error;
    EXPECT_TRUE(renderer.writeScreenshot(std::string(BINGO_TEST_OUTPUT_DIR) + "/world-chat-lines.png", &error))
        << error;
    chat->smileClicked();
    ASSERT_TRUE(chat->smilePanelVisible());
    loop.advanceMs(100);
    EXPECT_TRUE(renderer.writeScreenshot(std::string(BINGO_TEST_OUTPUT_DIR) + "/world-chat-smileys.png", &error))
        << error;
    // On failure the message shows the last difference found, or nothing if none was recorded.
    EXPECT_TRUE(repaints.check()) << (repaints.differences().empty() ? "" : repaints.differences().back());
}

// A coin smiley bought from the panel's tooltip goes into the input, is
// sent through the room and comes back from the service as a picture.
TEST_F(ChatPicture, ACoinSmileyIsBoughtAndSent) {
    ASSERT_TRUE(connect());
    WorldServices s = services();
    s.chat.smileySource = &smileys;
    makeWorld(std::move(s));
    Chat* chat = world->chat();
    ASSERT_NE(chat, nullptr);
    stage->addChild(world->content());
    chat->smileClicked();
    ChatSmilePanel& panel = *chat->smilePanel();
    // Finds a smiley's cell by its key, since its place in the grid depends on what is owned. The
    // list and the grid share their index. An unknown key gives a null pointer.
    auto at = [&](const std::string& key) {
        for (std::size_t i = 0; i < panel.smilies().size(); ++i)
            if (panel.smilies()[i].key == key) return panel.grid()[i]->content();
        return std::shared_ptr<rt::DisplayObjectContainer>{};
    };
    auto send = [](const std::shared_ptr<rt::DisplayObject>& target, const char* type) {
        rt::MouseEvent e(type);
        target->dispatchEvent(e);
    };
    // The smiley is not owned yet, so the way to it leads over the tooltip: rolling over the cell
    // shows it, and its button buys. The price of 750 leaves 250 of the 1000 coins.
    send(at("smiley_grin"), rt::MouseEvent::ROLL_OVER);
    ASSERT_TRUE(panel.toolTipShown());
    ASSERT_TRUE(panel.toolTip().button());
    send(panel.toolTip().button(), rt::MouseEvent::CLICK);
    EXPECT_EQ(smileys.coins, 250);
    // The cell is looked up again because the purchase makes the smiley an owned one, and owned
    // smileys stand first. This click picks it for the input and closes the panel.
    send(at("smiley_grin"), rt::MouseEvent::CLICK);
    EXPECT_FALSE(chat->smilePanelVisible());
    // Counted before sending, so that the wait below ends only when a new line has been added to
    // the list.
    const std::size_t before = chat->output().cells().size();
    chat->sendClicked();
    ASSERT_TRUE(loop.runUntil([&] { return chat->output().cells().size() > before; }, 200)) << "the line comes back";
    const auto& line = chat->output().cells().back();
    // Exactly one picture in the returned line: the symbol survived the way through the service
    // and was turned into a graphic once.
    EXPECT_EQ(line->text()->paragraph().graphics().size(), 1u) << line->text()->plainText();
}

} // namespace
