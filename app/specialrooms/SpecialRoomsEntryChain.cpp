// The entry chain's call on the special rooms: the surprise quest's version
// check and this run's counters, as at the lobby's opening.
#include "app/LateNeighbour.h"
#include "app/lobby/EntryChainNeighbours.h"
#include "app/specialrooms/ShellSurprise.h"

namespace bingo {

namespace {

class ChainSpecialRooms final : public EntryChainSpecialRooms {
public:
    explicit ChainSpecialRooms(LateNeighbour<ShellSurprise> surprise) : m_surprise(surprise) {}
    void syncQuests() override {
        if (ShellSurprise* surprise = m_surprise.get()) surprise->setUp();
    }

private:
    LateNeighbour<ShellSurprise> m_surprise;
};

} // namespace

std::shared_ptr<EntryChainSpecialRooms> entryChainSpecialRooms(const std::unique_ptr<ShellSurprise>& surprise) {
    return std::make_shared<ChainSpecialRooms>(LateNeighbour<ShellSurprise>::of(surprise));
}

} // namespace bingo
