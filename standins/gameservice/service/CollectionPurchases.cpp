#include "standins/gameservice/service/CollectionPurchases.h"

#include <algorithm>
#include <vector>

#include "standins/gameservice/service/CollectionItems.h"
#include "standins/gameservice/service/ServiceError.h"

namespace gs {

namespace {

std::string purchaseCause(const std::string& request) { return "coin purchase " + request; }

} // namespace

CollectionPurchase buyCollectionItem(ServiceContext& context, const std::string& userId, const std::string& request,
                                     const std::string& key) {
    CollectionPurchase bought;
    bought.balance = context.vault.coins(userId);
    if (request.empty()) {
        bought.refusal = "a purchase names its request";
        return bought;
    }
    std::string error;
    const std::vector<CatalogueItem> items = readCatalogueItems(gameDataText(context.settings, "collections.xml"), &error);
    // The later record of a key is the one the client's catalogue keeps.
    const auto item = std::find_if(items.rbegin(), items.rend(), [&](const CatalogueItem& i) { return i.key == key; });
    if (item == items.rend()) {
        bought.refusal = error.empty() ? "no collection item \"" + key + "\" is sold" : error;
        return bought;
    }
    if (item->rarity == "rare" || item->price <= 0) {
        bought.refusal = "the item \"" + key + "\" is not sold for coins";
        return bought;
    }
    Transaction purchase(context.db);
    if (const auto paid = collectionItemOfCause(context.db, userId, purchaseCause(request))) {
        if (*paid != key) {
            bought.refusal = "the purchase " + request + " bought " + *paid + ", not " + key;
            return bought;
        }
        bought.paid = bought.again = true;
        bought.price = item->price;
        return bought;
    }
    try {
        bought.balance = context.vault.debit(userId, item->price, "buy_collections", context.nowMs());
    } catch (const ServiceError& e) {
        bought.refusal = std::string("the vault refused the item's price: ") + e.what();
        return bought;
    }
    recordCollectionItem(context.db, userId, key, purchaseCause(request), context.nowMs());
    purchase.commit();
    bought.paid = true;
    bought.price = item->price;
    return bought;
}

Message collectionPurchaseAnswer(const std::string& request, const std::string& key, const CollectionPurchase& bought) {
    const auto whole = [](std::int64_t n) { return static_cast<std::int32_t>(std::clamp<std::int64_t>(n, 0, INT32_MAX)); };
    // Built from one list: growing the fields one by one trips a false
    // overflow warning of GCC 12 once this is inlined with its neighbours.
    return Message("collectionItemBought",
                   {MessageField(request), MessageField(std::string(bought.paid ? "paid" : "refused")),
                    MessageField(key), MessageField(bought.paid ? whole(bought.price) : 0),
                    MessageField(whole(bought.balance))});
}

} // namespace gs
