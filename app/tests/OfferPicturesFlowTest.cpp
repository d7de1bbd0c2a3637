// What a player reads off the offers on a phone, in the running game: each
// of the purchase panel's four options shows a picture of its own count of
// cards, and the starter pack's regular price is struck through beside the
// price the player pays.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "RoundPlay.h"
#include "StartupWorld.h"
#include "app/economy/ShellEconomy.h"
#include "app/room/RoomLink.h"
#include "service/Save.h"
#include "service/Session.h"
#include "app/store/ShellOffers.h"
#include "framework/screens/UIManager.h"
#include "lobby/RoomStoryPopup.h"
#include "runtime/display/Shape.h"
#include "runtime/display/TextField.h"
#include "runtime/testdriver/TestDriver.h"
#include "standins/hostfacts/HostProfile.h"
#include "store/StarterPackScreen.h"

namespace {

bingo::ShellOptions phone() {
    bingo::ShellOptions o;
    o.profile = *standin::findHostProfile("android-phone");
    return o;
}

bool shownOnStage(const rt::DisplayObject& o) {
    for (const rt::DisplayObject* at = &o; at; at = at->parent())
        if (!at->visible() || at->alpha() <= 0.02) return false;
    return o.stage() != nullptr;
}

// The shown drawings (not texts) below an object, in stage coordinates.
void drawings(const rt::DisplayObject& o, std::vector<rt::Rect>& out) {
    if (!o.visible() || o.alpha() <= 0.02 || dynamic_cast<const rt::TextField*>(&o)) return;
    if (const auto* children = o.childList(); children && !children->empty()) {
        for (const auto& child : *children) drawings(*child, out);
        return;
    }
    const rt::Rect r = o.getBounds(o.stage());
    if (!r.isEmpty()) out.push_back(r);
}

TEST(OfferPicturesFlow, EachCardOptionPicturesItsOwnCountOfCards) {
    apptest::StartupWorld w("option-pictures", phone());
    ASSERT_TRUE(w.start()) << w.error;
    ASSERT_NO_FATAL_FAILURE(apptest::reachTheRenderedLobbyWithTickets(w));
    ASSERT_NE(apptest::enterTheCentreRoom(w), nullptr);
    rt::TestDriver driver(w.shell->stage());
    ASSERT_TRUE(w.runUntil([&] {
        auto last = driver.find("buy_4");
        return last && shownOnStage(*last);
    }, 600)) << "the options show";
    // A picture of more cards spreads wider: the four widths rise with the count.
    std::optional<double> narrower;
    for (int n = 1; n <= 4; ++n) {
        const std::string name = "buy_" + std::to_string(n);
        auto option = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(driver.find(name));
        ASSERT_NE(option, nullptr) << name;
        auto picture = option->getChildByName("cardsArt");
        ASSERT_NE(picture, nullptr) << name << " has no picture of its cards";
        ASSERT_TRUE(shownOnStage(*picture)) << name;
        const double width = picture->getBounds(picture->stage()).width;
        if (narrower) {
            EXPECT_GT(width, *narrower + 1) << name << " shows the same picture as the option before it";
        }
        narrower = width;
    }
}

// The start has stored its count of starts and the offer knows its pack.
bool settled(apptest::StartupWorld& w) {
    return w.runUntil([&] {
        auto* economy = w.shell->economy();
        return economy && economy->session() && economy->session()->connected() && economy->coinMirror().inFlight() == 0 &&
               !w.shell->save()->unsaved() && w.shell->offers() && w.shell->offers()->starterPack().initialised();
    }, 1500);
}

TEST(OfferPicturesFlow, TheStarterPacksRegularPriceIsStruckThrough) {
    std::filesystem::path home;
    {
        // The offer runs from the second start.
        apptest::StartupWorld first("starter-price-1", phone());
        first.starterPackOffer = true;
        ASSERT_TRUE(first.start() && first.reachLobby()) << first.error;
        home = first.shellOptions.dataHome;
        ASSERT_TRUE(settled(first));
        first.runUntil([] { return false; }, 240);
    }
    apptest::StartupWorld w("starter-price-2", phone());
    w.shellOptions.dataHome = home;
    w.starterPackOffer = true;
    ASSERT_TRUE(w.start() && w.reachLobby()) << w.error;
    ASSERT_TRUE(settled(w));
    ASSERT_TRUE(w.runUntil([&] {
        if (auto story = apptest::popupOf<lobby::RoomStoryPopup>()) story->close();
        return apptest::popupOf<store::StarterPackScreen>() != nullptr;
    }, 1500)) << "the lobby opens the offer at the second start";
    auto popup = apptest::popupOf<store::StarterPackScreen>();
    w.runUntil([] { return false; }, 12);
    auto buy = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(popup->content()->getChildByName("buyBtn"));
    ASSERT_NE(buy, nullptr);
    auto regular = apptest::findText(buy, "text");
    auto price = apptest::findText(buy, "value");
    ASSERT_TRUE(regular && price);
    ASSERT_EQ(regular->text(), popup->texts().regular);
    ASSERT_EQ(price->text(), popup->texts().price);
    // The words themselves, not their box: a line must cross them at mid height.
    const rt::Rect box = regular->getBounds(regular->stage());
    const double textWidth = regular->textWidth();
    const double middle = box.y + box.height / 2;
    const rt::Rect words(box.x + (box.width - textWidth) / 2, box.y, textWidth, box.height);
    std::vector<rt::Rect> lines;
    drawings(*buy, lines);
    bool struck = false;
    for (const auto& r : lines)
        struck = struck || (r.height < box.height && r.y <= middle + 4 && r.bottom() >= middle - 4 && r.x <= words.x &&
                            r.right() >= words.right());
    EXPECT_TRUE(struck) << "no line across \"" << regular->text() << "\"";
    const rt::Rect paid = price->getBounds(price->stage());
    for (const auto& r : lines) {
        if (r.height < box.height && r.width < box.width) {
            EXPECT_FALSE(r.intersects(paid)) << "a line lies over the price the player pays";
        }
    }
}

} // namespace
