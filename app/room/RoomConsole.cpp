// The console's reach into the running round: the room link's play world,
// its cards' cells and its bingo checks, and a developer build's power-up
// cheat of the live room.
#include "app/LateNeighbour.h"
#include "app/console/ConsoleProviders.h"
#include "app/room/RoomLink.h"
#include "framework/context/AppContext.h"
#include "framework/screens/UIManager.h"
#include "round/cards/FourCards.h"

namespace bingo {

namespace {

// Every call walks again from the link to the world, its cards and the cell, and keeps none of
// those pointers afterwards. A step that is missing ends the walk with null, which the public
// calls turn into 0, false or no action.
class LinkRound final : public ConsoleRound {
public:
    explicit LinkRound(LateNeighbour<RoomLink> link) : m_link(link) {}
    int cardCount() override {
        auto* holder = cards();
        return holder ? static_cast<int>(holder->cards().size()) : 0;
    }
    bool covered(int card, int index) override {
        auto* c = cell(card, index);
        return c && c->selected();
    }
    void daub(int card, int index) override {
        if (auto* c = cell(card, index)) c->cover(true);
    }
    void tap(int card, int index) override {
        if (auto* c = cell(card, index)) c->fakeOnClick();
    }
    void checkBingo(int card) override {
        if (auto* w = world()) w->checkBingo(card);
    }
    void checkBingoBlackout(int card) override {
        if (auto* w = world()) w->checkBingoBlackout(card);
    }
    // Reads the link's room and not its world, so it can answer true while no world exists.
    bool blackoutRoom() override {
        RoomLink* link = m_link.get();
        return link && link->room().type == round::Room::TYPE_BLACKOUT;
    }
    bool inGame() override {
        // The order matters: exists() comes before current(), and hasUi() before the UIManager is
        // asked. A world alone is not enough, as the current screen must also match defaultIngame.
        if (!world() || !fw::AppContext::exists() || !fw::AppContext::current().hasUi()) return false;
        auto* manager = fw::UIManager::i();
        return manager && manager->defaultIngame.matches(manager->screen().get());
    }

private:
    round::BingoWorld* world() const {
        RoomLink* link = m_link.get();
        return link ? link->world() : nullptr;
    }
    round::FourCards* cards() const {
        auto* w = world();
        return w ? w->fourCards() : nullptr;
    }
    round::CardNumber* cell(int card, int index) const {
        auto* holder = cards();
        // Both indexes count from zero and are checked while still signed, because -1 cast to
        // size_t would become a huge index. With four cards, card 3 is the last and card 4 gives
        // null. The cell returned is borrowed from its card, so callers must not delete it.
        if (!holder || card < 0 || card >= static_cast<int>(holder->cards().size())) return nullptr;
        const auto& cells = holder->cards()[static_cast<std::size_t>(card)]->cells();
        return index >= 0 && index < static_cast<int>(cells.size()) ? cells[static_cast<std::size_t>(index)].get()
                                                                     : nullptr;
    }

    LateNeighbour<RoomLink> m_link;
};

#ifdef BINGO_DEV_BUILD
class LinkPowerUps final : public ConsolePowerUps {
public:
    explicit LinkPowerUps(LateNeighbour<RoomLink> link) : m_link(link) {}
    void activatePowerUp(const std::string& id) override {
        if (RoomLink* link = m_link.get()) link->room().activePowerUpCheat(id);
    }

private:
    LateNeighbour<RoomLink> m_link;
};
#endif

} // namespace

std::shared_ptr<ConsoleRound> consoleRound(const std::unique_ptr<RoomLink>& link) {
    return std::make_shared<LinkRound>(LateNeighbour<RoomLink>::of(link));
}

// Without BINGO_DEV_BUILD the result is null, so a caller has to test it before use; the parameter
// then goes unread, hence maybe_unused.
std::shared_ptr<ConsolePowerUps> consolePowerUps([[maybe_unused]] const std::unique_ptr<RoomLink>& link) {
#ifdef BINGO_DEV_BUILD
    return std::make_shared<LinkPowerUps>(LateNeighbour<RoomLink>::of(link));
#else
    return nullptr;
#endif
}

} // namespace bingo
