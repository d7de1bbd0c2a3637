#pragma once
// Shows the puppies cards' pets and houses over the card holder's view:
// each card's pet beside the cell of its start row in the first column,
// its house beside the cell of its end row in the last, both in the room's
// sprite layer, which walks the pet over the cells.
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "rooms/pets/CardPuppies.h"
#include "rooms/pets/PetLook.h"
#include "rooms/pets/PetsRoomCards.h"
#include "rooms/pets/SpriteManager.h"
#include "round/cards/FourCardsView.h"
#include "round/world/SpecialRoomHooks.h"
#include "runtime/core/Lifetime.h"

namespace rooms::pets {

struct CardPuppiesViewHooks {
    rt::Loop* loop = nullptr;
    rt::Tweener* tweener = nullptr;
    PetDevice device;
    // The path tiles' library.
    std::string library = "ingameUI";
    // The pets', houses' and victories' art.
    PetArtSources art;
    std::function<void(const std::string&)> log;
    // The asset-failure popup: its text and how long it stays (0: until closed).
    std::function<void(const std::string& text, double ms)> assetFailure;
};

class CardPuppiesView : public bingo::round::SpecialCardsView, public PetStage {
public:
    CardPuppiesView(PetsRoomCards& cards, bingo::round::FourCards& holder, bingo::round::FourCardsView& view,
                    CardPuppiesViewHooks hooks);
    ~CardPuppiesView() override;
    CardPuppiesView(const CardPuppiesView&) = delete;
    CardPuppiesView& operator=(const CardPuppiesView&) = delete;

    // Keeps the sprite layer over the cards (a card raised for its outcome
    // included) and with the pair the phone shows, lays the path tiles of
    // the cells and hides the free cell's mark once the walk crosses it.
    void refresh() override;
    static constexpr const char* PATH_TILE = "puppyPathTile";
    // The cards' back in this room: wide enough on both sides for the pet
    // and the house that wait beside the cells.
    static constexpr const char* BACK_FRAME = "puppies_1";
    static constexpr double WEB_TILE_W = 39.75, WEB_TILE_H = 33.55, WEB_TILE_RISE = 6;
    // A pet stands mostly left of its cells and a house mostly right of
    // them, on the back's wide sides: on the web and the tablets the
    // side-by-side cards stand this much further apart, so that no card's
    // back covers the next card's back or cells, and move this much left so
    // that the pair stays about where it was (on the tablets, so that the
    // right cards keep clear of the header and the winners board). The
    // phone has no room for it: its pair already spans the screen from the
    // left edge to the pair-switch arrows, and its backs keep the cards'
    // own size.
    static constexpr double WEB_EXTRA_GAP = 50, WEB_SHIFT_LEFT = 12, TABLET_EXTRA_GAP = 50, TABLET_SHIFT_LEFT = 60;

    void placePet(int card, const Pet& pet, const House& house, int startRow, int endRow) override;
    void walkTo(int card, int column, int row, double seconds, std::function<void()> done) override;
    // Devices: the sprite layer's house move. The web: a walk to the house's
    // place, a little lower by the pet's kind and the house's item.
    void moveToHouse(int card, double seconds, std::function<void()> done) override;
    void showPose(int card, const std::string& pose) override;
    void petArrived(int card) override;

    SpriteManager* sprites() const { return m_sprites.get(); }
    const PetLook* petLook(int card) const;
    const HouseLook* houseLook(int card) const;
    // The path tile of a card's cell (column and row from 1), none before it is laid.
    std::shared_ptr<rt::DisplayObject> pathTile(int card, int column, int row) const;
    std::shared_ptr<rt::DisplayObjectContainer> petHolder(int card) const;
    std::shared_ptr<rt::DisplayObjectContainer> houseHolder(int card) const;

    // Where a card's pet and house stand, in card coordinates, from their
    // holders' sizes: the pet left of its start cell, the house right of
    // its end cell, with the devices' and the web's own nudges.
    struct PetSpot {
        bool found = false;
        double petX = 0, petY = 0, houseX = 0, houseY = 0;
    };

private:
    struct Look {
        std::string key;
        std::shared_ptr<rt::DisplayObjectContainer> pet, house;
        // The house goes before its pet: its victory may hold the pet's clip.
        std::unique_ptr<PetLook> petLook;
        std::unique_ptr<HouseLook> houseLook;
        std::array<std::shared_ptr<rt::DisplayObject>, 25> tiles{};
        // Where the web pet walks into its house from.
        PetSpot spot;
        double petHeight = 0;
        bool puppy = false, finalHouse = false;
    };
    void showPetsBacks();
    bool widensBacks() const;
    void widenForRetina(rt::MovieClip& bg) const;
    void spreadCards();
    void followCards();
    PetSpot petSpot(int card, int startRow, int endRow, double petWidth, double petHeight, double houseWidth) const;
    bool cellBox(int card, int column, int row, double& x, double& y, double& w, double& h) const;
    void drawTiles(int card, const CardPuppies& model, Look& look);
    std::shared_ptr<rt::DisplayObject> makeTile(rt::MovieClip& cell);

    PetsRoomCards& m_cards;
    std::weak_ptr<const int> m_cardsAlive; // the cards may go first when the game shuts down
    bingo::round::FourCards& m_holder;
    bingo::round::FourCardsView& m_view;
    CardPuppiesViewHooks m_hooks;
    std::unique_ptr<SpriteManager> m_sprites;
    int m_cardCount = 0;
    double m_layerTargetY = 0;
    std::array<Look, 4> m_looks{};
    rt::Lifetime m_life;
};

} // namespace rooms::pets
