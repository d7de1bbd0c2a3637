#pragma once
// The collection items a player buys for coins, sold by the service: in one
// transaction it charges the item's own price (the collections document's
// "price", beside the game document) from the vault with the reason
// "buy_collections" and records the item to the player with the purchase
// as its cause. A request id buys once: asked again, it is answered as it
// was paid and charges nothing more. An item not in the document, one of no
// price, a rare item (bought with bingo medals) and a balance short of the
// price are refused and change nothing.
//
// A rare item is sold for bingo medals instead (buyRareCollectionItem): its
// "rareItemPrice" is taken from the medals of the player's stored record
// ("data.bingoMedals.bingoMedals") and, past them, from the medals the
// service's causes paid that the record does not hold yet, in the
// transaction that records the item.
#include <cstdint>
#include <string>

#include "standins/gameservice/client/Message.h"
#include "standins/gameservice/service/ServiceContext.h"

namespace gs {

struct CollectionPurchase {
    bool paid = false;
    // Paid before under the same request id: nothing charged now.
    bool again = false;
    std::string refusal;
    std::int64_t price = 0;
    // The vault's coins after the purchase (or the refusal).
    std::int64_t balance = 0;
};

CollectionPurchase buyCollectionItem(ServiceContext& context, const std::string& userId, const std::string& request,
                                     const std::string& key);

// The sale of a rare item for bingo medals; the answer's balance is the
// player's medals after it (the stored record's and those paid not yet in it).
CollectionPurchase buyRareCollectionItem(ServiceContext& context, const std::string& userId, const std::string& request,
                                         const std::string& key);

// The answer to "buyCollectionItem" (request id, item key): request id,
// "paid" or "refused", the item's key, the price charged, the balance.
Message collectionPurchaseAnswer(const std::string& request, const std::string& key, const CollectionPurchase& bought);

} // namespace gs
