/*
 * Charges a sender for the collection items it gives away and records the gift inside one
 * transaction. recordGiftSend opens the transaction and passes an item's key to takeGiftedCopies,
 * which compares the stored record with the catalogue and deducts one copy a recipient. Both
 * report by text: an empty string lets the next step run, and any other stops the send before its
 * commit.
 */
#include "standins/gameservice/service/GiftedCopies.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "standins/gameservice/service/CollectionItems.h"
#include "standins/gameservice/service/GiftSends.h"

namespace gs {

namespace {

// The record's copies of an item: a count below one holds none.
std::int64_t copiesOf(const DbObject& props, const std::string& item) {
    const DbObject* data = props.getObject("data");
    const DbObject* held = data ? data->getObject("collections") : nullptr;
    const Value* count = held ? held->find(item) : nullptr;
    const auto n = count ? count->asNumber() : std::nullopt;
    // The cap at 1e15 comes before the cast, so the double always fits the integer. A stored 2.7
    // counts as 2, and 0.5, a non-number or an infinity as 0.
    return n && std::isfinite(*n) && *n >= 1 ? static_cast<std::int64_t>(std::floor(std::min(*n, 1e15))) : 0;
}

bool givenFreely(const ServiceSettings& settings, const std::string& item) {
    // The document is read again at each call, and an item without a record counts as not free.
    const std::vector<CatalogueItem> items = readCatalogueItems(gameDataText(settings, "collections.xml"));
    // The later record of a key is the one the client's catalogue keeps.
    const auto found = std::find_if(items.rbegin(), items.rend(), [&](const CatalogueItem& i) { return i.key == item; });
    return found != items.rend() && found->freeGift;
}

struct TooFewCopies {};

} // namespace

std::string takeGiftedCopies(ServiceContext& context, const std::string& userId, const std::string& item,
                             std::int64_t recipients) {
    auto record = context.objects.load("PlayerObjects", userId);
    const std::int64_t held = record ? copiesOf(record->props, item) : 0;
    const bool free = givenFreely(context.settings, item);
    // Even an item given freely is given only by a player who holds it.
    if (held < (free ? 1 : recipients))
        return "the sender holds " + std::to_string(held) + " of " + item + ", short of " +
               std::to_string(free ? 1 : recipients);
    if (free) return {};
    try {
        context.objects.update(
            "PlayerObjects", userId, std::nullopt,
            [&](DbObject& props) {
                // Counted again inside the update, since the record may have changed after the
                // load above. Throwing leaves before the new count is set; with 5 copies and 3
                // recipients, 2 remain.
                const std::int64_t now = copiesOf(props, item);
                if (now < recipients) throw TooFewCopies{};
                props.getObject("data")->getObject("collections")->set(item, Value(now - recipients));
            },
            [](const DbObject&, const DbObject&) {});
    } catch (const TooFewCopies&) {
        return "the sender's copies of " + item + " went while it sent";
    }
    return {};
}

std::string recordGiftSend(ServiceContext& context, const std::string& sender, const std::string& request,
                           const std::string& kind, const std::vector<std::string>& recipients) {
    if (!context.gifts) return "this service keeps no gifts";
    Transaction send(context.db);
    std::string refusal;
    // 11 is the length of "collection_", so "collection_x" charges for item "x". Other kinds cost
    // the sender no copies here.
    if (kind.rfind("collection_", 0) == 0)
        refusal = takeGiftedCopies(context, sender, kind.substr(11), static_cast<std::int64_t>(recipients.size()));
    if (refusal.empty() && !context.gifts->recordSend(sender, request, kind, recipients, context.nowMs(), context.grants))
        refusal = "not a gift the service records";
    if (refusal.empty()) send.commit();
    return refusal;
}

} // namespace gs
