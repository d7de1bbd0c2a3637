/*
 * Puts the room's pets, houses and path tiles on screen over an existing card holder view, and
 * serves as the stage that the card models drive. Construction fits the card backs and spacing,
 * builds the sprite layer, registers as the stage and then replays pets that were placed earlier.
 * placePet fills a card's Look record with the sprite key and the house's spot, and the later
 * walking calls find the pet through that record. Refreshing reads the models and lays their path
 * tiles. Stage calls count columns and rows from 0, while the view's cells and the tiles count
 * from 1.
 */
#include "rooms/pets/CardPuppiesView.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>
#include <vector>

#include "rooms/pets/PathTile.h"
#include "runtime/display/Event.h"
#include "runtime/tween/DisplayTween.h"

namespace rooms::pets {

using bingo::round::CardNumber;

// Without both a loop and a tweener no sprite layer is made. placePet then shows nothing, and the
// walking calls run their callbacks at once instead of moving a pet.
CardPuppiesView::CardPuppiesView(PetsRoomCards& cards, bingo::round::FourCards& holder,
                                 bingo::round::FourCardsView& view, CardPuppiesViewHooks hooks)
    : m_cards(cards), m_cardsAlive(cards.alive()), m_holder(holder), m_view(view), m_hooks(std::move(hooks)), m_cardCount(static_cast<int>(holder.cards().size())) {
    if (!m_hooks.art.log) m_hooks.art.log = m_hooks.log;
    m_hooks.art.mobile = m_hooks.device.mobile;
    showPetsBacks();
    spreadCards();
    if (m_hooks.loop && m_hooks.tweener) {
        m_sprites = std::make_unique<SpriteManager>(m_cardCount, m_hooks.device, *m_hooks.loop, *m_hooks.tweener, m_hooks.log);
        m_view.content()->addChild(m_sprites->layer());
        m_layerTargetY = m_sprites->baseY();
        // The layer slides by PAIR_SLIDE between the pairs; the layout may
        // already hold the second pair lower than the first.
        auto first = m_view.slot(0), third = m_view.slot(2);
        if (first && third)
            m_sprites->setSecondRowShift(std::max(0.0, SpriteManager::PAIR_SLIDE - (third->y() - first->y())));
        // After the view's own handler, which switches the pair.
        if (auto sw = m_view.content()->getChildByNameAs<rt::DisplayObjectContainer>("switchCards"))
            sw->addEventListener(rt::MouseEvent::CLICK, m_life, [this](rt::Event&) { followCards(); });
    }
    // From here on the cards can call this object, so the sprite layer has to exist already:
    // placePet drops a pet that comes before it.
    m_cards.setStage(this);
    // Pets placed before the view existed.
    for (std::size_t c = 0; c < holder.cards().size() && c < m_looks.size(); ++c)
        if (auto* card = dynamic_cast<CardPuppies*>(holder.cards()[c].get()); card && card->getPet() && card->getHouse())
            placePet(static_cast<int>(c), *card->getPet(), *card->getHouse(), card->startRow(), card->endRow());
    refresh();
}

CardPuppiesView::~CardPuppiesView() {
    // Tests the weak pointer first because m_cards is a plain reference and may already dangle at
    // shutdown.
    if (!m_cardsAlive.expired()) m_cards.setStage(nullptr);
    for (Look& look : m_looks) {
        look.houseLook.reset();
        look.petLook.reset();
    }
    // The layer hangs in the holder view's content, which this object does not own, so it has to
    // be taken out by hand.
    if (m_sprites && m_sprites->layer()->parent()) m_sprites->layer()->parent()->removeChild(*m_sprites->layer());
}

void CardPuppiesView::showPetsBacks() {
    for (int c = 0; c < m_cardCount; ++c) {
        auto slot = m_view.slot(c);
        auto bg = slot ? slot->getChildByNameAs<rt::MovieClip>("bg") : nullptr;
        if (!bg) continue;
        try {
            bg->gotoAndStop(BACK_FRAME);
        } catch (const std::invalid_argument&) {
            if (m_hooks.log) m_hooks.log(std::string("pets cards: the card back has no frame \"") + BACK_FRAME + "\"");
            // A back that lacks the room's frame still shows its old art, so it is not stretched
            // either.
            continue;
        }
        widenForRetina(*bg);
    }
}

bool CardPuppiesView::widensBacks() const {
    return m_hooks.device.mobile && m_hooks.device.retina && m_view.device() != bingo::round::CardDevice::Phone;
}

void CardPuppiesView::widenForRetina(rt::MovieClip& bg) const {
    // With the forced retina scale the pet stands a little further left and
    // the house a little further right than the back's sides were drawn for:
    // the back reaches out by as much on each side, so both stay on their
    // meadow. The phone's backs keep the cards' own size.
    if (!widensBacks()) return;
    // Measured in the back's own coordinates, so the width is free of its present scale. Say the
    // back is 300 wide at x 0 and scale 1, with nudges of 10 for the pet and 5 for the house: the
    // scale becomes 315 / 300 = 1.05, the left edge moves to -10 and the right edge to 305.
    const rt::Rect own = bg.getBounds(&bg);
    if (own.width <= 0) return;
    const double scale = (own.width + DeviceArt::RETINA_PET_NUDGE + DeviceArt::RETINA_HOUSE_NUDGE) / own.width;
    // The wanted left edge is worked out with the old scale, so this has to come before setScaleX.
    const double left = bg.x() + own.x * bg.scaleX() - DeviceArt::RETINA_PET_NUDGE;
    bg.setScaleX(bg.scaleX() * scale);
    // Uses the new scale: art that does not begin at its own x 0 shifts when it is scaled, and
    // this puts its left edge back on the wanted place.
    bg.setX(left - own.x * bg.scaleX());
}

// Cards with an even index are the left ones of a pair, those with an odd index the right ones. On
// the web a left card moves by -12 and a right card by -12 + 50 = 38; on a tablet they move by -60
// and -10. A single card and the phone's cards stay put. The shift is added to the present x, so a
// second call would move the cards again.
void CardPuppiesView::spreadCards() {
    const bingo::round::CardDevice device = m_view.device();
    if (device == bingo::round::CardDevice::Phone || m_cardCount < 2) return;
    const bool tablet = device == bingo::round::CardDevice::Tablet;
    double gap = tablet ? TABLET_EXTRA_GAP : WEB_EXTRA_GAP, shift = tablet ? TABLET_SHIFT_LEFT : WEB_SHIFT_LEFT;
    if (widensBacks()) {
        // The wider backs (widenForRetina): the pair stands further apart by
        // both sides' widening, and the right cards' backs end where the
        // other tablet's do, clear of the header and the winners board.
        const double widening = DeviceArt::RETINA_PET_NUDGE + DeviceArt::RETINA_HOUSE_NUDGE;
        // With a widening of w and a house nudge of h, a right card moves by (50 + w) - (60 + w +
        // h) = -10 - h on a tablet. Its back reaches h further right, so its right edge ends where
        // it does without the widening.
        gap += widening;
        shift += widening + DeviceArt::RETINA_HOUSE_NUDGE;
    }
    for (int c = 0; c < m_cardCount; ++c)
        if (auto slot = m_view.slot(c)) slot->setX(slot->x() - shift + (c % 2 == 1 ? gap : 0));
}

// Translates the stage's counting from 0 to the view's counting from 1: column 4, row 0 asks for
// cell 5, 1. On false the four outputs are left untouched.
bool CardPuppiesView::cellBox(int card, int column, int row, double& x, double& y, double& w, double& h) const {
    auto cell = m_view.cell(card, column + 1, row + 1);
    if (!cell) return false;
    x = cell->x();
    y = cell->y();
    w = cell->width();
    h = cell->height();
    return true;
}

void CardPuppiesView::placePet(int card, const Pet& pet, const House& house, int startRow, int endRow) {
    if (card < 0 || card >= static_cast<int>(m_looks.size()) || !m_sprites) return;
    auto slot = m_view.slot(card);
    if (!slot) return;
    Look& look = m_looks[static_cast<std::size_t>(card)];
    // A second placement builds a fresh pet and house.
    look.houseLook.reset();
    look.petLook.reset();
    // The old holders may sit in the sprite layer by now and not in the slot, so they are removed
    // from whatever parent they have.
    if (look.pet && look.pet->parent()) look.pet->parent()->removeChild(*look.pet);
    if (look.house && look.house->parent()) look.house->parent()->removeChild(*look.house);
    look.key = SpriteManager::key(slot->name(), pet.id());
    look.pet = std::make_shared<rt::Sprite>();
    look.pet->setName("puppyMc");
    look.house = std::make_shared<rt::Sprite>();
    look.house->setName("houseMc");
    look.petLook = std::make_unique<PetLook>(pet, *look.pet, m_hooks.art);
    look.houseLook = std::make_unique<HouseLook>(pet, house, *look.house, m_hooks.art);
    // The house goes in first so that the pet lies above it. Both start in the slot, which gives
    // their sizes in card coordinates.
    slot->addChild(look.house);
    slot->addChild(look.pet);
    // The holders' sizes in card coordinates, before the layer takes them.
    const double petWidth = look.pet->width(), petHeight = look.pet->height(), houseWidth = look.house->width();
    // The pet is managed under its plain key and the house under the same key with "house" added.
    // The setTo calls below and the later moves depend on these keys.
    m_sprites->manageSprite(look.key, look.pet, look.petLook->offsetY(), "", slot->name());
    m_sprites->manageSprite(look.key + "house", look.house, look.houseLook->offsetY(), look.key, slot->name(),
                            house.isHouse());
    // Kept in the Look because moveToHouse later aims at the same house position on the web.
    const PetSpot spot = petSpot(card, startRow, endRow, petWidth, petHeight, houseWidth);
    look.spot = spot;
    look.petHeight = petHeight;
    look.puppy = pet.isPuppy();
    look.finalHouse = house.isHouse();
    // Without both cells there is no place to give, so the sprites stay where the layer put them
    // and moveToHouse takes its fallback.
    if (!spot.found) return;
    m_sprites->setTo(look.key, spot.petX, spot.petY);
    m_sprites->setTo(look.key + "house", spot.houseX, spot.houseY);
}

// On the web, a start cell at x 20, y 100 and a pet holder of 50 by 60 give petX = 20 - 40 = -20
// and petY = 100 + 12 = 112. An end cell at x 180, 40 wide, and a house holder 80 wide give houseX
// = 220 - 16 = 204.
CardPuppiesView::PetSpot CardPuppiesView::petSpot(int card, int startRow, int endRow, double petWidth, double petHeight,
                                                  double houseWidth) const {
    PetSpot spot;
    double sx = 0, sy = 0, sw = 0, sh = 0, ex = 0, ey = 0, ew = 0, eh = 0;
    if (!cellBox(card, 0, startRow, sx, sy, sw, sh) || !cellBox(card, 4, endRow, ex, ey, ew, eh)) return spot;
    spot.found = true;
    // The cells' art is registered at its top-left corner: the start cell's
    // left edge is its x, the end cell's right edge its x plus its width,
    // and both top edges their y. The pet stands left of its cell, most of
    // its holder's width out; the house right of its cell, a fifth of its
    // holder's width back in.
    spot.petX = sx - petWidth * 0.8;
    spot.petY = sy;
    spot.houseX = ex + ew - houseWidth * 0.2;
    spot.houseY = ey;
    if (m_hooks.device.mobile) {
        // Together with the line above this leaves the pet 0.6 of its width out on devices,
        // against 0.8 on the web.
        spot.petX += petWidth * 0.2;
        if (m_hooks.device.retina) {
            spot.petX -= DeviceArt::RETINA_PET_NUDGE;
            spot.houseX += DeviceArt::RETINA_HOUSE_NUDGE;
        }
    } else {
        spot.petY += petHeight * 0.2;
    }
    return spot;
}

void CardPuppiesView::walkTo(int card, int column, int row, double seconds, std::function<void()> done) {
    double x = 0, y = 0, w = 0, h = 0;
    const bool known = card >= 0 && card < static_cast<int>(m_looks.size()) && m_sprites;
    if (!known || !cellBox(card, column, row, x, y, w, h)) {
        // The callback still has to run when nothing can move, or a caller waiting for the end of
        // the step would wait forever.
        if (done) done();
        return;
    }
    // Devices raise the pet by a tenth of the cell's height, retina ones by two tenths: a cell at
    // y 100 and 40 high gives 96 or 92. The target is then cut to whole units.
    if (m_hooks.device.mobile) y -= 0.1 * h;
    if (m_hooks.device.mobile && m_hooks.device.retina) y -= 0.1 * h;
    m_sprites->moveTo(m_looks[static_cast<std::size_t>(card)].key, std::trunc(x), std::trunc(y), seconds, std::move(done));
}

void CardPuppiesView::moveToHouse(int card, double seconds, std::function<void()> done) {
    if (card < 0 || card >= static_cast<int>(m_looks.size()) || !m_sprites) {
        if (done) done();
        return;
    }
    const Look& look = m_looks[static_cast<std::size_t>(card)];
    // Devices, and a web card whose cells were not found, leave the target to the sprite layer.
    // Otherwise the spot stored by placePet is used.
    if (m_hooks.device.mobile || !look.spot.found)
        return m_sprites->moveToHouse(look.key, seconds, std::move(done));
    // For a pet holder 60 high the pet ends 14 below the house's y. If the house item is a real
    // house, a puppy ends 16 below it and another pet exactly on it.
    double lower = look.petHeight * 0.2 + 2;
    if (look.finalHouse) lower = look.puppy ? look.petHeight * 0.2 + 4 : 0;
    m_sprites->moveTo(look.key, std::trunc(look.spot.houseX), std::trunc(look.spot.houseY + lower), seconds, std::move(done));
}

void CardPuppiesView::showPose(int card, const std::string& pose) {
    if (card < 0 || card >= static_cast<int>(m_looks.size())) return;
    // Every step of an ending: the walk's tiles show from its first.
    refresh();
    // There is no look until a pet has been placed; the tiles above are refreshed even so.
    if (auto& look = m_looks[static_cast<std::size_t>(card)].petLook) look->playAnim(pose);
}

void CardPuppiesView::petArrived(int card) {
    if (card < 0 || card >= static_cast<int>(m_looks.size())) return;
    if (auto& look = m_looks[static_cast<std::size_t>(card)].houseLook) look->petArrived();
}

std::shared_ptr<rt::DisplayObjectContainer> CardPuppiesView::petHolder(int card) const {
    return card >= 0 && card < static_cast<int>(m_looks.size()) ? m_looks[static_cast<std::size_t>(card)].pet : nullptr;
}

std::shared_ptr<rt::DisplayObjectContainer> CardPuppiesView::houseHolder(int card) const {
    return card >= 0 && card < static_cast<int>(m_looks.size()) ? m_looks[static_cast<std::size_t>(card)].house : nullptr;
}

const PetLook* CardPuppiesView::petLook(int card) const {
    return card >= 0 && card < static_cast<int>(m_looks.size()) ? m_looks[static_cast<std::size_t>(card)].petLook.get()
                                                                : nullptr;
}

const HouseLook* CardPuppiesView::houseLook(int card) const {
    return card >= 0 && card < static_cast<int>(m_looks.size()) ? m_looks[static_cast<std::size_t>(card)].houseLook.get()
                                                                : nullptr;
}

std::shared_ptr<rt::DisplayObject> CardPuppiesView::pathTile(int card, int column, int row) const {
    if (card < 0 || card >= static_cast<int>(m_looks.size()) || column < 1 || column > 5 || row < 1 || row > 5)
        return nullptr;
    // Tiles lie column by column, in the same order in which drawTiles reads the model's cells:
    // column 3, row 2 is index 2 * 5 + 1 = 11.
    return m_looks[static_cast<std::size_t>(card)].tiles[static_cast<std::size_t>((column - 1) * 5 + (row - 1))];
}

// ---- the path tiles ----

void CardPuppiesView::followCards() {
    if (!m_sprites) return;
    const auto& layer = m_sprites->layer();
    // Moves the layer to the top only when something else has got above it, for example a raised
    // card.
    if (auto* content = layer->parent(); content && content->getChildIndex(*layer) != content->numChildren() - 1)
        content->setChildIndex(*layer, content->numChildren() - 1);
    // The layer has two resting places: its base height, and one PAIR_SLIDE higher while the
    // holder reports upEnabled.
    const double y = m_holder.upEnabled() ? m_sprites->baseY() - SpriteManager::PAIR_SLIDE : m_sprites->baseY();
    // Compares with the last target and not with the layer's present y. Refreshes come often, and
    // during a slide the present y would differ and start the tween anew.
    if (y == m_layerTargetY) return;
    m_layerTargetY = y;
    // The tweener needs no check here, since the sprite layer exists only if one was given.
    rt::DisplayTween::to(*m_hooks.tweener, layer, bingo::round::FourCards::TIME_SWIPE, {{"y", y}});
}

// Can be called at any time and any number of times: tiles already laid are reused. Cards that are
// gone or destroyed are passed over, and their tiles stay as they are.
void CardPuppiesView::refresh() {
    followCards();
    for (int c = 0; c < static_cast<int>(m_looks.size()); ++c)
        if (const CardPuppies* card = m_cards.card(c); card && !card->destroyed())
            drawTiles(c, *card, m_looks[static_cast<std::size_t>(c)]);
}

std::shared_ptr<rt::DisplayObject> CardPuppiesView::makeTile(rt::MovieClip& cell) {
    std::string name = PATH_TILE;
    // The iPad has separate art by card size: the big tile for a single card, the small one for
    // several.
    if (m_hooks.device.ipad) name += m_cardCount == 1 ? "Big" : "Small";
    std::shared_ptr<rt::DisplayObject> tile = makePathTile(
        {.library = m_hooks.library, .name = name, .mobile = m_hooks.device.mobile, .log = m_hooks.log,
         .assetFailure = m_hooks.assetFailure});
    // The size ending is dropped again, so the tile has one name on all devices.
    tile->setName(PATH_TILE);
    const rt::Rect area = cell.getBounds(&cell);
    if (!m_hooks.device.mobile) {
        // The size is set before the position, because the centring below reads the tile's final
        // width and height. In a web cell area of 50 by 40 at 0, 0 the tile lands at x (50 -
        // 39.75) / 2 = 5.125 and y (40 - 33.55) / 2 - 6 = -2.775.
        tile->setWidth(WEB_TILE_W);
        tile->setHeight(WEB_TILE_H);
    }
    const double rise = m_hooks.device.mobile ? 0 : WEB_TILE_RISE;
    tile->setX(area.x + (area.width - tile->width()) / 2);
    tile->setY(area.y + (area.height - tile->height()) / 2 - rise);
    return tile;
}

void CardPuppiesView::drawTiles(int c, const CardPuppies& model, Look& look) {
    for (int column = 1; column <= 5; ++column) {
        for (int row = 1; row <= 5; ++row) {
            const auto index = static_cast<std::size_t>((column - 1) * 5 + (row - 1));
            const CardNumber& cell = *model.cells()[index];
            // A cell without a path state is skipped and not cleaned, so a tile once laid is not
            // taken away here.
            if (cell.pathTile() == CardNumber::PathTile::None) continue;
            auto clip = m_view.cell(c, column, row);
            if (!clip) continue;
            auto& tile = look.tiles[index];
            if (!tile) tile = makeTile(*clip);
            if (cell.pathTile() == CardNumber::PathTile::Alone) {
                // Only the tile: whatever a frame change brought back goes again.
                clip->setVisible(true);
                clip->setAlpha(1);
                // Gathered first and removed afterwards, since removing a child while counting
                // through them would shift the indices and skip some.
                std::vector<std::shared_ptr<rt::DisplayObject>> others;
                for (int i = 0; i < clip->numChildren(); ++i)
                    if (auto child = clip->getChildAt(i); child != tile) others.push_back(child);
                for (const auto& child : others)
                    if (child->parent() == clip.get()) clip->removeChild(*child);
                if (tile->parent() != clip.get()) clip->addChild(tile);
            } else if (tile->parent() != clip.get()) {
                // Just below the number: over the daub's holder, which the
                // art puts under it (phones swap the number's field for a
                // picture of it, under the same name).
                auto under = clip->getChildByName("daubMc");
                auto number = clip->getChildByName("number_txt");
                // If the daub's holder is child 2, the tile goes in at 3. Without a holder it
                // takes the number's index and pushes the number up by one; with neither it goes
                // on top.
                const int at = under    ? clip->getChildIndex(*under) + 1
                               : number ? clip->getChildIndex(*number)
                                        : clip->numChildren();
                clip->addChildAt(tile, std::min(at, clip->numChildren()));
            }
            // The glow is for tiles that are movie clips. Art without a "glow" frame throws, which
            // is swallowed here, and the tile simply stays unlit.
            if (auto lit = std::dynamic_pointer_cast<rt::MovieClip>(tile); lit && cell.pathLit()) {
                try {
                    lit->gotoAndStop("glow");
                } catch (const std::invalid_argument&) {
                }
            }
        }
    }
    // The free cell's mark lies in the slot and not in the cell, so the clearing of a cell's
    // children above does not reach it.
    if (!model.freeMarkHidden()) return;
    if (auto slot = m_view.slot(c))
        if (auto mark = slot->getChildByNameAs<rt::DisplayObjectContainer>("AutomaticDaub"))
            if (auto daub = mark->getChildByName("daubMc")) daub->setVisible(false);
}

} // namespace rooms::pets
