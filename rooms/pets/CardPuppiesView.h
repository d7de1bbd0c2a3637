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
#include "rooms/pets/PetsRoomCards.h"
#include "rooms/pets/SpriteManager.h"
#include "round/cards/FourCardsView.h"
#include "round/world/SpecialRoomHooks.h"

namespace rooms::pets {

struct CardPuppiesViewHooks {
    rt::Loop* loop = nullptr;
    rt::Tweener* tweener = nullptr;
    PetDevice device;
    std::string library = "ingameUI";
    std::function<void(const std::string&)> log;
};

class CardPuppiesView : public bingo::round::SpecialCardsView, public PetStage {
public:
    static constexpr double PET_SIZE = 40;

    CardPuppiesView(PetsRoomCards& cards, bingo::round::FourCards& holder, bingo::round::FourCardsView& view,
                    CardPuppiesViewHooks hooks);
    ~CardPuppiesView() override;
    CardPuppiesView(const CardPuppiesView&) = delete;
    CardPuppiesView& operator=(const CardPuppiesView&) = delete;

    void refresh() override {}

    void placePet(int card, const Pet& pet, const House& house, int startRow, int endRow) override;
    void walkTo(int card, int column, int row, double seconds, std::function<void()> done) override;
    void moveToHouse(int card, double seconds, std::function<void()> done) override;
    void showPose(int card, const std::string& pose) override;
    void petArrived(int card) override;

    SpriteManager* sprites() const { return m_sprites.get(); }
    std::shared_ptr<rt::DisplayObjectContainer> petHolder(int card) const;
    std::shared_ptr<rt::DisplayObjectContainer> houseHolder(int card) const;

private:
    struct Look {
        std::string key;
        std::shared_ptr<rt::DisplayObjectContainer> pet, house;
        std::shared_ptr<rt::MovieClip> petArt, houseArt;
    };
    std::shared_ptr<rt::MovieClip> art(const std::string& symbol);
    bool cellBox(int card, int column, int row, double& x, double& y, double& w, double& h) const;

    PetsRoomCards& m_cards;
    bingo::round::FourCardsView& m_view;
    CardPuppiesViewHooks m_hooks;
    std::unique_ptr<SpriteManager> m_sprites;
    std::array<Look, 4> m_looks{};
};

} // namespace rooms::pets
