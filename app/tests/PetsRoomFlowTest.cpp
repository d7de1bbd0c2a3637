// The puppies and kittens room in the running game: the player enters it
// from the lobby and buys cards; the local service places each card's pet
// and house and calls the balls. The player daubs the called numbers; once
// the service confirms that a card's daubs join its pet to its house, the
// pet walks over the daubed cells into its house, the player claims, the
// service confirms the bingo and the summary credits the pet's item once.
// The service recorded that item with the bingo: under its bound the
// player's save keeps it, and a pet's item no bingo brought home is
// clipped. On the web and a phone profile, with screenshots of the walk
// and the victory.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "RoundPlay.h"
#include "StartupWorld.h"
#include "app/room/RoomLink.h"
#include "app/summary/ShellSummary.h"
#include "economy/popups/LevelUp.h"
#include "lobby/MainMenu.h"
#include "platform/Platform.h"
#include "rooms/pets/CardPuppies.h"
#include "rooms/pets/CardPuppiesView.h"
#include "rooms/pets/PetLook.h"
#include "round/cards/FourCards.h"
#include "round/world/BingoWorld.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/MovieClip.h"
#include "runtime/testdriver/TestDriver.h"
#include "standins/gameservice/service/Service.h"
#include "standins/hostfacts/HostProfile.h"
#include "tutorial/RoomRound.h"
#include "tutorial/TutorialState.h"

namespace {

using apptest::popupOf;
using apptest::screenName;
using eco::summary::GameResume;
using rooms::pets::CardPuppies;
constexpr int kFrames = 24;
constexpr int kPetsRoom = 32;

std::string shot(const std::string& profile, const std::string& moment) {
    const auto dir = std::filesystem::path(BINGO_TEST_OUTPUT_DIR);
    std::filesystem::create_directories(dir);
    return (dir / ("pets-" + profile + "-" + moment + ".png")).string();
}

bingo::ShellOptions options(const std::string& profileName) {
    bingo::ShellOptions o;
    if (auto profile = standin::findHostProfile(profileName)) o.profile = *profile;
    if (o.profile.name == "web") o.pageParameters = {{"guest", "true"}, {"userId", "u32"}, {"http_user_country", "us"}};
    // Bots slow to claim: the player's bingo is the round's first.
    gs::BingoSettings rooms;
    rooms.seed = 20270132;
    rooms.botsPerInstance = 2;
    rooms.botClaimMinMs = rooms.botClaimMaxMs = 10 * 60 * 1000;
    o.embeddedBingo = rooms;
    return o;
}

// Where a card's pet and house must stand, worked out from the cells'
// centres as the room's rules give them: the pet left of its start cell by
// four fifths of its holder's width, the house right of its end cell less
// a fifth of its holder's width, both at the cells' top edges; on devices
// the pet a fifth of its width back in (and with the forced retina scale a
// little further out, the house a little further right), on the web the pet
// a fifth of its height lower. Checked in the card's own coordinates.
struct Host {
    std::string profile;
    bool mobile = false;
    bool retina = false;
    int cards = 4;
};

rt::Point inCard(const rt::DisplayObjectContainer& slot, const rt::DisplayObject& object, rt::Point local = {0, 0}) {
    return slot.globalToLocal(object.localToGlobal(local));
}

void expectPlacedBesideTheirCells(bingo::round::BingoWorld& world, rooms::pets::CardPuppiesView& view, int card,
                                  const CardPuppies& model, const Host& host) {
    SCOPED_TRACE(host.profile + " card " + std::to_string(card));
    auto slot = world.cardsView()->slot(card);
    auto start = world.cardsView()->cell(card, 1, model.startRow() + 1);
    auto end = world.cardsView()->cell(card, 5, model.endRow() + 1);
    auto pet = view.petHolder(card), house = view.houseHolder(card);
    ASSERT_TRUE(slot && start && end && pet && house);
    // The holders are drawn at the card's own size.
    EXPECT_NEAR(inCard(*slot, *pet, {1, 0}).x - inCard(*slot, *pet).x, 1, 1e-6);
    EXPECT_NEAR(inCard(*slot, *house, {1, 0}).x - inCard(*slot, *house).x, 1, 1e-6);
    const rt::Rect petBox = pet->getBounds(pet.get()), houseBox = house->getBounds(house.get());
    ASSERT_GT(petBox.width, 0);
    ASSERT_GT(houseBox.width, 0);
    // The cells' centres (their art is registered at the top-left corner).
    const double sx = start->x() + start->width() / 2, sy = start->y() + start->height() / 2;
    const double ex = end->x() + end->width() / 2, ey = end->y() + end->height() / 2;
    double petX = sx - start->width() / 2 - petBox.width * 0.8, petY = sy - start->height() / 2;
    double houseX = ex + end->width() / 2 - houseBox.width * 0.2;
    const double houseY = ey - end->height() / 2;
    if (host.mobile) petX += petBox.width * 0.2;
    if (host.mobile && host.retina) {
        petX -= rooms::pets::DeviceArt::RETINA_PET_NUDGE;
        houseX += rooms::pets::DeviceArt::RETINA_HOUSE_NUDGE;
    }
    if (!host.mobile) petY += petBox.height * 0.2;
    // The sprite layer's own place on this host (devices hold it a little higher),
    // in card coordinates; it slides with the cards between the phone's pairs.
    const auto& layer = view.sprites()->layer();
    const auto* content = layer->parent();
    ASSERT_NE(content, nullptr);
    const rt::Point origin = inCard(*slot, *content), placed = inCard(*slot, *content, {layer->x(), view.sprites()->baseY()});
    petX += placed.x - origin.x;
    houseX += placed.x - origin.x;
    petY += placed.y - origin.y;
    const double houseTop = houseY + placed.y - origin.y;
    EXPECT_NEAR(inCard(*slot, *pet).x, petX, 0.01);
    EXPECT_NEAR(inCard(*slot, *pet).y, petY, 0.01);
    EXPECT_NEAR(inCard(*slot, *house).x, houseX, 0.01);
    EXPECT_NEAR(inCard(*slot, *house).y, houseTop, 0.01);
}

// On the web and the tablets the cards stand far enough apart that no pet
// or house covers another card's cells, and on the tablets the right
// cards' houses keep clear of the room panel and the winners board.
void expectClearOfTheOtherCards(bingo::round::BingoWorld& world, rooms::pets::CardPuppiesView& view, int cards,
                                const Host& host) {
    const rt::DisplayObject* stage = world.cardsView()->content()->stage();
    ASSERT_NE(stage, nullptr);
    std::vector<std::pair<std::string, rt::Rect>> panels;
    if (host.mobile)
        for (const char* name : {bingo::round::BingoWorld::ROOM_PANEL, bingo::round::BingoWorld::WINNERS})
            if (auto panel = world.layer(name)) panels.emplace_back(name, panel->getBounds(stage));
    for (int c = 0; c < cards; ++c) {
        for (const auto& holder : {view.petHolder(c), view.houseHolder(c)}) {
            ASSERT_NE(holder, nullptr);
            const rt::Rect box = holder->getBounds(stage);
            for (int other = 0; other < cards; ++other) {
                if (other == c) continue;
                for (int column = 1; column <= 5; ++column)
                    for (int row = 1; row <= 5; ++row)
                        EXPECT_FALSE(box.intersects(world.cardsView()->cell(other, column, row)->getBounds(stage)))
                            << host.profile << ": card " << c << "'s " << holder->name() << " covers card " << other
                            << "'s cell " << column << "," << row;
            }
            for (const auto& [name, area] : panels)
                EXPECT_FALSE(box.intersects(area)) << host.profile << ": card " << c << "'s " << holder->name() << " covers " << name;
        }
    }
}

// Every card shows the room's own back. Where the cards stand side by side
// with room between them (the web and the tablets), the back reaches out
// far enough that the card's pet and house stand on it, and no back covers
// another card's back or cells, the room panel or the winners board. The
// phone's pair fills its screen up to the pair-switch arrows: its backs
// keep the card's own size and stay clear of each other and the arrows.
void expectPetsBacks(bingo::round::BingoWorld& world, rooms::pets::CardPuppiesView& view, int cards, const Host& host,
                     bool phone) {
    const rt::DisplayObject* stage = world.cardsView()->content()->stage();
    ASSERT_NE(stage, nullptr);
    std::vector<std::pair<std::string, rt::Rect>> panels;
    for (const char* name : {bingo::round::BingoWorld::ROOM_PANEL, bingo::round::BingoWorld::WINNERS})
        if (auto panel = world.layer(name); panel && panel->visible()) panels.emplace_back(name, panel->getBounds(stage));
    if (auto arrows = world.cardsView()->content()->getChildByName("switchCards"); arrows && arrows->visible())
        panels.emplace_back("switchCards", arrows->getBounds(stage));
    std::vector<rt::Rect> backs;
    for (int c = 0; c < cards; ++c) {
        auto slot = world.cardsView()->slot(c);
        ASSERT_NE(slot, nullptr);
        auto bg = slot->getChildByNameAs<rt::MovieClip>("bg");
        ASSERT_NE(bg, nullptr);
        EXPECT_EQ(bg->currentFrameLabel(), rooms::pets::CardPuppiesView::BACK_FRAME) << host.profile << " card " << c;
        backs.push_back(bg->getBounds(stage));
    }
    for (int c = 0; c < cards; ++c) {
        SCOPED_TRACE(host.profile + " card " + std::to_string(c));
        // A pixel of antialiasing either way.
        const rt::Rect back = backs[static_cast<std::size_t>(c)].inflated(-1, -1);
        if (phone) {
            // In the card's coordinates: from its left edge to as far
            // right of the last column as the first stands from the edge
            // (with the outline's half width).
            auto slot = world.cardsView()->slot(c);
            auto first = world.cardsView()->cell(c, 1, 1), last = world.cardsView()->cell(c, 5, 1);
            const rt::Rect own = slot->getChildByName("bg")->getBounds(slot.get());
            EXPECT_GE(own.x, -2) << "the phone's back keeps the card's size";
            EXPECT_LE(own.right(), last->x() + last->width() + first->x() + 2) << "the phone's back keeps the card's size";
        } else {
            EXPECT_TRUE(back.inflated(2, 2).containsRect(view.petHolder(c)->getBounds(stage))) << "the pet stands on its card";
            EXPECT_TRUE(back.inflated(2, 2).containsRect(view.houseHolder(c)->getBounds(stage))) << "the house stands on its card";
        }
        for (int other = 0; other < cards; ++other) {
            if (other == c) continue;
            EXPECT_FALSE(back.intersects(backs[static_cast<std::size_t>(other)])) << "covers card " << other << "'s back";
            for (int column = 1; column <= 5; ++column)
                for (int row = 1; row <= 5; ++row)
                    EXPECT_FALSE(back.intersects(world.cardsView()->cell(other, column, row)->getBounds(stage)))
                        << "covers card " << other << "'s cell " << column << "," << row;
        }
        for (const auto& [name, area] : panels) EXPECT_FALSE(back.intersects(area)) << "covers " << name;
    }
}

class PetsRoomFlow : public ::testing::TestWithParam<std::string> {};

TEST_P(PetsRoomFlow, APetWalksHomeAndItsItemIsCreditedOnce) {
    const std::string profile = GetParam();
    bingo::ShellOptions bounded = options(profile);
    bounded.embeddedCheats = false;
    apptest::StartupWorld w("pets-" + profile, bounded);
    ASSERT_TRUE(w.start()) << w.error;
    ASSERT_TRUE(w.reachLobby());
    ASSERT_TRUE(w.runUntil([] { return lobby::MainMenu::hasBeenRendered(); }, 48));
    bingo::ShellSummary* summaries = w.shell->summary();
    ASSERT_NE(summaries, nullptr);
    w.giveTickets(50);
    eco::Collections& collections = summaries->collections().collections();

    auto menu = std::dynamic_pointer_cast<lobby::MainMenu>(fw::UIManager::i()->screen());
    ASSERT_NE(menu, nullptr);
    const auto& special = w.shell->catalogue()->specialRoomsData();
    ASSERT_TRUE(special.count(kPetsRoom)) << "the puppies room is one of the catalogue's special rooms";
    w.reachLevelOf(kPetsRoom);
    content::RoomData door = special.at(kPetsRoom);
    menu->entry()->updateInfo(door, 0, true);
    menu->entry()->play();
    bingo::RoomLink* link = w.shell->roomLink();
    ASSERT_TRUE(w.runUntil([&] { return link->entry().stage() == bingo::RoomEntry::Stage::InRoom; }, 4000));
    ASSERT_TRUE(w.runUntil([] { return screenName() == "GameUIDummy"; }, 200));
    bingo::round::BingoWorld* world = link->world();
    ASSERT_NE(world, nullptr);
    ASSERT_EQ(world->room().type, "puppies");
    rt::TestDriver driver(w.shell->stage());
    ASSERT_TRUE(w.runUntil([&] { return driver.find("buy_4") && driver.click("buy_4"); }, 600)) << driver.lastError();
    ASSERT_TRUE(w.runUntil([&] { return world->gameStarted() && world->cardsView(); }, kFrames * 120));

    bingo::round::FourCards* holder = world->fourCards();
    ASSERT_NE(holder, nullptr);
    std::vector<CardPuppies*> cards;
    for (const auto& c : holder->cards()) cards.push_back(dynamic_cast<CardPuppies*>(c.get()));
    ASSERT_FALSE(cards.empty());
    for (CardPuppies* c : cards) ASSERT_NE(c, nullptr) << "the room's cards are puppies cards";
    ASSERT_TRUE(w.runUntil([&] {
        for (CardPuppies* c : cards)
            if (!c->getPet()) return false;
        return true;
    }, kFrames * 10)) << "the service placed every card's pet";
    auto* view = dynamic_cast<rooms::pets::CardPuppiesView*>(world->specialCardsView());
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->sprites(), nullptr);
    EXPECT_EQ(view->petHolder(0)->parent(), view->sprites()->layer().get()) << "the pets walk in the sprite layer";
    // The web's pets are clips of the room's pet library; a device's are
    // the pictures and the walk clip of the room's cache, each card its own.
    const bool phone = profile != "web";
    for (std::size_t c = 0; c < cards.size(); ++c) {
        const rooms::pets::PetLook* look = view->petLook(static_cast<int>(c));
        ASSERT_NE(look, nullptr);
        if (phone) {
            ASSERT_NE(look->image(), nullptr) << "card " << c;
            ASSERT_NE(look->imageWalk(), nullptr) << "card " << c;
            EXPECT_EQ(look->image()->parent(), view->petHolder(static_cast<int>(c)).get());
            EXPECT_TRUE(look->image()->visible()) << "the pet stands idle";
            EXPECT_FALSE(look->imageWalk()->visible());
        } else {
            ASSERT_NE(look->anims(), nullptr) << "card " << c;
            EXPECT_EQ(look->anims()->currentFrameLabel(), "idle");
        }
    }

    // Every card's pet and house stand beside their cells, at the card's
    // own size: the phone's layout draws its cards larger than their art.
    const Host host{profile, phone, false};
    for (std::size_t c = 0; c < cards.size() && c < 2; ++c)
        expectPlacedBesideTheirCells(*world, *view, static_cast<int>(c), *cards[c], host);
    if (phone && cards.size() > 2) {
        // The second pair: the layer slides with the cards and the pets
        // stay on their own cells.
        rooms::pets::SpriteManager& layer = *view->sprites();
        ASSERT_TRUE(driver.click("switchCards")) << driver.lastError();
        w.runUntil([] { return false; }, kFrames);
        EXPECT_DOUBLE_EQ(layer.layer()->y(), layer.baseY() - rooms::pets::SpriteManager::PAIR_SLIDE);
        expectPlacedBesideTheirCells(*world, *view, 2, *cards[2], host);
        driver.screenshot(shot(profile, "second-pair"));
        ASSERT_TRUE(driver.click("switchCards")) << driver.lastError();
        w.runUntil([] { return false; }, kFrames);
        EXPECT_DOUBLE_EQ(layer.layer()->y(), layer.baseY());
    }

    // The collections document holds the sets of the first two pets: the
    // player plays the cards whose pet brings one of their items home, and
    // claims a card once its pet is home.
    std::vector<bool> played;
    for (CardPuppies* c : cards) played.push_back(c->getPet()->item() != nullptr);
    // The sets the cards' pets carry ("pet_<set>_<place>"), read while the cards stand.
    std::set<std::string> carried;
    for (CardPuppies* c : cards)
        if (const auto carriedItem = c->getPet()->item())
            carried.insert(carriedItem->key.substr(0, carriedItem->key.rfind('_')));
    ASSERT_NE(std::count(played.begin(), played.end(), true), 0) << "a card's pet has an item set";
    CardPuppies* winner = nullptr;
    bool walkShot = false, victoryShot = false;
    std::string item;
    ASSERT_TRUE(w.runUntil([&] {
        if (world->fourCards() != holder) return true;
        for (std::size_t c = 0; c < cards.size(); ++c) {
            if (!played[c]) continue;
            for (int ball : world->allBalls()) {
                bingo::round::CardNumber* cell = cards[c]->getCardNumberByNumber(ball);
                if (!cell || cell->selected()) continue;
                driver.click(holder->slots()[c] + "/number_" + std::to_string(cell->column()) + "_" +
                             std::to_string(cell->row()));
            }
            if (!winner && cards[c]->stepsTaken() > 0 && cards[c]->goodBingo()) {
                winner = cards[c];
                item = cards[c]->getPet()->item() ? cards[c]->getPet()->item()->key : "";
            }
        }
        if (winner && !walkShot && winner->endingRunning()) {
            walkShot = driver.screenshot(shot(profile, "walk"));
            // The walk's cells show their path tiles, lit.
            for (const auto& [column, row] : winner->walk()) {
                auto tile = std::dynamic_pointer_cast<rt::MovieClip>(view->pathTile(winner->cardIndex(), column + 1, row + 1));
                EXPECT_NE(tile, nullptr) << column << "," << row;
                if (!tile) continue;
                EXPECT_EQ(tile->parent(), world->cardsView()->cell(winner->cardIndex(), column + 1, row + 1).get());
                EXPECT_EQ(tile->currentFrameLabel(), "glow");
            }
            if (phone) {
                EXPECT_TRUE(view->petLook(winner->cardIndex())->imageWalk()->visible()) << "the pet walks";
            }
        }
        if (winner && winner->getHouse()->arrivals() > 0 && !winner->bingoPressed()) {
            if (!victoryShot) victoryShot = driver.screenshot(shot(profile, "victory"));
            driver.click(holder->slots()[static_cast<std::size_t>(winner->cardIndex())] + "/bingoBtn");
        }
        return winner && winner->isBingo();
    }, kFrames * 400)) << "balls " << world->allBalls().size();
    ASSERT_NE(winner, nullptr) << "the service confirmed a path";
    // The winning card goes over the others; the pets over it.
    w.runUntil([] { return false; }, 2);
    if (world->cardsView()) {
        auto& content = *world->cardsView()->content();
        EXPECT_EQ(content.getChildIndex(*view->sprites()->layer()), content.numChildren() - 1)
            << "the pets show over every card";
    }
    EXPECT_TRUE(walkShot);
    EXPECT_TRUE(victoryShot);
    // The victory at the house: on the web the loop and the background
    // behind the house art and the foreground over it; on a device the
    // victory clip over the house.
    const rooms::pets::HouseLook* house = view->houseLook(winner->cardIndex());
    ASSERT_NE(house, nullptr);
    auto houseHolder = view->houseHolder(winner->cardIndex());
    if (phone) {
        ASSERT_NE(house->victory(), nullptr);
        EXPECT_EQ(houseHolder->getChildIndex(*house->victory()), houseHolder->numChildren() - 1);
    } else {
        ASSERT_NE(house->victoryBackLoop(), nullptr);
        ASSERT_EQ(houseHolder->numChildren(), 4);
        EXPECT_EQ(houseHolder->getChildAt(0), house->victoryBackLoop());
        EXPECT_EQ(houseHolder->getChildAt(1), house->victoryBack());
        EXPECT_EQ(houseHolder->getChildAt(2), house->art());
        EXPECT_EQ(houseHolder->getChildAt(3), house->victoryFront());
    }
    // The walk ran over daubed cells, from the pet's own cell to the last column.
    ASSERT_GE(winner->walk().size(), 5u);
    EXPECT_EQ(winner->walk().front(), (CardPuppies::Cell{0, winner->startRow()}));
    EXPECT_EQ(winner->walk().back(), (CardPuppies::Cell{4, winner->endRow()}));
    for (std::size_t i = 1; i < winner->walk().size(); ++i) {
        const auto [column, row] = winner->walk()[i];
        EXPECT_TRUE(winner->getCardNumber(column + 1, row + 1).isPathValid()) << column << "," << row;
    }
    ASSERT_FALSE(item.empty()) << "the winning pet brings an item home";
    const std::int64_t before = collections.count(item);
    // The card goes with the round: its place is read while it stands.
    const std::string slot = std::to_string(winner->cardIndex() + 1);

    ASSERT_TRUE(w.runUntil([&] { return summaries->current() != nullptr; }, kFrames * 400));
    EXPECT_EQ(collections.count(item), before + 1) << "the summary credited the pet's item";

    // The summary shows the winning card's pet beside its result, standing
    // idle at the summary's own size, and the picture of the item it
    // brought home beside it.
    auto container = [](const std::shared_ptr<rt::DisplayObject>& o, const std::string& name) {
        auto box = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(o);
        return box ? std::dynamic_pointer_cast<rt::DisplayObjectContainer>(box->getChildByName(name)) : nullptr;
    };
    std::shared_ptr<rt::DisplayObjectContainer> petCard, itemCard;
    ASSERT_TRUE(w.runUntil([&] {
        if (!summaries->screen() || !summaries->screen()->content()) return false;
        petCard = container(summaries->screen()->content(), "petCard" + slot);
        itemCard = container(summaries->screen()->content(), "petItemCard" + slot);
        return petCard && itemCard;
    }, kFrames * 10)) << "the summary's holders of card " << slot;
    ASSERT_GT(petCard->numChildren(), 0) << "the summary shows the card's pet";
    if (phone) {
        // The idle picture, the sad one and the walk clip, each the summary's size.
        ASSERT_EQ(petCard->numChildren(), 3);
        for (int i = 0; i < 2; ++i)
            EXPECT_NEAR(petCard->getChildAt(i)->width(), rooms::pets::PetLook::RESUME_SIDE, 1e-6) << i;
        if (petCard->getChildAt(2)->width() > 0) {
            EXPECT_NEAR(petCard->getChildAt(2)->width(), rooms::pets::PetLook::RESUME_SIDE, 1e-6) << "the walk clip";
        }
        EXPECT_TRUE(petCard->getChildAt(0)->visible()) << "idle";
        EXPECT_FALSE(petCard->getChildAt(1)->visible());
        EXPECT_FALSE(petCard->getChildAt(2)->visible());
    } else {
        ASSERT_EQ(petCard->numChildren(), 1);
        auto pet = std::dynamic_pointer_cast<rt::MovieClip>(petCard->getChildAt(0));
        ASSERT_NE(pet, nullptr);
        EXPECT_EQ(pet->currentFrameLabel(), "idle");
        EXPECT_DOUBLE_EQ(pet->scaleX(), 1) << "not at a card's pet size";
        EXPECT_DOUBLE_EQ(pet->y(), 0) << "not raised to a card's depth";
    }
    EXPECT_TRUE(w.runUntil([&] {
        for (int i = 0; i < itemCard->numChildren(); ++i) {
            auto picture = std::dynamic_pointer_cast<rt::Bitmap>(itemCard->getChildAt(i));
            if (picture && picture->width() > 0 && picture->width() <= 90.5 && picture->height() <= 90.5) return true;
        }
        return false;
    }, kFrames * 20)) << "the picture of the item the pet brought home shows beside it, fitted";
    driver.screenshot(shot(profile, "summary"));
    summaries->current()->press(GameResume::Button::BackToLobby);
    w.runUntil([&] {
        if (auto levelUp = popupOf<eco::LevelUp>()) levelUp->skip();
        return false;
    }, kFrames * 20);
    EXPECT_EQ(collections.count(item), before + 1) << "credited once";

    // The service keeps what the bingo brought home; an item of a set no
    // card's pet carried, added by the client, is clipped and logged.
    ASSERT_TRUE(w.runUntil([&] { return !w.shell->save()->unsaved(); }, 600));
    EXPECT_EQ(w.storedItem(item), before + 1) << "the pet's item is kept";
    std::string forged;
    for (int set = 0; set < 12 && forged.empty(); ++set)
        if (!carried.count("pet_" + std::to_string(set))) forged = "pet_" + std::to_string(set) + "_1";
    ASSERT_EQ(collections.count(forged), 0);
    collections.add(forged);
    ASSERT_TRUE(w.runUntil([&] { return !w.shell->save()->unsaved(); }, 600));
    EXPECT_EQ(w.storedItem(forged), 0) << "no pet brought it home";
    EXPECT_EQ(w.storedItem(item), before + 1);
    const auto entries = w.shell->embeddedService()->errorLog().entries();
    EXPECT_TRUE(std::any_of(entries.begin(), entries.end(), [&](const gs::ErrorLogEntry& e) {
        return e.error == "ItemsClipped" && e.details.find(forged) != std::string::npos;
    })) << "the clip is logged";
}

INSTANTIATE_TEST_SUITE_P(Profiles, PetsRoomFlow, ::testing::Values("web", "android-phone"),
                         [](const auto& c) { return c.param == "web" ? std::string("web") : std::string("phone"); });

// Each host's placement, from the app's own wiring: the player enters the
// room and buys four cards (or one); every card's pet and house stand
// beside their cells as the host places them, on the room's card backs.
class PetsRoomPlacement : public ::testing::TestWithParam<Host> {};

TEST_P(PetsRoomPlacement, EveryCardsPetAndHouseStandBesideTheirCells) {
    const Host host = GetParam();
    apptest::StartupWorld w("pets-placement-" + host.profile, options(host.profile));
    ASSERT_TRUE(w.start()) << w.error;
    ASSERT_TRUE(w.reachLobby());
    ASSERT_TRUE(w.runUntil([] { return lobby::MainMenu::hasBeenRendered(); }, 48));
    ASSERT_EQ(bingo::Platform::isMobile(), host.mobile);
    ASSERT_EQ(bingo::Platform::isMobile() && bingo::Platform::forceRetina(), host.retina);
    w.giveTickets(50);
    w.shell->tutorialState()->setFlag("puppiesAndKittensTutorial", true);
    w.reachLevelOf(kPetsRoom);
    w.enterRoom(kPetsRoom);
    bingo::RoomLink* link = w.shell->roomLink();
    ASSERT_TRUE(w.runUntil([&] { return link->entry().stage() == bingo::RoomEntry::Stage::InRoom; }, 4000));
    bingo::round::BingoWorld* world = link->world();
    ASSERT_NE(world, nullptr);
    rt::TestDriver driver(w.shell->stage());
    const std::string buy = "buy_" + std::to_string(host.cards);
    ASSERT_TRUE(w.runUntil([&] { return driver.find(buy) && driver.click(buy); }, 600)) << driver.lastError();
    ASSERT_TRUE(w.runUntil([&] { return world->gameStarted() && world->cardsView(); }, kFrames * 120));
    bingo::round::FourCards* holder = world->fourCards();
    ASSERT_NE(holder, nullptr);
    ASSERT_EQ(holder->cards().size(), static_cast<std::size_t>(host.cards));
    std::vector<CardPuppies*> cards;
    for (const auto& c : holder->cards()) cards.push_back(dynamic_cast<CardPuppies*>(c.get()));
    ASSERT_TRUE(w.runUntil([&] {
        for (CardPuppies* c : cards)
            if (!c || !c->getPet()) return false;
        return true;
    }, kFrames * 10));
    auto* view = dynamic_cast<rooms::pets::CardPuppiesView*>(world->specialCardsView());
    ASSERT_NE(view, nullptr);
    for (std::size_t c = 0; c < cards.size(); ++c)
        expectPlacedBesideTheirCells(*world, *view, static_cast<int>(c), *cards[c], host);
    // The phone's pair spans its screen: its cards stand as in every room.
    const bool phone = holder->slots()[0] == "bigCard_1";
    if (!phone) expectClearOfTheOtherCards(*world, *view, host.cards, host);
    expectPetsBacks(*world, *view, host.cards, host, phone);
    w.runUntil([] { return false; }, 2);
    EXPECT_TRUE(driver.screenshot(shot(host.profile, host.cards == 4 ? "placed" : "placed-one")));
}

INSTANTIATE_TEST_SUITE_P(Hosts, PetsRoomPlacement,
                         ::testing::Values(Host{"web", false, false}, Host{"android-phone", true, false},
                                           Host{"ios-tablet", true, false}, Host{"ios-retina-tablet", true, true},
                                           Host{"web", false, false, 1}, Host{"ios-tablet", true, false, 1}),
                         [](const auto& c) {
                             std::string name = c.param.profile + (c.param.cards == 4 ? "" : "_one_card");
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

// The player's first visit: the room's tutorial plays the round. Its card's
// cells take no pointer (the script daubs them), the pet stands on row 2 and
// its house on row 3, and once the script has daubed the way the pet walks
// over the lit path tiles.
TEST(PetsRoomTutorialFlow, TheScriptDaubsTheLockedCardAndThePetWalksHome) {
    apptest::StartupWorld w("pets-tutorial", options("android-phone"));
    ASSERT_TRUE(w.start()) << w.error;
    ASSERT_NO_FATAL_FAILURE(apptest::reachTheRenderedLobbyWithTickets(w));
    w.shell->tutorialState()->setFlag("puppiesAndKittensTutorial", false);
    w.reachLevelOf(kPetsRoom);
    w.enterRoom(kPetsRoom);
    ASSERT_TRUE(w.runUntil([&] { return popupOf<tutorial::TimedRoomRound>() != nullptr; }, 4000));
    rt::TestDriver driver(w.shell->stage());
    ASSERT_TRUE(driver.click("btnContinue")) << driver.lastError();
    bingo::round::BingoWorld* world = w.shell->roomLink()->world();
    ASSERT_NE(world, nullptr);
    ASSERT_TRUE(w.runUntil([&] { return driver.find("buy_1") && driver.click("buy_1"); }, 600)) << driver.lastError();
    ASSERT_TRUE(w.runUntil([&] {
        return world->fourCards() && !world->fourCards()->cards().empty() && world->cardsView();
    }, kFrames * 150));
    auto* card = dynamic_cast<CardPuppies*>(world->fourCards()->cards()[0].get());
    ASSERT_NE(card, nullptr);
    ASSERT_TRUE(w.runUntil([&] { return card->getPet() != nullptr; }, kFrames * 10));
    EXPECT_EQ(card->startRow(), 1);
    EXPECT_EQ(card->endRow(), 2);
    for (int column = 1; column <= 5; ++column)
        for (int row = 1; row <= 5; ++row) {
            auto clip = world->cardsView()->cell(0, column, row);
            ASSERT_NE(clip, nullptr);
            EXPECT_FALSE(clip->mouseEnabled()) << column << "," << row;
        }
    const std::string firstCell = world->fourCards()->slots()[0] + "/number_1_1";
    EXPECT_FALSE(driver.click(firstCell)) << "the cell takes no pointer";
    EXPECT_FALSE(card->getCardNumber(1, 1).selected());

    bool walked = false;
    ASSERT_TRUE(w.runUntil([&] {
        if (card->destroyed() || card->stepsTaken() == 0) return false;
        EXPECT_EQ(card->walk(), (std::vector<CardPuppies::Cell>{{0, 1}, {1, 1}, {1, 2}, {2, 2}, {3, 2}, {4, 2}}));
        auto* view = dynamic_cast<rooms::pets::CardPuppiesView*>(world->specialCardsView());
        for (const auto& [column, row] : card->walk()) {
            auto tile = view ? std::dynamic_pointer_cast<rt::MovieClip>(view->pathTile(0, column + 1, row + 1)) : nullptr;
            EXPECT_TRUE(tile && tile->currentFrameLabel() == "glow") << column << "," << row;
        }
        walked = driver.screenshot(shot("tutorial", "walk"));
        return true;
    }, kFrames * 120));
    EXPECT_TRUE(walked);
}

} // namespace
