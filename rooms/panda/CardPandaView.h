#pragma once
// Draws the panda cards over the card holder's view: each block at the row
// it rests in, falling there when the blocks below it went; the two pandas
// of a card over their columns, dropping onto the block below with a pow
// and a squash; and a freed panda's celebration: a second later it flies
// off the card to the room's panel, where it plays the celebration (on the
// web with a trail of stars, on devices the 31 pictures of its sequence)
// and fades away. Destroying the view ends only its own tweens and steps.
#include <array>
#include <functional>
#include <memory>
#include <random>
#include <vector>

#include "rooms/panda/CardPanda.h"
#include "round/cards/FourCards.h"
#include "round/cards/FourCardsView.h"
#include "round/world/SpecialRoomHooks.h"
#include "runtime/core/Lifetime.h"
#include "runtime/display/MovieClip.h"
#include "runtime/tween/Tweener.h"

namespace rooms::panda {

struct CardPandaViewHooks {
    rt::Tweener* tweener = nullptr;
    bool mobile = false;
    std::string library = "ingameUI";
    // Where a freed panda flies to: the room's panel on devices, the top
    // bar on the web (the room's panel when there is none); with neither it
    // celebrates where it stands.
    std::function<std::shared_ptr<rt::DisplayObject>()> destination;
    std::function<std::shared_ptr<rt::DisplayObject>()> topBar;
};

class CardPandaView : public bingo::round::SpecialCardsView {
public:
    static constexpr double CELEBRATION_WAIT_S = 1;
    static constexpr double FLIGHT_S = 1;
    static constexpr double FADE_S = 1;
    static constexpr double SQUASH_S = 0.25;
    static constexpr double SHOWCASE_S = 3;
    static constexpr int CELEBRATION_FRAMES = 31;
    // On the web a freed panda lands this far right of the top bar's origin.
    static constexpr double TOP_BAR_X_ONE_CARD = 170;
    static constexpr double TOP_BAR_X_CARDS = 180;

    CardPandaView(bingo::round::FourCards& holder, bingo::round::FourCardsView& view, CardPandaViewHooks hooks);
    ~CardPandaView() override;
    CardPandaView(const CardPandaView&) = delete;
    CardPandaView& operator=(const CardPandaView&) = delete;

    void refresh() override;

    // Celebrations under way, and those that ran to their end.
    int celebrating() const { return m_celebrating; }
    int celebrated() const { return m_celebrated; }
    // Panda clips off their cards, on their way or celebrating.
    std::size_t flying() const { return m_flying.size(); }
    // The special panda's showcase at the board's centre, none once gone.
    std::shared_ptr<rt::DisplayObject> showcase(int card) const;
    // The panda clip of a card's panda (0 or 1), none before its board.
    std::shared_ptr<rt::DisplayObject> pandaClip(int card, int panda) const;

private:
    struct PandaLook {
        std::shared_ptr<rt::DisplayObject> clip;
        int drops = 0;
        bool celebrationStarted = false;
    };
    struct CardLook {
        CardPanda* card = nullptr;
        std::shared_ptr<rt::DisplayObjectContainer> slot;
        double baseY = 0, blockHeight = 0, pandaOffset = 0;
        std::array<double, 25> restRow{};
        std::array<PandaLook, 2> pandas{};
        bool placed = false;
        double refScaleX = 1, refScaleY = 1, refWidth = 0, refHeight = 0;
        std::shared_ptr<rt::DisplayObject> showcase;
    };
    void showcaseSpecial(CardLook& look);
    void frameStep();
    void place(CardLook& look);
    void drawBlocks(CardLook& look, std::size_t card);
    void drawPanda(CardLook& look, int panda);
    void squash(CardLook& look, const std::shared_ptr<rt::DisplayObject>& clip, double x, double y);
    void celebrate(CardLook& look, int panda);
    void fly(std::shared_ptr<rt::DisplayObject> clip);
    void landed(std::shared_ptr<rt::DisplayObject> clip);
    void starStep(std::weak_ptr<rt::DisplayObject> panda);
    void sequenceStep(std::shared_ptr<rt::DisplayObject> clip, std::shared_ptr<rt::DisplayObjectContainer> holder, int index);
    void fadeAway(std::shared_ptr<rt::DisplayObject> clip);
    double rowY(const CardLook& look, double row) const { return look.baseY + row * look.blockHeight; }
    bool severalCards() const { return m_holder.cards().size() > 1; }

    bingo::round::FourCards& m_holder;
    bingo::round::FourCardsView& m_view;
    CardPandaViewHooks m_hooks;
    std::vector<CardLook> m_cards;
    std::vector<std::shared_ptr<rt::DisplayObject>> m_flying; // panda clips off their cards
    std::vector<std::shared_ptr<rt::DisplayObject>> m_stars;
    std::shared_ptr<rt::DisplayObjectContainer> m_starsParent;
    int m_starSteppers = 0;
    int m_celebrating = 0;
    int m_celebrated = 0;
    std::mt19937_64 m_random{19};
    rt::Lifetime m_life;
};

} // namespace rooms::panda
