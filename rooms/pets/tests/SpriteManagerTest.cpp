// The pets' sprite layer on the virtual clock: where it sits per device and
// card count, where card holders land in it, painter's order, and moves
// (including moves of sprites it never saw).
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "rooms/pets/SpriteManager.h"
#include "runtime/core/Loop.h"
#include "runtime/tween/Tweener.h"

using rooms::pets::PetDevice;
using rooms::pets::SpriteManager;
using rooms::pets::spritePlacement;

namespace {

// Placement is worked out by a free function of device and card count, so the table needs no
// layer, loop or tweener.
TEST(SpritePlacementTest, FollowsTheDeviceAndCardCount) {
    // The phone and both iPads set the first flag, the iPads also the second, and the retina iPad
    // the third. A default device is the web.
    const PetDevice web{}, retinaPad{true, true, true}, pad{true, true, false}, phone{true, false, false};
    const struct {
        PetDevice device;
        int cards;
        double scale, x, y;
        // The shift is expected on the phone from two cards up; one card has no second row, and
        // the iPads and the web do without it at each count listed.
        bool shift;
    } cases[] = {
        {retinaPad, 1, 1, 0, -17.5, false}, {retinaPad, 2, 1, 0, -17.5, false}, {retinaPad, 4, 1, 0, -17.5, false},
        {pad, 1, 1, 0, -16, false},        {pad, 4, 1, 0, -16, false},           {phone, 1, 1, 0, -16, false},
        {phone, 2, 1, 0, -16, true},       {phone, 4, 1, 0, -16, true},          {web, 1, 1, 0, 0, false},
        {web, 4, 1, 0, 0, false},
    };
    for (const auto& c : cases) {
        const auto p = spritePlacement(c.device, c.cards);
        EXPECT_EQ(p.scale, c.scale) << c.cards;
        EXPECT_EQ(p.x, c.x) << c.cards;
        EXPECT_EQ(p.y, c.y) << c.cards;
        EXPECT_EQ(p.shiftSecondRow, c.shift) << c.cards;
    }
}

// Supplies a virtual clock and a log for the layers, plus card holders placed as a card would
// place them. Time passes when a test advances the loop.
struct Layer : ::testing::Test {
    rt::Loop loop{true};
    rt::Tweener tweener{loop};
    std::vector<std::string> log;
    // Keeps the card contents alive through the test after their holders have moved into the
    // layer, and lets a test rescale them.
    std::vector<std::shared_ptr<rt::Sprite>> cards;

    // Each call gives an empty layer on the same loop, tweener and log, so a test may build
    // several in a row.
    std::unique_ptr<SpriteManager> make(int count, PetDevice device) {
        return std::make_unique<SpriteManager>(count, device, loop, tweener, [this](const std::string& l) { log.push_back(l); });
    }
    // A holder inside a card content placed at (cx, cy), itself at (x, y).
    std::shared_ptr<rt::Sprite> holder(double cx, double cy, double x, double y) {
        auto card = std::make_shared<rt::Sprite>();
        card->setX(cx);
        card->setY(cy);
        // The holder has to be a child of the card before it is managed, since its place in the
        // layer is worked out from both positions.
        auto mc = card->addChild(std::make_shared<rt::Sprite>());
        mc->setX(x);
        mc->setY(y);
        cards.push_back(card);
        return mc;
    }
};

TEST_F(Layer, PhoneSecondRowCardsSitLower) {
    auto layer = make(3, {true, false, false});
    const char* names[] = {"bigCard_1", "bigCard_2", "bigCard_3"};
    std::vector<std::shared_ptr<rt::Sprite>> mcs;
    for (const char* name : names) {
        mcs.push_back(holder(100, 50, 10, 20));
        layer->manageSprite(std::string(name) + "/kitten1", mcs.back(), 0, "", name);
    }
    // The first row is the plain sum of card and holder: 50 + 20 = 70.
    EXPECT_EQ(mcs[0]->y(), 70);
    EXPECT_EQ(mcs[1]->y(), 70);
    // The third card opens the phone's second row, where 290 is added to the same sum: 70 + 290 =
    // 360. The x stays the plain 100 + 10.
    EXPECT_EQ(mcs[2]->y(), 360);
    EXPECT_EQ(mcs[2]->x(), 110);
    // Managing a sprite takes it out of its card and makes it a child of the layer.
    EXPECT_EQ(mcs[2]->parent(), layer->layer().get());
}

// Phones draw each card at 2.1 times its art: a holder keeps its size
// and its cell in the layer, in placing and in moves.
TEST_F(Layer, ACardDrawnLargerKeepsItsSpritesOnItsCells) {
    auto layer = make(2, {true, false, false});
    auto pet = holder(100, 50, 10, 20), house = holder(100, 50, 200, 20);
    // The scale is set after the holders are made but before they are managed, so manageSprite
    // must read it from the card at that time.
    for (const auto& c : cards) {
        c->setScaleX(2.1);
        c->setScaleY(2.1);
    }
    pet->graphics().beginFill(0);
    pet->graphics().drawRect(0, 0, 40, 40);
    layer->manageSprite("bigCard_1/kitten1", pet, 30, "", "bigCard_1");
    layer->manageSprite("bigCard_1/kitten1house", house, 0, "bigCard_1/kitten1", "bigCard_1");
    // The card's origin is not scaled, but the distance within the card is: x is 100 + 21 = 121
    // and y is 50 + 42 = 92.
    EXPECT_DOUBLE_EQ(pet->x(), 100 + 10 * 2.1);
    EXPECT_DOUBLE_EQ(pet->y(), 50 + 20 * 2.1);
    EXPECT_DOUBLE_EQ(pet->scaleX(), 2.1);
    // The 40 high square at 2.1 measures 84, so the sprite did not shrink on leaving its scaled
    // card.
    EXPECT_DOUBLE_EQ(pet->height(), 84);
    // Targets are given in the card's own coordinates: 150 and 100 become 100 + 315 = 415 and 50 +
    // 210 = 260.
    layer->setTo("bigCard_1/kitten1house", 150, 100);
    EXPECT_DOUBLE_EQ(house->x(), 100 + 150 * 2.1);
    EXPECT_DOUBLE_EQ(house->y(), 50 + 100 * 2.1);
    bool done = false;
    layer->moveTo("bigCard_1/kitten1", 60, 40, 0.5, [&] { done = true; });
    // 600 ms runs past the half second of the move, so the end position is exact and the callback
    // has fired.
    loop.advanceMs(600);
    ASSERT_TRUE(done);
    EXPECT_DOUBLE_EQ(pet->x(), 100 + 60 * 2.1);
    EXPECT_DOUBLE_EQ(pet->y(), 50 + 40 * 2.1);
}

// The retina iPad's cards are laid out as the other iPad's: every card's
// sprites follow that card's own place, at the card's own size.
TEST_F(Layer, RetinaPadSpritesFollowTheirOwnCards) {
    auto layer = make(4, {true, true, true});
    const char* names[] = {"card_1", "card_2", "card_3", "card_4"};
    const double places[][2] = {{0, 0}, {214, 0}, {0, 266}, {214, 266}};
    for (int c = 0; c < 4; ++c) {
        // All four cards hold a pet of the same name, so the card's name in the key is what keeps
        // the sprites apart.
        const std::string key = std::string(names[c]) + "/puppie2";
        auto mc = holder(places[c][0], places[c][1], 5, 7);
        layer->manageSprite(key, mc, 0, "", names[c]);
        // The offset is the card's origin in the layer without the holder's own 5 and 7. For the
        // fourth card it is 214 and 266, which puts the sprite at 219 and 273.
        const auto [ox, oy] = layer->getOffset(key);
        EXPECT_EQ(ox, places[c][0]) << names[c];
        EXPECT_EQ(oy, places[c][1]) << names[c];
        EXPECT_EQ(mc->x(), places[c][0] + 5) << names[c];
        EXPECT_EQ(mc->y(), places[c][1] + 7) << names[c];
        EXPECT_EQ(mc->scaleX(), 1) << names[c];
    }
    EXPECT_EQ(layer->layer()->scaleX(), 1);
    // The device's lift sits on the layer itself, which is why it does not show in the sprites' y
    // above.
    EXPECT_EQ(layer->layer()->y(), -17.5);
}

TEST_F(Layer, HouseBehindItsPetThenBaseLineThenKey) {
    auto layer = make(2, {});
    // House, pet and the other card's pet share one base line, so the tie has to be settled by the
    // house rule and then by key. The fourth sprite stands higher up and is managed last, yet must
    // be drawn first.
    auto house = holder(0, 0, 0, 100), pet = holder(0, 0, 0, 100);
    auto other = holder(0, 0, 0, 100), low = holder(0, 0, 0, 10);
    layer->manageSprite("card_1/kitten1", pet, 0, "", "card_1");
    layer->manageSprite("card_1/kitten1house", house, 0, "card_1/kitten1", "card_1");
    layer->manageSprite("card_2/kitten1", other, 0, "", "card_2");
    layer->manageSprite("card_2/low", low, 0, "", "card_2");
    const auto& l = *layer->layer();
    EXPECT_EQ(l.getChildIndex(*low), 0);
    // By key alone card_1/kitten1 would sort before card_1/kitten1house and land behind it, so
    // this holds through the house rule.
    EXPECT_LT(l.getChildIndex(*house), l.getChildIndex(*pet));
    EXPECT_LT(l.getChildIndex(*pet), l.getChildIndex(*other));
    EXPECT_EQ(layer->layer()->mouseEnabled(), false);
}

// The cards stand close: a card's house reaches over the gap to where the
// next card's pet waits. On the same row the pet stays in front of it,
// though the house's base line is lower; apart, the base line decides.
TEST_F(Layer, AHouseGoesBehindAnotherCardsPetItOverlaps) {
    auto layer = make(2, {});
    // The house stands lower on both counts, y 100 against 96 and a third argument of 21 against
    // 12, so base lines alone would draw it in front. The boxes overlap: x 190 to 222 against 200
    // to 225, y 100 to 132 against 96 to 121.
    auto house = holder(0, 0, 190, 100), pet = holder(0, 0, 200, 96);
    house->graphics().beginFill(0);
    house->graphics().drawRect(0, 0, 32, 32);
    pet->graphics().beginFill(0);
    pet->graphics().drawRect(0, 0, 25, 25);
    layer->manageSprite("card_2/kitten2", pet, 12, "", "card_2");
    // The house's own pet was not given to the layer; a house may name a pet that is absent.
    layer->manageSprite("card_1/kitten1house", house, 21, "card_1/kitten1", "card_1");
    const auto& l = *layer->layer();
    EXPECT_LT(l.getChildIndex(*house), l.getChildIndex(*pet));
    // At x 100 the house ends at 132, short of the pet at 200. With the overlap gone the base line
    // puts the house in front.
    layer->moveTo("card_1/kitten1house", 100, 100, 0.1, {});
    loop.advanceMs(200);
    EXPECT_GT(l.getChildIndex(*house), l.getChildIndex(*pet));
}

// The overlap rule and the base lines can disagree in a cycle: a house
// behind a pet it overlaps whose base line is above a third sprite's, which
// is above the house's. Whatever order the sprites come in, the layer draws
// them in one order, every house behind its own pet and each pet it
// overlaps.
TEST_F(Layer, TheDrawingOrderHoldsTheHouseRulesWhateverOrderTheSpritesCameIn) {
    // One sprite of a scene, a square whose size serves both as the drawn art and as the box for
    // the overlap check below.
    struct Sprite {
        const char* key;
        const char* houseOf; // "" for a pet
        double x, y, size;
    };
    struct Scene {
        const char* name;
        std::vector<Sprite> sprites;
        std::vector<std::string> expected; // back to front, where the rules leave one order
    };
    // In the first scene the base lines run kitten2 at 10, kitten3 at 15 and the house at 20, but
    // the house overlaps kitten2 and must be behind it. That closes a cycle, so some base line has
    // to give way and no order is spelled out. In the second, the house at y 35 goes behind
    // kitten3 at y 20, and the house at 40 behind kitten2 at 30, which leaves one order.
    const Scene scenes[] = {
        {"a house, the pet it overlaps above it and a pet between",
         {{"card_1/kitten1house", "card_1/kitten1", 0, 20, 32},
          {"card_2/kitten2", "", 10, 10, 25},
          {"card_3/kitten3", "", 300, 15, 25}},
         {}},
        {"two houses over the next cards' pets, their own pets apart",
         {{"card_1/kitten1house", "card_1/kitten1", 0, 40, 32},
          {"card_1/kitten1", "", 400, 50, 25},
          {"card_2/kitten2", "", 20, 30, 25},
          {"card_2/kitten2house", "card_2/kitten2", 40, 35, 32},
          {"card_3/kitten3", "", 60, 20, 25}},
         {"card_2/kitten2house", "card_3/kitten3", "card_1/kitten1house", "card_2/kitten2", "card_1/kitten1"}},
    };
    for (const Scene& scene : scenes) {
        SCOPED_TRACE(scene.name);
        std::vector<std::size_t> arrival(scene.sprites.size());
        // The indices start in ascending order because next_permutation ends at the last ordering;
        // from here it visits all 6 arrivals of the first scene and all 120 of the second.
        for (std::size_t i = 0; i < arrival.size(); ++i) arrival[i] = i;
        std::vector<std::string> firstOrder;
        // The body runs before the condition, so the unshuffled arrival is tested too. The loop
        // stops after the first arrival that fails.
        do {
            // A new layer per arrival means that no earlier order can carry over.
            auto layer = make(4, {});
            std::vector<std::shared_ptr<rt::Sprite>> mcs(scene.sprites.size());
            for (const std::size_t i : arrival) {
                const Sprite& s = scene.sprites[i];
                // The card stands at the origin, so scene coordinates are layer coordinates and
                // the overlap check can use them directly.
                mcs[i] = holder(0, 0, s.x, s.y);
                mcs[i]->graphics().beginFill(0);
                mcs[i]->graphics().drawRect(0, 0, s.size, s.size);
                const std::string key = s.key;
                // The card's name is the key up to the slash: card_2/kitten2house belongs to
                // card_2.
                layer->manageSprite(key, mcs[i], 0, s.houseOf, key.substr(0, key.find('/')));
            }
            const auto& l = *layer->layer();
            // Turns child indices back into a list of keys from back to front. The layer holds
            // just these sprites, so each index falls inside the list and fills one slot.
            std::vector<std::string> order(scene.sprites.size());
            for (std::size_t i = 0; i < scene.sprites.size(); ++i)
                order[static_cast<std::size_t>(l.getChildIndex(*mcs[i]))] = scene.sprites[i].key;
            // The first arrival's order becomes the reference for the later ones.
            if (firstOrder.empty()) firstOrder = order;
            if (!scene.expected.empty()) {
                EXPECT_EQ(order, scene.expected);
            }
            EXPECT_EQ(order, firstOrder) << "one order whatever the arrival";
            for (std::size_t h = 0; h < scene.sprites.size(); ++h) {
                const Sprite& house = scene.sprites[h];
                if (std::string(house.houseOf).empty()) continue;
                for (std::size_t p = 0; p < scene.sprites.size(); ++p) {
                    const Sprite& pet = scene.sprites[p];
                    if (!std::string(pet.houseOf).empty()) continue;
                    // A house goes behind its own pet even when they are far apart, as with
                    // kitten1 at x 400 and its house at 0.
                    const bool own = std::string(house.houseOf) == pet.key;
                    // The comparisons are strict, so boxes that merely touch do not count as
                    // overlapping.
                    const bool overlaps = house.x < pet.x + pet.size && pet.x < house.x + house.size &&
                                          house.y < pet.y + pet.size && pet.y < house.y + house.size;
                    if (own || overlaps) {
                        EXPECT_LT(l.getChildIndex(*mcs[h]), l.getChildIndex(*mcs[p])) << house.key << " behind " << pet.key;
                    }
                }
            }
        } while (std::next_permutation(arrival.begin(), arrival.end()) && !HasFailure());
    }
}

TEST_F(Layer, MovesAreLinearAndSortEveryFrameUntilTheLastEnds) {
    auto layer = make(2, {});
    auto a = holder(0, 0, 0, 0), b = holder(0, 0, 0, 0);
    layer->manageSprite("card_1/kitten1", a, 0, "", "card_1");
    layer->manageSprite("card_2/kitten1", b, 0, "", "card_2");
    std::vector<std::string> done;
    // The two moves last one and two seconds, so there is a stretch in which one has ended and the
    // other still needs sorting.
    layer->moveTo("card_1/kitten1", 100, 0, 1, [&] { done.push_back("a"); });
    layer->moveTo("card_2/kitten1", 0, 200, 2, [&] { done.push_back("b"); });
    loop.advanceMs(500);
    // Half of a linear one-second move of 100 is 50. The tolerance of 3 equals 30 ms of travel.
    EXPECT_NEAR(a->x(), 50, 3);
    EXPECT_TRUE(layer->isSorting());
    // At 1100 ms the first move is over, but sorting has to go on for the second.
    loop.advanceMs(600);
    EXPECT_EQ(done, std::vector<std::string>{"a"});
    EXPECT_TRUE(layer->isSorting());
    const int sorts = layer->sortCount();
    loop.advanceMs(100);
    EXPECT_GT(layer->sortCount(), sorts);
    // The clock now stands at 2200 ms, past the end of the second move.
    loop.advanceMs(1000);
    EXPECT_EQ(done, (std::vector<std::string>{"a", "b"}));
    EXPECT_FALSE(layer->isSorting());
    EXPECT_EQ(b->y(), 200);
    const int idle = layer->sortCount();
    // With nothing moving the count must stay still; a growing one would mean that the layer still
    // sorts on idle frames.
    loop.advanceMs(500);
    EXPECT_EQ(layer->sortCount(), idle);
}

TEST_F(Layer, APetGoesOntoItsHouse) {
    const struct {
        PetDevice device;
        const char* pet;
        bool finalHouse;
        // With the house at y 80, a dy of 10 puts the pet at 90, -15 at 65 and 0 at 80. The final
        // house changes the result on the phone, where kitten and puppy then differ, but not for
        // the web's kitten.
        double dy; // against the house, the pet holder being 50 high
    } cases[] = {
        {{}, "kitten1", true, 10},           {{}, "puppie1", false, 10},
        {{true, false, false}, "kitten1", false, 10}, {{true, false, false}, "kitten1", true, -15},
        {{true, false, false}, "puppie1", true, 0},
    };
    for (const auto& c : cases) {
        auto layer = make(1, c.device);
        auto pet = holder(0, 0, 0, 0), house = holder(0, 0, 300, 80);
        // The pet needs drawn art here because its height enters the landing place; the expected
        // values hold for a height of 50.
        pet->graphics().beginFill(0);
        pet->graphics().drawRect(0, 0, 50, 50);
        const std::string key = SpriteManager::key("bigCard", c.pet);
        layer->manageSprite(key, pet, 0, "", "bigCard");
        // moveToHouse gets just the pet's key, so the house must be found through what this call
        // registered: the key with its suffix and the pet it belongs to.
        layer->manageSprite(key + "house", house, 0, key, "bigCard", c.finalHouse);
        bool arrived = false;
        layer->moveToHouse(key, 0.5, [&] { arrived = true; });
        loop.advanceMs(600);
        EXPECT_TRUE(arrived) << c.pet;
        EXPECT_EQ(pet->x(), house->x()) << c.pet;
        EXPECT_NEAR(pet->y(), house->y() + c.dy, 1e-9) << c.pet << " final " << c.finalHouse;
    }
}

TEST_F(Layer, AnUnknownSpriteCallsBackAtOnceWithOneLogLine) {
    auto layer = make(1, {});
    int calls = 0;
    // The clock is not advanced, so the callback has to run inside the call. A caller that waits
    // for it to go on is not left hanging when a sprite is unknown.
    layer->moveTo("bigCard/kitten9", 1, 1, 1, [&] { ++calls; });
    EXPECT_EQ(calls, 1);
    layer->moveToHouse("bigCard/kitten9", 1, [&] { ++calls; });
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(log.size(), 2u);
}

} // namespace
