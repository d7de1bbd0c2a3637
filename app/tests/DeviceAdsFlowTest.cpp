// The device's ad placements in the running game, headless on the virtual
// clock: with no ad network on this machine, each placement shown puts a
// placeholder card with its name on the screen, beneath the popups, which
// takes no clicks, covers none of the game's controls and goes by itself;
// the web, whose ads the hosting page shows, has none.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <regex>
#include <utility>
#include <string>
#include <vector>
#include <set>

#include "RoundPlay.h"
#include "StartupWorld.h"
#include "app/campaigns/DeviceAdsStandIn.h"
#include "app/room/RoomEntry.h"
#include "app/room/RoomLink.h"
#include "app/campaigns/ShellAds.h"
#include "framework/context/AppContext.h"
#include "framework/display/BingoTextField.h"
#include "framework/screens/UIManager.h"
#include "lobby/MainMenu.h"
#include "lobby/MainMenuEntry.h"
#include "runtime/display/Event.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextField.h"
#include "runtime/testdriver/TestDriver.h"
#include "standins/hostfacts/HostProfile.h"
#include "tutorial/Steps.h"

namespace {

std::shared_ptr<rt::DisplayObjectContainer> adCard() {
    return std::dynamic_pointer_cast<rt::DisplayObjectContainer>(
        fw::UIManager::i()->popupContainer->getChildByName(bingo::DeviceAdsStandIn::kPlaceholderName));
}

// The placement a card stands for, the name of its title line.
std::string placementOf(const std::shared_ptr<rt::DisplayObjectContainer>& card) {
    if (!card || card->numChildren() < 2) return "";
    auto line = std::dynamic_pointer_cast<rt::TextField>(card->getChildAt(1));
    return line ? line->name() : "";
}

// The words a card shows the player, line by line.
std::string wordsOf(const std::shared_ptr<rt::DisplayObjectContainer>& card) {
    std::string out;
    for (int i = 0; card && i < card->numChildren(); ++i)
        if (auto line = std::dynamic_pointer_cast<rt::TextField>(card->getChildAt(i))) out += line->text() + "|";
    return out;
}

// The placement the card on show stands for ("" with none); the oldest of
// them while several are up.
std::string cardPlacement() { return placementOf(adCard()); }

// The placements of every card on show.
std::set<std::string> cardsOnShow() {
    std::set<std::string> names;
    const auto& layer = fw::UIManager::i()->popupContainer;
    for (int i = 0; i < layer->numChildren(); ++i) {
        auto child = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(layer->getChildAt(i));
        if (child && child->name() == bingo::DeviceAdsStandIn::kPlaceholderName) names.insert(placementOf(child));
    }
    return names;
}

bingo::ShellOptions adsHost(const char* profile) {
    bingo::ShellOptions o;
    o.profile = *standin::findHostProfile(profile);
    return o;
}

TEST(DeviceAdsFlow, EachPlacementShownOnADeviceShowsItsPlaceholderForAWhile) {
    apptest::StartupWorld w("device-ads", adsHost("android-phone"));
    ASSERT_TRUE(w.start() && w.reachLobby()) << w.error;
    // The lobby asks for "pre_game" as it is built.
    ASSERT_TRUE(w.runUntil([] { return cardPlacement() == "pre_game"; }, 600)) << "the lobby's placement shows";
    auto card = adCard();
    EXPECT_FALSE(card->mouseEnabled()) << "the card never takes the player's clicks";
    EXPECT_FALSE(card->mouseChildren());
    ASSERT_TRUE(w.runUntil([] { return adCard() == nullptr; }, 600)) << "the card goes by itself";
    // The summary's placement, as the summary asks for it.
    ASSERT_NE(w.shell->ads(), nullptr);
    ASSERT_TRUE(w.shell->ads()->placements().isSupported());
    w.shell->ads()->postRound();
    EXPECT_EQ(cardPlacement(), "post_round");
    ASSERT_TRUE(w.runUntil([] { return adCard() == nullptr; }, 600));
}

// A card says when it comes, in the player's words: never the placement's
// own name, whatever the name holds (a threshold, an amount, a room, the
// network's spelling).
TEST(DeviceAdsFlow, ACardShowsNoPlacementsName) {
    apptest::StartupWorld w("device-ads-words", adsHost("android-phone"));
    ASSERT_TRUE(w.start() && w.reachLobby()) << w.error;
    ASSERT_TRUE(w.runUntil([] { return lobby::MainMenu::hasBeenRendered(); }, 600));
    w.runUntil([] { return adCard() == nullptr; }, 600);
    const std::regex codeWord("[a-z]+[0-9]+|[0-9]+[a-z]{2,}|_|lessthan|acheiv", std::regex::icase);
    for (const char* placement : {"tickets_lessthan20", "tickets_lessthan10", "coins_lessthan500", "buy_coins2500",
                                  "roomunlock_pinkdiamond", "close_acheivements", "after_5th_win", "post_round"}) {
        w.shell->ads()->showContent(placement);
        std::shared_ptr<rt::DisplayObjectContainer> card;
        const auto& layer = fw::UIManager::i()->popupContainer;
        for (int i = 0; i < layer->numChildren(); ++i)
            if (auto c = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(layer->getChildAt(i));
                c && c->name() == bingo::DeviceAdsStandIn::kPlaceholderName && placementOf(c) == placement)
                card = c;
        ASSERT_NE(card, nullptr) << placement << " shows a card";
        std::string spaced = placement;
        std::replace(spaced.begin(), spaced.end(), '_', ' ');
        const std::string words = wordsOf(card);
        EXPECT_FALSE(std::regex_search(words, codeWord)) << placement << " reads \"" << words << "\"";
        EXPECT_EQ(words.find(spaced), std::string::npos) << placement << " reads \"" << words << "\"";
        EXPECT_GT(words.size(), 4u) << placement << " reads nothing";
        w.runUntil([] { return adCard() == nullptr; }, 600);
    }
}

TEST(DeviceAdsFlow, TheWebShowsNoPlaceholder) {
    apptest::StartupWorld w("web-ads", adsHost("web"));
    ASSERT_TRUE(w.start() && w.reachLobby()) << w.error;
    ASSERT_TRUE(w.runUntil([] { return lobby::MainMenu::hasBeenRendered(); }, 600));
    w.runUntil([] { return adCard() != nullptr; }, 120);
    EXPECT_EQ(adCard(), nullptr);
    EXPECT_FALSE(w.shell->ads()->placements().isSupported());
}

// The content requests the game sends as the player goes on (the lobby's
// first entry, a room's entry) reach the device's SDK: each puts its own
// card on the screen; the web shows none of them.
struct ContentStep {
    const char* where;
    const char* card; // the placement the card stands for
    std::function<bool(apptest::StartupWorld&)> go;
};

const std::vector<ContentStep>& contentSteps() {
    static const std::vector<ContentStep> steps = {
        {"the lobby's first entry", "game_launch",
         [](apptest::StartupWorld& w) {
             return w.reachLobby() && w.runUntil([] { return lobby::MainMenu::hasBeenRendered(); }, 600);
         }},
        {"a room's entry", "play_room",
         [](apptest::StartupWorld& w) { return apptest::enterTheCentreRoom(w) != nullptr; }},
    };
    return steps;
}

// Plays the steps, noting every card the screen shows in each.
std::vector<std::set<std::string>> cardsAlongTheSteps(const char* profile, const char* home) {
    apptest::StartupWorld w(home, adsHost(profile));
    std::vector<std::set<std::string>> seen(contentSteps().size());
    std::size_t current = 0;
    rt::Lifetime life;
    EXPECT_TRUE(w.start()) << w.error;
    if (!w.shell) return seen;
    w.shell->stage().addEventListener(rt::Event::ENTER_FRAME, life, [&](rt::Event&) {
        for (const auto& card : cardsOnShow()) seen[current].insert(card);
    });
    for (current = 0; current < contentSteps().size(); ++current) {
        const ContentStep& step = contentSteps()[current];
        if (!step.go(w)) {
            ADD_FAILURE() << profile << ": " << step.where << " not reached";
            break;
        }
        // A card shows as its request is sent; give it a few frames.
        w.runUntil([&] { return seen[current].count(step.card) > 0; }, 120);
    }
    return seen;
}

TEST(DeviceAdsFlow, EachContentRequestOnADeviceShowsItsNamedCard) {
    const auto seen = cardsAlongTheSteps("android-phone", "device-content");
    for (std::size_t i = 0; i < contentSteps().size(); ++i)
        EXPECT_EQ(seen[i].count(contentSteps()[i].card), 1u) << contentSteps()[i].where << " shows \""
                                                             << contentSteps()[i].card << "\"";
}

TEST(DeviceAdsFlow, TheWebShowsNoCardForAContentRequest) {
    const auto seen = cardsAlongTheSteps("web", "web-content");
    for (std::size_t i = 0; i < contentSteps().size(); ++i)
        EXPECT_TRUE(seen[i].empty()) << contentSteps()[i].where << " shows a card on the web";
}

} // namespace

namespace {

bool adShownOnStage(const rt::DisplayObject& o) {
    for (const rt::DisplayObject* at = &o; at; at = at->parent())
        if (!at->visible() || at->alpha() <= 0.02) return false;
    return o.stage() != nullptr;
}

// What the player clicks on the stage: shown sprites that answer the
// pointer, outside the cards, and not the whole-stage backdrops behind popups.
void adControlsBelow(const rt::DisplayObject& o, const rt::Stage& stage, std::vector<const rt::DisplayObject*>& out) {
    if (!o.visible() || o.alpha() <= 0.02 || o.name() == bingo::DeviceAdsStandIn::kPlaceholderName) return;
    if (const auto* sprite = dynamic_cast<const rt::Sprite*>(&o);
        sprite && sprite->mouseEnabled() &&
        (sprite->buttonMode() || sprite->hasEventListener(rt::MouseEvent::CLICK))) {
        const rt::Rect r = o.getBounds(&stage);
        if (!r.isEmpty() && !(r.width >= 0.9 * stage.stageWidth() && r.height >= 0.9 * stage.stageHeight()))
            out.push_back(&o);
        return;
    }
    if (const auto* children = o.childList())
        for (const auto& child : *children) adControlsBelow(*child, stage, out);
}

// The words a player reads at o and where they stand on the stage: a shown
// text field, or a device's bitmap field, whose words show as its picture
// while the field itself stays hidden. None for anything else.
std::optional<std::pair<std::string, rt::Rect>> wordsAt(const rt::DisplayObject& o, const rt::Stage& stage) {
    const auto* field = dynamic_cast<const rt::TextField*>(&o);
    if (!field || field->text().find_first_not_of(" \t\r\n") == std::string::npos) return std::nullopt;
    if (const auto* bitmap = dynamic_cast<const fw::BingoTextField*>(&o); bitmap && bitmap->flattenedCopy()) {
        const auto& picture = *bitmap->flattenedCopy();
        if (!adShownOnStage(picture)) return std::nullopt;
        return std::make_pair(field->text(), picture.getBounds(&stage));
    }
    if (!adShownOnStage(o)) return std::nullopt;
    return std::make_pair(field->text(), o.getBounds(&stage));
}

// Every frame a card shows: what of the game it lies over.
struct AdOverlaps {
    std::set<std::string> cards;       // placements seen
    double widest = 0;                 // the widest card seen, in stage pixels
    std::set<std::string> overControl; // "placement over control"
    std::set<std::string> overBar;
    std::set<std::string> overPopup;
    std::set<std::string> overText; // "placement over popup's text"
    std::set<std::string> overScreenText; // "placement over a screen's text" (a room's status line, a header)
    std::set<std::string> overDoorPanel;  // "placement over the lobby's door panel"

    // The words of the screens beneath the popups (and of the cards a room
    // holds beside them), which a card hides as much as a popup's.
    void screenTextsUnder(const rt::Stage& stage, const fw::UIManager& layers, const std::string& name, const rt::Rect& r) {
        const std::set<const rt::DisplayObject*> apart = {layers.popupContainer.get(), layers.overlayContainer.get(),
                                                          layers.middleContainer.get()};
        std::function<void(const rt::DisplayObject&)> texts = [&](const rt::DisplayObject& o) {
            if (apart.count(&o)) return;
            if (const auto words = wordsAt(o, stage); words && words->second.intersects(r))
                overScreenText.insert(name + " over \"" + words->first.substr(0, 30) + "\"");
            if (!o.visible() || o.alpha() <= 0.02) return;
            if (const auto* kids = o.childList())
                for (const auto& k : *kids) texts(*k);
        };
        texts(stage);
    }

    void look(rt::Stage& stage) {
        // Before the screens are made (the start's connection) no card shows.
        if (!fw::AppContext::exists() || !fw::AppContext::current().hasUi()) return;
        const auto& layers = *fw::UIManager::i();
        std::vector<std::shared_ptr<rt::DisplayObjectContainer>> shown;
        for (const auto* layer : {&layers.popupContainer, &layers.overlayContainer})
            for (int i = 0; i < (*layer)->numChildren(); ++i) {
                auto child = std::dynamic_pointer_cast<rt::DisplayObjectContainer>((*layer)->getChildAt(i));
                if (child && child->name() == bingo::DeviceAdsStandIn::kPlaceholderName && adShownOnStage(*child))
                    shown.push_back(child);
            }
        if (shown.empty()) return;
        std::vector<const rt::DisplayObject*> controls;
        adControlsBelow(stage, stage, controls);
        for (const auto& card : shown) {
            const std::string name = placementOf(card);
            cards.insert(name);
            const rt::Rect r = card->getBounds(&stage);
            widest = std::max(widest, r.width);
            for (const auto* c : controls)
                if (c->getBounds(&stage).intersects(r)) overControl.insert(name + " over " + c->name());
            for (const auto& part : layers.middleContainer->childList() ? *layers.middleContainer->childList()
                                                                        : std::vector<std::shared_ptr<rt::DisplayObject>>{})
                if (adShownOnStage(*part) && part->getBounds(&stage).intersects(r)) {
                    // The top bar or the team board: over any shown piece of it.
                    std::vector<const rt::DisplayObject*> pieces;
                    std::function<void(const rt::DisplayObject&)> leaves = [&](const rt::DisplayObject& o) {
                        if (!o.visible() || o.alpha() <= 0.02) return;
                        const auto* kids = o.childList();
                        if (!kids || kids->empty()) {
                            if (o.getBounds(&stage).intersects(r)) pieces.push_back(&o);
                            return;
                        }
                        for (const auto& k : *kids) leaves(*k);
                    };
                    leaves(*part);
                    if (!pieces.empty()) overBar.insert(name + " over " + part->name());
                }
            // A text of a popup or of the overlay layer (a guide's words) the card lies on.
            for (const auto* layer : {&layers.popupContainer, &layers.overlayContainer}) {
                std::function<void(const rt::DisplayObject&)> texts = [&](const rt::DisplayObject& o) {
                    if (o.name() == bingo::DeviceAdsStandIn::kPlaceholderName) return;
                    if (const auto words = wordsAt(o, stage); words && words->second.intersects(r))
                        overText.insert(name + " over \"" + words->first.substr(0, 30) + "\"");
                    if (!o.visible() || o.alpha() <= 0.02) return;
                    if (const auto* kids = o.childList())
                        for (const auto& k : *kids) texts(*k);
                };
                texts(**layer);
            }
            screenTextsUnder(stage, layers, name, r);
            // The lobby's door panel is read as one framed whole, its frame and
            // the door picture inside it included.
            if (auto menu = std::dynamic_pointer_cast<lobby::MainMenu>(layers.screen());
                menu && menu->entry() && menu->entry()->content() && adShownOnStage(*menu->entry()->content()) &&
                menu->entry()->content()->getBounds(&stage).intersects(r))
                overDoorPanel.insert(name + " over the door panel");
            // A popup opened after the card stands over it.
            if (card->parent() != layers.popupContainer.get()) overPopup.insert(name + " off the popup layer");
            else if (const auto& popups = layers.popupScreens())
                for (const auto& popup : *popups)
                    if (popup && popup->content() && popup->content()->parent() == layers.popupContainer.get() &&
                        layers.popupContainer->getChildIndex(*popup->content()) < layers.popupContainer->getChildIndex(*card))
                        overPopup.insert(name + " over " + popup->className());
        }
    }
};

std::string adJoined(const std::set<std::string>& s) {
    std::string out;
    for (const auto& e : s) out += (out.empty() ? "" : "; ") + e;
    return out;
}

// The lobby's placements and a room's entry on a device host, every card
// looked at in each frame it shows.
void expectCardsCoverNothingInTheLobbyOrARoom(const char* profile, const std::string& home) {
    apptest::StartupWorld w(home, adsHost(profile));
    ASSERT_TRUE(w.start()) << profile << ": " << w.error;
    AdOverlaps seen;
    // Each frame as it ends, as the player sees it.
    auto looking = [&](std::function<bool()> until) {
        return [&seen, &w, until] {
            seen.look(w.shell->stage());
            return until();
        };
    };
    ASSERT_TRUE(w.reachLobby());
    ASSERT_TRUE(w.runUntil(looking([] { return lobby::MainMenu::hasBeenRendered(); }), 600));
    w.runUntil(looking([] { return adCard() == nullptr; }), 600);
    // The summary's placement, over the lobby.
    w.shell->ads()->postRound();
    w.runUntil(looking([] { return false; }), 12);
    w.runUntil(looking([] { return adCard() == nullptr; }), 600);
    // A room's entry.
    bingo::RoomLink* link = w.shell->roomLink();
    ASSERT_NE(link, nullptr);
    w.enterRoom(1);
    ASSERT_TRUE(w.runUntil(looking([&] { return link->entry().stage() == bingo::RoomEntry::Stage::InRoom; }), 4000));
    w.runUntil(looking([] { return adCard() == nullptr; }), 600);
    EXPECT_TRUE(seen.cards.count("pre_game") && seen.cards.count("post_round") && seen.cards.count("play_room"))
        << adJoined(seen.cards);
    EXPECT_TRUE(seen.overControl.empty()) << adJoined(seen.overControl);
    EXPECT_TRUE(seen.overBar.empty()) << adJoined(seen.overBar);
    EXPECT_TRUE(seen.overPopup.empty()) << adJoined(seen.overPopup);
    EXPECT_TRUE(seen.overText.empty()) << adJoined(seen.overText);
    EXPECT_TRUE(seen.overScreenText.empty()) << adJoined(seen.overScreenText);
    EXPECT_TRUE(seen.overDoorPanel.empty()) << adJoined(seen.overDoorPanel);
    // As large on the stage as the host draws the phones' art (twice on the
    // retina tablet), so its words read as a popup's do.
    const double scale = std::string(profile) == "ios-retina-tablet" ? 2048.0 / 960 : 1;
    EXPECT_NEAR(seen.widest, 260 * scale, 2) << "a card drawn at another scale than the host's art";
}

TEST(DeviceAdsFlow, ACardCoversNoControlNoBarAndNoPopupInTheLobbyOrARoom) {
    expectCardsCoverNothingInTheLobbyOrARoom("android-phone", "device-ads-place");
}

// Each device host lays its screens out its own way: the cards find their
// free place on each.
class DeviceAdsPlaces : public ::testing::TestWithParam<const char*> {};

TEST_P(DeviceAdsPlaces, ACardCoversNoControlNoBarNoPopupAndNoScreenText) {
    expectCardsCoverNothingInTheLobbyOrARoom(GetParam(), std::string("device-ads-place-") + GetParam());
}

INSTANTIATE_TEST_SUITE_P(Hosts, DeviceAdsPlaces, ::testing::Values("desktop", "ios-phone", "iphone5", "ios-tablet", "ios-retina-tablet"),
                         [](const auto& p) {
                             std::string n = p.param;
                             for (char& ch : n)
                                 if (ch == '-') ch = '_';
                             return n;
                         });

// A new player on a phone: the guest gate's popups, the tutorial's welcome
// and its room with the guide's words over it, each frame as it ends.
TEST(DeviceAdsFlow, ACardCoversNoPopupTextAtTheGuestGateOrInTheTutorialRoom) {
    apptest::StartupWorld w("device-ads-tutorial", adsHost("android-phone"));
    w.newPlayer = true;
    ASSERT_TRUE(w.start()) << w.error;
    AdOverlaps seen;
    auto looking = [&](std::function<bool()> until) {
        return [&seen, &w, until] {
            seen.look(w.shell->stage());
            return until();
        };
    };
    // Through the gate as a player passes it.
    rt::TestDriver driver(w.shell->stage());
    ASSERT_TRUE(w.runUntil(looking([&] {
        if (w.shell->inLobby()) return true;
        w.passGuestGateStep(driver);
        return false;
    }), 3000));
    ASSERT_TRUE(w.runUntil(looking([] { return apptest::popupOf<tutorial::TWelcome>() != nullptr; }), 600));
    // A card asked while the welcome is up.
    w.shell->ads()->showContent("tutorial_welcome");
    w.runUntil(looking([] { return false; }), 30);
    ASSERT_TRUE(w.runUntil(looking([&] { return driver.click("continueBtn"); }), 120)) << driver.lastError();
    ASSERT_TRUE(w.runUntil(looking([] { return apptest::popupOf<tutorial::TPlayGame>() != nullptr; }), 2000));
    // And one while the guide speaks in the tutorial room.
    w.shell->ads()->showContent("tutorial_room");
    w.runUntil(looking([] { return adCard() == nullptr; }), 600);
    EXPECT_TRUE(seen.cards.count("tutorial_welcome") && seen.cards.count("tutorial_room")) << adJoined(seen.cards);
    EXPECT_TRUE(seen.overControl.empty()) << adJoined(seen.overControl);
    EXPECT_TRUE(seen.overBar.empty()) << adJoined(seen.overBar);
    EXPECT_TRUE(seen.overPopup.empty()) << adJoined(seen.overPopup);
    EXPECT_TRUE(seen.overText.empty()) << adJoined(seen.overText);
    EXPECT_TRUE(seen.overScreenText.empty()) << adJoined(seen.overScreenText);
}

} // namespace

namespace {

// The tutorial holds the ads as it holds every popup: from its welcome
// over the lobby to its room's first round, on the few tickets it gives, no
// card opens ("Entering a room", "Low on tickets").
TEST(DeviceAdsFlow, TheTutorialAsksForNoCard) {
    apptest::StartupWorld w("device-ads-tutorial-round", adsHost("android-phone"));
    w.newPlayer = true;
    ASSERT_TRUE(w.start()) << w.error;
    // The cards that opened once the tutorial showed; those of the guest
    // gate and the lobby's first build may still be going as it starts.
    std::set<std::string> seen, before;
    rt::Lifetime life;
    bool watching = false;
    w.shell->stage().addEventListener(rt::Event::ENTER_FRAME, life, [&](rt::Event&) {
        if (!fw::AppContext::exists() || !fw::AppContext::current().hasUi()) return;
        if (!watching && apptest::popupOf<tutorial::TWelcome>() != nullptr) {
            watching = true;
            before = cardsOnShow();
        }
        if (watching)
            for (const auto& card : cardsOnShow())
                if (!before.count(card)) seen.insert(card);
    });
    rt::TestDriver driver(w.shell->stage());
    ASSERT_TRUE(w.runUntil([&] {
        if (w.shell->inLobby()) return true;
        w.passGuestGateStep(driver);
        return false;
    }, 3000));
    ASSERT_TRUE(w.runUntil([] { return apptest::popupOf<tutorial::TWelcome>() != nullptr; }, 600));
    ASSERT_TRUE(w.runUntil([&] { return driver.click("continueBtn"); }, 120)) << driver.lastError();
    ASSERT_TRUE(w.runUntil([] { return apptest::popupOf<tutorial::TPlayGame>() != nullptr; }, 2000));
    w.runUntil([] { return false; }, 600);
    EXPECT_TRUE(watching);
    EXPECT_TRUE(seen.empty()) << "cards over the tutorial: " << adJoined(seen);
}

} // namespace
