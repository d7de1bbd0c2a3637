// The room link's side of the pets' room: the summary's pets wire each new
// play world over the mystery rooms' pets cache.
#include "app/LateNeighbour.h"
#include "app/profile/ShellCollections.h"
#include "app/room/RoomLinkProviders.h"
#include "app/specialrooms/ShellPets.h"
#include "app/summary/ShellSummary.h"
#include "rooms/pets/PKCache.h"

namespace bingo {

namespace {

class PetsPart final : public RoomLinkSpecialRoom {
public:
    // Both neighbours are kept as holders and looked up later, so the part can be made before the
    // summary or the cache is there.
    PetsPart(LateNeighbour<ShellSummary> summary, LateNeighbour<rooms::pets::PKCache> cache)
        : m_summary(summary), m_cache(cache) {}
    void wire(round::SpecialRoomHooks& special, round::Room& room, std::function<round::BingoWorld*()> world) override {
        ShellSummary* summary = m_summary.get();
        // With no summary yet, the play world's hooks and the room are left untouched.
        if (!summary) return;
        ShellPets& pets = summary->collections().pets();
        // The lookup goes in place of a pointer, so the cache is fetched when it is asked for. It
        // captures a copy of the holder, not this part, and can answer null.
        pets.setCache([cache = m_cache] { return cache.get(); });
        pets.wire(special, room, std::move(world));
    }

private:
    LateNeighbour<ShellSummary> m_summary;
    LateNeighbour<rooms::pets::PKCache> m_cache;
};

} // namespace

std::shared_ptr<RoomLinkSpecialRoom> roomLinkPets(const std::unique_ptr<ShellSummary>& summary,
                                                  const std::unique_ptr<rooms::pets::PKCache>& cache) {
    return std::make_shared<PetsPart>(LateNeighbour<ShellSummary>::of(summary),
                                      LateNeighbour<rooms::pets::PKCache>::of(cache));
}

} // namespace bingo
