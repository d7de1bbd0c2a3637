/*
 * Sells collection items for coins or for bingo medals. Both sales look the item up in the
 * collections document, check that it is sold for that currency, look for an earlier purchase
 * under the same request, take the price, record the item and commit. Refusals are returned as
 * text in the result, before the commit is reached. The recorded cause is what ties a request to
 * its item, so the check for it and the record share one transaction.
 */
#include "standins/gameservice/service/CollectionPurchases.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "standins/gameservice/service/CollectionItems.h"
#include "standins/gameservice/service/ServiceError.h"

namespace gs {

namespace {

// The prefix keeps the two currencies apart: request "7" can buy once as "coin purchase 7" and
// once as "medal purchase 7". The text is stored, so changing it would make earlier purchases
// unrecognisable.
std::string purchaseCause(const std::string& request) { return "coin purchase " + request; }
std::string medalPurchaseCause(const std::string& request) { return "medal purchase " + request; }

// The item of the collections document a purchase names; none, saying why,
// when the document does not sell it.
std::optional<CatalogueItem> soldItem(ServiceContext& context, const std::string& key, std::string& refusal) {
    std::string error;
    const std::vector<CatalogueItem> items = readCatalogueItems(gameDataText(context.settings, "collections.xml"), &error);
    // The later record of a key is the one the client's catalogue keeps.
    const auto item = std::find_if(items.rbegin(), items.rend(), [&](const CatalogueItem& i) { return i.key == key; });
    if (item == items.rend()) {
        // A document that failed to parse also ends here with an empty list; its parse error is
        // then the more useful reason.
        refusal = error.empty() ? "no collection item \"" + key + "\" is sold" : error;
        return std::nullopt;
    }
    return *item;
}

// A purchase asked again under its request: answered as it was paid, or
// refused when the request bought another item. False when the request
// bought nothing yet.
bool answeredBefore(ServiceContext& context, const std::string& userId, const std::string& cause,
                    const std::string& key, std::int64_t price, CollectionPurchase& bought) {
    const auto paid = collectionItemOfCause(context.db, userId, cause);
    if (!paid) return false;
    // The same request with another item is a conflict, not a repeat. True is still returned, so
    // the caller stops before charging.
    if (*paid != key) {
        bought.refusal = "the purchase " + cause + " bought " + *paid + ", not " + key;
        return true;
    }
    bought.paid = bought.again = true;
    bought.price = price;
    return true;
}

// The medals count of a stored record ("data.bingoMedals.bingoMedals"); null without one.
Value* storedMedals(DbObject& props) {
    const std::string name(Ledger::kMedals);
    DbObject* data = props.getObject("data");
    DbObject* medals = data ? data->getObject(name) : nullptr;
    return medals ? medals->find(name) : nullptr;
}

std::int64_t medalsHeld(DbObject& props) {
    const Value* count = storedMedals(props);
    const auto n = count ? count->asNumber() : std::nullopt;
    // A missing, non-numeric, non-finite or below-1 count holds nothing, and 12.9 counts as 12.
    // The cap at 1e15 keeps the conversion to an integer in range.
    return n && std::isfinite(*n) && *n >= 1 ? static_cast<std::int64_t>(std::min(std::floor(*n), 1e15)) : 0;
}

// Thrown out of the record's update to abandon it, as a type of its own so that the catch takes no
// other failure for it.
struct MedalsMoved {};

} // namespace

CollectionPurchase buyCollectionItem(ServiceContext& context, const std::string& userId, const std::string& request,
                                     const std::string& key) {
    CollectionPurchase bought;
    // Read before the checks, so a refusal or a repeated request still reports a balance.
    bought.balance = context.vault.coins(userId);
    if (request.empty()) {
        bought.refusal = "a purchase names its request";
        return bought;
    }
    const std::optional<CatalogueItem> item = soldItem(context, key, bought.refusal);
    if (!item) return bought;
    if (item->rarity == "rare" || item->price <= 0) {
        bought.refusal = "the item \"" + key + "\" is not sold for coins";
        return bought;
    }
    Transaction purchase(context.db);
    if (answeredBefore(context, userId, purchaseCause(request), key, item->price, bought)) return bought;
    try {
        bought.balance = context.vault.debit(userId, item->price, "buy_collections", context.nowMs());
    } catch (const ServiceError& e) {
        bought.refusal = std::string("the vault refused the item's price: ") + e.what();
        return bought;
    }
    // The result can be ignored: answeredBefore has just found this cause unused, within the same
    // transaction.
    recordCollectionItem(context.db, userId, key, purchaseCause(request), context.nowMs());
    purchase.commit();
    bought.paid = true;
    bought.price = item->price;
    return bought;
}

CollectionPurchase buyRareCollectionItem(ServiceContext& context, const std::string& userId, const std::string& request,
                                         const std::string& key) {
    CollectionPurchase bought;
    // Opened before the medals are read, so that the balance judged and the balance charged belong
    // to one transaction.
    Transaction purchase(context.db);
    auto record = context.objects.load("PlayerObjects", userId);
    const std::int64_t held = record ? medalsHeld(record->props) : 0;
    const std::int64_t owed = context.ledger.allowance(userId, Ledger::kMedals);
    bought.balance = held + owed;
    if (request.empty()) {
        bought.refusal = "a purchase names its request";
        return bought;
    }
    const std::optional<CatalogueItem> item = soldItem(context, key, bought.refusal);
    if (!item) return bought;
    const std::int64_t price = item->rareItemPrice;
    if (item->rarity != "rare" || price <= 0) {
        bought.refusal = "the item \"" + key + "\" is not sold for bingo medals";
        return bought;
    }
    if (answeredBefore(context, userId, medalPurchaseCause(request), key, price, bought)) return bought;
    if (bought.balance < price) {
        bought.refusal = "the player holds " + std::to_string(bought.balance) + " bingo medals, not the item's " +
                         std::to_string(price);
        return bought;
    }
    // The record's medals first; what they lack comes from those its client
    // was paid and has not saved yet, so its next save still finds them.
    const std::int64_t fromRecord = std::min(held, price);
    // With 30 in the record, 25 owed and a price of 40, the record gives 30 and the ledger 10,
    // leaving 15. A player without a stored record has 0 here and skips the update, paying wholly
    // from the ledger.
    if (fromRecord > 0) {
        try {
            context.objects.update(
                "PlayerObjects", userId, std::nullopt,
                [fromRecord](DbObject& props) {
                    Value* count = storedMedals(props);
                    // Counted again on the properties being updated, since the amount was worked
                    // out from a copy loaded earlier.
                    if (!count || medalsHeld(props) < fromRecord) throw MedalsMoved{};
                    *count = Value(medalsHeld(props) - fromRecord);
                },
                [](const DbObject&, const DbObject&) {});
        } catch (const MedalsMoved&) {
            bought.refusal = "the stored record's medals changed during the purchase";
            return bought;
        }
    }
    // The ledger is asked only when the record falls short. A refusal here returns without a
    // commit, after the record's update has already run.
    if (price > fromRecord && !context.ledger.spend(userId, Ledger::kMedals, price - fromRecord)) {
        bought.refusal = "the medals paid for are spent already";
        return bought;
    }
    recordCollectionItem(context.db, userId, key, medalPurchaseCause(request), context.nowMs());
    purchase.commit();
    bought.paid = true;
    bought.price = price;
    bought.balance -= price;
    return bought;
}

Message collectionPurchaseAnswer(const std::string& request, const std::string& key, const CollectionPurchase& bought) {
    // The message carries 32-bit numbers: 3000000000 is sent as 2147483647 and a negative as 0.
    // The refusal's text is not part of the answer.
    const auto whole = [](std::int64_t n) { return static_cast<std::int32_t>(std::clamp<std::int64_t>(n, 0, INT32_MAX)); };
    // Built from one list: growing the fields one by one trips a false
    // overflow warning of GCC 12 once this is inlined with its neighbours.
    return Message("collectionItemBought",
                   {MessageField(request), MessageField(std::string(bought.paid ? "paid" : "refused")),
                    MessageField(key), MessageField(bought.paid ? whole(bought.price) : 0),
                    MessageField(whole(bought.balance))});
}

} // namespace gs
