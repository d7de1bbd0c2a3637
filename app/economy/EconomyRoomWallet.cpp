// The room link's card purchases through the economy's wallet: the sound of
// a purchase, and the refusals of a sale while the round's summary stands
// over the room or the surprise quest refuses the room's cards.
#include "app/economy/EconomyModule.h"
#include "app/room/RoomModule.h"
#include "app/summary/ShellSummary.h"
#include "framework/sound/SfxMgr.h"
#include "runtime/core/DebugOut.h"

namespace bingo {

void EconomyModule::connectRoomWallet() {
    RoomLink* link = m_room.roomLink.get();
    if (!link || !economy) return;
    round::BuyCardHooks wallet = economy->wallet();
    wallet.playSound = [](const std::string& id) {
        if (auto* sfx = fw::SfxMgr::i()) sfx->playSound(id);
    };
    // While a round's summary stands over the room no card is sold: the
    // round it would buy into plays behind the summary, and the summary's
    // end takes that round's cards away.
    wallet.refusePurchase = [this, cards = m_later.cards] {
        if (m_summary && m_summary->current()) {
            rt::debugOut("card purchase refused: the round's summary is on show");
            return true;
        }
        const EconomyCardRefusal* refusal = cards.get();
        round::BingoWorld* world = m_room.roomLink ? m_room.roomLink->world() : nullptr;
        return refusal && world && refusal->refusesCards(world->room().roomId);
    };
    link->setWallet(std::move(wallet));
    link->setEconomy(economy.get());
}

} // namespace bingo
