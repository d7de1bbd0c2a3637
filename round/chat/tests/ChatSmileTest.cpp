// The smiley panel against a small smiley manager: the grid's order and
// looks, buying from the tooltip with coins and with money, too few coins,
// the price texts, and smileys whose symbol is empty.
#include <gtest/gtest.h>

#include <map>

#include "round/chat/ChatSmilePanel.h"

using namespace bingo::round;

namespace {

// A smiley manager held in memory. With 200 coins the player can afford "smile" at 100 but not
// "heart" at 1500; "star" is the one premium entry, and "blank" has no symbol to type.
struct Shop : SmileySource {
    std::vector<SmileyEntry> entries{{"star", "Star", 20, "(*)", true},
                                     {"smile", "Smile", 100, ":)", false},
                                     {"blank", "Blank", 10, "", false},
                                     {"heart", "Heart", 1500, "<3", false}};
    std::map<std::string, int> owned;
    int coins = 200;
    std::vector<std::string> sounds, noMoney, added;
    // Keeps the callback of a real-money purchase, so a test decides when and with which key the
    // payment finishes.
    std::function<void(const std::string&)> pendingMoney;

    std::vector<SmileyEntry> allSmilies() override { return entries; }
    // The lookup comes first because operator[] would insert a zero entry, and the test with too
    // few coins expects the map to stay empty.
    int count(const std::string& key) override { return owned.count(key) ? owned[key] : 0; }
    bool buy(const std::string& key, std::function<void(const std::string&)> onBought) override {
        for (const auto& e : entries) {
            if (e.key != key) continue;
            if (e.premium) {
                // A premium purchase only starts here: no coins are taken and nothing is owned
                // until the callback runs and add is called.
                pendingMoney = onBought;
                return true;
            }
            // A price equal to the balance still goes through. The refusal comes before any
            // change, so a failed purchase leaves coins and ownership alone.
            if (e.price > coins) return false;
            coins -= e.price;
            // A coin purchase is complete on return, and onBought is not called for it.
            ++owned[key];
            return true;
        }
        return false;
    }
    void add(const std::string& key) override {
        added.push_back(key);
        ++owned[key];
    }
    void openSmileyShop() override {}
    void openNoMoney(const std::string& what) override { noMoney.push_back(what); }
    void playSound(const std::string& id) override { sounds.push_back(id); }
};

// Builds a panel on its own shop. The hooks hold the shop's address and this, so a Panel must stay
// where it was constructed. The shop is declared before the panel and is therefore destroyed after
// it.
struct Panel {
    Shop shop;
    std::vector<std::string> intoInput;
    std::unique_ptr<ChatSmilePanel> panel;
    explicit Panel(bool standaloneWeb = false) {
        // The tooltip clip is left null, so the tooltip has no button and the tests call
        // buyFromToolTip directly.
        ChatSmilePanel::Hooks h;
        h.source = &shop;
        // Each call makes a new sprite, so every cell has a clip with its own position and alpha.
        h.picture = [](const std::string&) { return std::make_shared<rt::Sprite>(); };
        h.standaloneWeb = standaloneWeb;
        h.putIntoInput = [this](const SmileyEntry& e) { intoInput.push_back(e.key); };
        panel = std::make_unique<ChatSmilePanel>(h);
    }
    // Positions change whenever ownership does, so tests look a key up again after a purchase. The
    // 99 for an unknown key lies outside the four-smiley grid.
    std::size_t indexOf(const std::string& key) {
        for (std::size_t i = 0; i < panel->smilies().size(); ++i)
            if (panel->smilies()[i].key == key) return i;
        return 99;
    }
};

TEST(ChatSmilePanel, WithNothingOwnedEverySmileyIsFadedAndSoldOnHover) {
    Panel p;
    ASSERT_EQ(p.panel->grid().size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(p.panel->grid()[i]->mode(), ChatSmileMode::TOOLTIP_PANEL);
        EXPECT_DOUBLE_EQ(p.panel->grid()[i]->content()->alpha(), 0.3);
        // The click comes before the hover to show that a smiley not owned never reaches the
        // input, which is checked after the loop.
        p.panel->click(i);
        p.panel->hover(i);
        EXPECT_TRUE(p.panel->toolTipShown());
    }
    EXPECT_TRUE(p.intoInput.empty());
    // Cells sit three to a row, 35 by 40.
    EXPECT_DOUBLE_EQ(p.panel->grid()[3]->content()->x(), 0);
    // Index 3 is column 0 of row 1, the first cell of the second row.
    EXPECT_DOUBLE_EQ(p.panel->grid()[3]->content()->y(), 40);
    EXPECT_DOUBLE_EQ(p.panel->grid()[2]->content()->x(), 70);
}

TEST(ChatSmilePanel, ACoinPurchaseMovesTheSmileyIntoTheOwnedGroupAtOnce) {
    Panel p;
    // Hovering chooses the item: the purchase that follows acts on the smiley the tooltip shows.
    p.panel->hover(p.indexOf("smile"));
    p.panel->buyFromToolTip();
    EXPECT_EQ(p.shop.coins, 100);
    EXPECT_EQ(p.shop.sounds, std::vector<std::string>{"buy"});
    EXPECT_FALSE(p.panel->toolTipShown());
    // "smile" stood second, after "star". As the only owned smiley it now leads the grid.
    ASSERT_EQ(p.indexOf("smile"), 0u);
    EXPECT_EQ(p.panel->grid()[0]->mode(), ChatSmileMode::PANEL);
    EXPECT_DOUBLE_EQ(p.panel->grid()[0]->content()->alpha(), 1.0);
    // A panel starts hidden, so it has to be shown first for the last check to prove that the
    // click closed it.
    p.panel->setVisible(true);
    p.panel->click(0);
    EXPECT_EQ(p.intoInput, std::vector<std::string>{"smile"});
    EXPECT_FALSE(p.panel->visible());
}

// After a purchase the grid is rebuilt under a resting pointer: a click on
// the smiley not owned that now lies there offers it for sale.
TEST(ChatSmilePanel, AClickOnASmileyNotOwnedShowsItsBuyTooltip) {
    Panel p;
    p.panel->hover(p.indexOf("smile"));
    p.panel->buyFromToolTip();
    ASSERT_FALSE(p.panel->toolTipShown());
    // The order is now smile, star, blank, heart, so this index is 3.
    const std::size_t heart = p.indexOf("heart");
    p.panel->click(heart);
    EXPECT_TRUE(p.panel->toolTipShown());
    EXPECT_EQ(p.panel->toolTip().item().key, "heart");
    EXPECT_TRUE(p.intoInput.empty()) << "a smiley not owned goes into no line";
}

TEST(ChatSmilePanel, TooFewCoinsOpensTheNoMoneyPopupAndDebitsNothing) {
    Panel p;
    p.panel->hover(p.indexOf("heart"));
    // The price of 1500 exceeds the 200 coins, so the shop's buy returns false.
    p.panel->buyFromToolTip();
    EXPECT_EQ(p.shop.coins, 200);
    EXPECT_EQ(p.shop.noMoney, std::vector<std::string>{"IDS_TAVI_PROFILE_SMILYES"});
    EXPECT_TRUE(p.shop.owned.empty());
}

TEST(ChatSmilePanel, AMoneyPurchaseCountsOnlyWhenItFinishesWithAKey) {
    Panel p;
    p.panel->hover(p.indexOf("star"));
    p.panel->buyFromToolTip();
    // Stops the test if no purchase was started, since calling an empty std::function throws.
    ASSERT_TRUE(p.shop.pendingMoney);
    // The empty key reports a payment that did not finish, so nothing may be added. The shop keeps
    // the callback, which lets the same purchase finish properly two lines on.
    p.shop.pendingMoney("");
    EXPECT_TRUE(p.shop.added.empty());
    p.shop.pendingMoney("star");
    EXPECT_EQ(p.shop.added, std::vector<std::string>{"star"});
    EXPECT_EQ(p.panel->grid()[p.indexOf("star")]->mode(), ChatSmileMode::PANEL);
    // A single sound in the list shows that neither the start of the purchase nor the unfinished
    // report played one.
    EXPECT_EQ(p.shop.sounds, std::vector<std::string>{"buy"});
}

TEST(ChatSmilePanel, AnOwnedSmileyWithoutASymbolDoesNothingWhenClicked) {
    Panel p;
    p.shop.owned["blank"] = 1;
    // Ownership was changed behind the panel's back, so the grid must be rebuilt before "blank"
    // moves to the front.
    p.panel->showSmileBuy();
    ASSERT_EQ(p.indexOf("blank"), 0u);
    p.panel->click(0);
    EXPECT_TRUE(p.intoInput.empty());
}

TEST(ChatSmilePanel, OutsideClicksCloseItUnlessOnTheSmileyButton) {
    Panel p;
    p.panel->setVisible(true);
    // The grid is 3 * 35 = 105 px wide, so x = 500 is outside it and only the object's name keeps
    // the panel open. The same point with another name closes it below.
    p.panel->stageClicked(500, 5, "smileBtn");
    EXPECT_TRUE(p.panel->visible());
    p.panel->stageClicked(10, 10, "cell");
    EXPECT_TRUE(p.panel->visible());
    p.panel->stageClicked(500, 5, "sendBtn");
    EXPECT_FALSE(p.panel->visible());
}

TEST(SmiliesToolTip, PricesOnEachBuild) {
    struct Case {
        SmileyEntry entry;
        bool standaloneWeb;
        std::string value;
        bool mark;
    };
    // Premium prices count tenths of a dollar, so 20 reads as 2 and 25 as 2.5. The build changes
    // only where the currency goes, and coin prices read the same on both.
    const Case cases[] = {
        {{"s", "", 20, "x", true}, true, "$ 2", true},
        {{"s", "", 20, "x", true}, false, "2 USD", true},
        {{"s", "", 1500, "x", false}, true, "1,500", false},
        {{"s", "", 1500, "x", false}, false, "1,500", false},
        {{"s", "", 1234567, "x", false}, false, "1,234,567", false},
        {{"s", "", 25, "x", true}, false, "2.5 USD", true},
    };
    for (const auto& c : cases) {
        // A null clip is allowed: the texts and the premium mark are still set, only the button is
        // absent.
        SmiliesToolTip tip(nullptr, c.standaloneWeb);
        tip.setItem(c.entry);
        EXPECT_EQ(tip.value(), c.value);
        EXPECT_EQ(tip.caption(), "Buy");
        EXPECT_EQ(tip.premiumMarkShown(), c.mark);
        EXPECT_FALSE(tip.hasButton());
    }
}

TEST(ChatSmile, LooksPerPlace) {
    struct Case {
        const char* mode;
        double scale, alpha;
        bool hand;
    };
    const Case cases[] = {{"", 0.5, 1, true},
                          {"tooltip_imput", 0.25, 1, true},
                          {"tooltip_cell", 0.4, 1, true},
                          {"tooltip_panel", 0.5, 0.3, true},
                          {"tooltip_profile", 0.5, 1, false}};
    for (const auto& c : cases) {
        ChatSmile smile({"k", "", 1, ":)", false}, c.mode, [](const std::string&) { return std::make_shared<rt::Sprite>(); });
        EXPECT_DOUBLE_EQ(smile.content()->scaleX(), c.scale) << c.mode;
        EXPECT_DOUBLE_EQ(smile.content()->alpha(), c.alpha) << c.mode;
        EXPECT_EQ(smile.look().handCursor, c.hand) << c.mode;
    }
    ChatSmile missing({"k", "", 1, ":)", false}, "", [](const std::string&) { return nullptr; });
    EXPECT_FALSE(missing.hasPicture());
    // The empty clip keeps its natural scale of 1.0 instead of the 0.5 this mode gives a real
    // picture.
    EXPECT_DOUBLE_EQ(missing.content()->scaleX(), 1.0);
}

} // namespace

#include "round/chat/Chat.h"

namespace {

// The panel inside the box: the smiley button opens it rebuilt, a click on
// an owned smiley puts it into the input and closes it, and lines find the
// panel's symbols.
TEST(ChatSmilePanel, InsideTheChatBox) {
    rt::Loop loop(true);
    // The host keeps a pointer to this shop, so it is declared before the chat and outlives it.
    Shop shop;
    shop.owned["smile"] = 1;
    ChatHost host;
    std::vector<std::string> sent;
    host.sendChatMessage = [&](const std::string& t) { sent.push_back(t); };
    host.smileySource = &shop;
    host.smileyPicture = [](const std::string&) { return std::make_shared<rt::Sprite>(); };
    host.makeSmiley = [](const SmileyEntry&, std::string_view) { return std::make_shared<rt::Sprite>(); };
    Chat chat(loop, host);
    ASSERT_NE(chat.smilePanel(), nullptr);
    int opened = 0;
    chat.onSmilePanelOpened = [&] { ++opened; };
    shop.owned["heart"] = 1; // bought elsewhere: shows at the next opening
    chat.smileClicked();
    EXPECT_TRUE(chat.smilePanelVisible());
    EXPECT_EQ(opened, 1);
    // Both owned smileys come first in shop order, "smile" then "heart", so "heart" is at index 1.
    ASSERT_EQ(chat.smilePanel()->smilies()[1].key, "heart");
    chat.smilePanel()->click(1);
    EXPECT_FALSE(chat.smilePanelVisible());
    chat.sendClicked();
    // What reaches the line is the smiley's symbol, not its key or name.
    EXPECT_EQ(sent, std::vector<std::string>{"<3"});
    // The symbol sits between letters without spaces, and one graphic in the paragraph shows that
    // it was still found.
    chat.updateMsgChat("1", "Bo", "a<3b", "1");
    EXPECT_EQ(chat.output().cells().back()->text()->paragraph().graphics().size(), 1u);
}

} // namespace

#include "runtime/core/Loop.h"
#include "runtime/display/Event.h"
#include "runtime/display/Stage.h"

namespace {

// The panel's reactions come from the pointer itself: hovering a smiley the
// player lacks shows its tooltip, the tooltip's button buys it, a click on an
// owned smiley puts it into the input, and a click on the stage outside the
// panel hides it (telling the box), except on the smiley button.
TEST(ChatSmilePanel, ThePointerDrivesIt) {
    Shop shop;
    shop.owned["smile"] = 1;
    std::vector<std::string> intoInput;
    int hidden = 0;
    auto tooltip = std::make_shared<rt::Sprite>();
    auto buyBtn = std::make_shared<rt::Sprite>();
    buyBtn->setName("buyBtn");
    tooltip->addChild(buyBtn);
    ChatSmilePanel::Hooks h;
    h.source = &shop;
    h.picture = [](const std::string&) { return std::make_shared<rt::Sprite>(); };
    h.tooltipClip = tooltip;
    h.putIntoInput = [&](const SmileyEntry& e) { intoInput.push_back(e.key); };
    h.hidden = [&] { ++hidden; };
    ChatSmilePanel panel(h);
    auto send = [](const std::shared_ptr<rt::DisplayObject>& target, const char* type) {
        rt::MouseEvent e(type);
        target->dispatchEvent(e);
    };
    // Looks the clip up anew on each call, because the purchase below reorders the grid. An
    // unknown key gives null, which send would dereference, so only keys of the shop may be asked
    // for.
    auto at = [&](const std::string& key) {
        for (std::size_t i = 0; i < panel.smilies().size(); ++i)
            if (panel.smilies()[i].key == key) return panel.grid()[i]->content();
        return std::shared_ptr<rt::DisplayObjectContainer>{};
    };

    send(at("smile"), rt::MouseEvent::CLICK);
    EXPECT_EQ(intoInput, std::vector<std::string>{"smile"});
    send(at("heart"), rt::MouseEvent::ROLL_OVER);
    ASSERT_TRUE(panel.toolTipShown());
    EXPECT_EQ(panel.toolTip().item().key, "heart");
    // Raises the balance above the 1500 that "heart" costs; the starting 200 would have been
    // refused.
    shop.coins = 2000;
    send(buyBtn, rt::MouseEvent::CLICK);
    EXPECT_EQ(shop.count("heart"), 1) << "bought from the tooltip's button";
    EXPECT_FALSE(panel.toolTipShown());

    rt::Loop loop(true);
    auto stage = rt::make<rt::Stage>(loop);
    stage->setStageSize(400, 300);
    auto smileBtn = std::make_shared<rt::Sprite>();
    smileBtn->setName("smileBtn");
    // The later click lands on this child and not on the button itself, so the button has to be
    // recognised through its parent.
    auto smileBtnFace = std::make_shared<rt::Sprite>();
    smileBtn->addChild(smileBtnFace);
    stage->addChild(smileBtn);
    // Away from the origin, stage coordinates differ from the panel's own: a click at 110, 110 is
    // 10, 10 inside the grid.
    panel.content()->setX(100);
    panel.content()->setY(100);
    stage->addChild(panel.content());
    panel.setVisible(true);
    auto stageClick = [&](const std::shared_ptr<rt::DisplayObject>& target, double x, double y) {
        rt::MouseEvent e(rt::MouseEvent::CLICK, true);
        e.stageX = x;
        e.stageY = y;
        target->dispatchEvent(e);
    };
    stageClick(at("star"), 110, 110); // a faded smiley: inside, and no click into the input
    // This point is above and to the left of the panel, so it counts as outside and only the
    // button keeps the panel open.
    stageClick(smileBtnFace, 10, 10);
    EXPECT_TRUE(panel.visible()) << "inside the panel, and on the smiley button";
    EXPECT_EQ(hidden, 0);
    // Relative to the panel this is 250, 150, beyond the 105 px of the grid's width, and the
    // target is the bare stage.
    stageClick(stage, 350, 250);
    EXPECT_FALSE(panel.visible());
    EXPECT_EQ(hidden, 1);
}

} // namespace

#include "runtime/assets/AssetLibrary.h"

namespace {

// On the box's art a grid taller than the panel's area is scrolled with the
// thumb, as the chat list is: pressing it hides the tooltip, a move drags
// the thumb along its track and the grid with it, a release anywhere on the
// stage ends the drag, and the panel opens again at its first rows.
TEST(ChatSmilePanel, ItsThumbDragsTheGrid) {
    auto loaded = rt::AssetLibrary::loadFile(BINGO_DATA_DIR "/content/ingameUI/library.xml");
    ASSERT_TRUE(loaded.library) << loaded.error;
    auto art = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(loaded.library->createInstance("chat"));
    ASSERT_TRUE(art);
    rt::Loop loop(true);
    auto stage = rt::make<rt::Stage>(loop);
    stage->setStageSize(400, 400);
    stage->addChild(art);
    Shop shop;
    // Eight more make twelve smileys, which fill four rows of three: 160 px of grid in an area of
    // 120.
    for (int i = 0; i < 8; ++i) shop.entries.push_back({"s" + std::to_string(i), "S", 10, "s" + std::to_string(i), false});
    ChatHost host;
    host.smileySource = &shop;
    host.smileyPicture = [](const std::string&) { return std::make_shared<rt::Sprite>(); };
    Chat chat(loop, host, art);
    ChatSmilePanel& panel = *chat.smilePanel();
    chat.smileClicked();
    ASSERT_TRUE(chat.smilePanelVisible());
    ASSERT_TRUE(panel.scrollBarVisible()) << "four rows of 40 px in a 120 px area";

    auto bar = art->getChildByNameAs<rt::DisplayObjectContainer>("chatMc")
                   ->getChildByNameAs<rt::DisplayObjectContainer>("smilePanel")
                   ->getChildByNameAs<rt::DisplayObjectContainer>("scrollBar_mc");
    auto thumb = bar->getChildByName("ruler_mc");
    const double top = thumb->y();
    // The thumb's y is its top edge, so it can travel the track's height less its own.
    const double range = bar->getChildByName("background_mc")->height() - thumb->height();
    ASSERT_GT(range, 0);
    // A point just inside the thumb in stage coordinates, taken before the drag so that later
    // moves are measured from the starting grip.
    const rt::Point grip = thumb->localToGlobal({5, 5});

    panel.hover(0); // a smiley the player lacks
    ASSERT_TRUE(panel.toolTipShown());
    stage->pointerMove(grip.x, grip.y);
    stage->pointerDown(grip.x, grip.y);
    EXPECT_FALSE(panel.toolTipShown()) << "pressing the thumb hides the tooltip";
    stage->pointerMove(grip.x, grip.y + range / 2);
    EXPECT_DOUBLE_EQ(thumb->y(), top + range / 2);
    // Half the track moves the grid by half of the 40 px that do not fit, to -20.
    EXPECT_DOUBLE_EQ(panel.holderY(), (120 - 160) * 0.5);
    // Goes 500 px below the grip to show that both the thumb and the grid stop at their ends.
    stage->pointerMove(grip.x, grip.y + 500);
    EXPECT_DOUBLE_EQ(thumb->y(), top + range) << "the thumb stays on its track";
    EXPECT_DOUBLE_EQ(panel.holderY(), 120 - 160) << "the last row at the bottom of the area";
    // The release happens away from the thumb. Moving back to the grip afterwards would pull the
    // grid to the top if the drag were still running.
    stage->pointerUp(300, 390);
    stage->pointerMove(grip.x, grip.y);
    EXPECT_DOUBLE_EQ(panel.holderY(), 120 - 160) << "released: the grid stays";

    // The grid is still at its last row here, so the zero offset and the thumb's return to its top
    // come from reset alone.
    panel.reset();
    EXPECT_DOUBLE_EQ(panel.holderY(), 0);
    EXPECT_DOUBLE_EQ(thumb->y(), top);
}

} // namespace
