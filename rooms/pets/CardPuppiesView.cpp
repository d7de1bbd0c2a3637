#include "rooms/pets/CardPuppiesView.h"

#include <cmath>
#include <stdexcept>
#include <utility>

#include "round/cards/InRoomClip.h"
#include "runtime/display/Shape.h"

namespace rooms::pets {

namespace {
// The art's frame of that label; art without it stays where it is.
void showFrame(rt::MovieClip& clip, const std::string& label) {
    try {
        clip.gotoAndStop(label);
    } catch (const std::invalid_argument&) {
    }
}
} // namespace

CardPuppiesView::CardPuppiesView(PetsRoomCards& cards, bingo::round::FourCards& holder,
                                 bingo::round::FourCardsView& view, CardPuppiesViewHooks hooks)
    : m_cards(cards), m_view(view), m_hooks(std::move(hooks)) {
    if (m_hooks.loop && m_hooks.tweener) {
        m_sprites = std::make_unique<SpriteManager>(static_cast<int>(holder.cards().size()), m_hooks.device, *m_hooks.loop,
                                                    *m_hooks.tweener, m_hooks.log);
        m_view.content()->addChild(m_sprites->layer());
    }
    m_cards.setStage(this);
    // Pets placed before the view existed.
    for (std::size_t c = 0; c < holder.cards().size() && c < m_looks.size(); ++c)
        if (auto* card = dynamic_cast<CardPuppies*>(holder.cards()[c].get()); card && card->getPet() && card->getHouse())
            placePet(static_cast<int>(c), *card->getPet(), *card->getHouse(), card->startRow(), card->endRow());
}

CardPuppiesView::~CardPuppiesView() {
    m_cards.setStage(nullptr);
    if (m_sprites && m_sprites->layer()->parent()) m_sprites->layer()->parent()->removeChild(*m_sprites->layer());
}

std::shared_ptr<rt::MovieClip> CardPuppiesView::art(const std::string& symbol) {
    std::string error;
    auto clip = bingo::round::makeInRoomClip(m_hooks.library, symbol, {.mobile = m_hooks.device.mobile}, &error);
    if (!clip && m_hooks.log) m_hooks.log("pets: no art \"" + symbol + "\" in " + m_hooks.library + ": " + error);
    return clip;
}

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
    if (look.pet && look.pet->parent()) look.pet->parent()->removeChild(*look.pet);
    if (look.house && look.house->parent()) look.house->parent()->removeChild(*look.house);
    look.key = SpriteManager::key(slot->name(), pet.id());
    look.pet = std::make_shared<rt::Sprite>();
    look.pet->setName("puppyMc");
    look.house = std::make_shared<rt::Sprite>();
    look.house->setName("houseMc");
    look.petArt = art(pet.id());
    look.houseArt = art(house.isHouse() ? "house" : "houseItem");
    if (look.petArt) {
        showFrame(*look.petArt, Pet::ANIM_IDLE);
        look.pet->addChild(look.petArt);
    }
    if (look.houseArt) {
        if (house.isHouse()) showFrame(*look.houseArt, pet.isPuppy() ? "dog" : "cat");
        look.house->addChild(look.houseArt);
    }
    slot->addChild(look.house);
    slot->addChild(look.pet);
    const double petHot = std::trunc(PET_SIZE * 0.5), houseHot = house.isHouse() ? std::trunc(PET_SIZE * 0.6) : 45;
    m_sprites->manageSprite(look.key, look.pet, petHot, "", slot->name());
    m_sprites->manageSprite(look.key + "house", look.house, houseHot, look.key, slot->name(), house.isHouse());
    double sx = 0, sy = 0, sw = 0, sh = 0, ex = 0, ey = 0, ew = 0, eh = 0;
    if (!cellBox(card, 0, startRow, sx, sy, sw, sh) || !cellBox(card, 4, endRow, ex, ey, ew, eh)) return;
    m_sprites->setTo(look.key, std::trunc(sx - PET_SIZE * 0.8), std::trunc(sy));
    m_sprites->setTo(look.key + "house", std::trunc(ex + ew - PET_SIZE * 0.2), std::trunc(ey));
}

void CardPuppiesView::walkTo(int card, int column, int row, double seconds, std::function<void()> done) {
    double x = 0, y = 0, w = 0, h = 0;
    const bool known = card >= 0 && card < static_cast<int>(m_looks.size()) && m_sprites;
    if (!known || !cellBox(card, column, row, x, y, w, h)) {
        if (done) done();
        return;
    }
    if (m_hooks.device.mobile) y -= 0.1 * h;
    m_sprites->moveTo(m_looks[static_cast<std::size_t>(card)].key, std::trunc(x), std::trunc(y), seconds, std::move(done));
}

void CardPuppiesView::moveToHouse(int card, double seconds, std::function<void()> done) {
    if (card < 0 || card >= static_cast<int>(m_looks.size()) || !m_sprites) {
        if (done) done();
        return;
    }
    m_sprites->moveToHouse(m_looks[static_cast<std::size_t>(card)].key, seconds, std::move(done));
}

void CardPuppiesView::showPose(int card, const std::string& pose) {
    if (card < 0 || card >= static_cast<int>(m_looks.size())) return;
    if (auto& clip = m_looks[static_cast<std::size_t>(card)].petArt) showFrame(*clip, pose);
}

void CardPuppiesView::petArrived(int card) {
    if (card < 0 || card >= static_cast<int>(m_looks.size())) return;
    Look& look = m_looks[static_cast<std::size_t>(card)];
    if (!look.house) return;
    if (auto victory = art("win_foreground")) look.house->addChild(victory);
}

std::shared_ptr<rt::DisplayObjectContainer> CardPuppiesView::petHolder(int card) const {
    return card >= 0 && card < static_cast<int>(m_looks.size()) ? m_looks[static_cast<std::size_t>(card)].pet : nullptr;
}

std::shared_ptr<rt::DisplayObjectContainer> CardPuppiesView::houseHolder(int card) const {
    return card >= 0 && card < static_cast<int>(m_looks.size()) ? m_looks[static_cast<std::size_t>(card)].house : nullptr;
}

} // namespace rooms::pets
