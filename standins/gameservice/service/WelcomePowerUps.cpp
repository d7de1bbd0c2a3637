#include "standins/gameservice/service/WelcomePowerUps.h"

#include "standins/gameservice/service/CollectionItems.h"
#include "standins/gameservice/service/PowerUpPacks.h"

namespace gs {

namespace {

// The tutorial room, whose first item the tutorial gives.
constexpr std::int64_t kTutorialRoom = 200;
constexpr const char* kTutorialItemCause = "tutorial room item";

// The tutorial's item, recorded once: the first of the tutorial room's
// items, as the client's catalogue lists them; "" when it has none.
std::string tutorialItem(ServiceContext& context, const std::string& userId) {
    if (auto given = collectionItemOfCause(context.db, userId, kTutorialItemCause)) return *given;
    for (const CatalogueItem& item : readCatalogueItems(gameDataText(context.settings, "collections.xml"))) {
        if (item.room != kTutorialRoom) continue;
        recordCollectionItem(context.db, userId, item.key, kTutorialItemCause, context.nowMs());
        return item.key;
    }
    return {};
}

} // namespace

WelcomePowerUps claimWelcomePowerUps(ServiceContext& context, const std::string& userId, const std::string& kind) {
    WelcomePowerUps out;
    std::int64_t amount = 0;
    if (kind == "afterTutorial") amount = context.grants.afterTutorialPowerUps;
    else if (kind == "like") amount = GrantRules::kLikeRewardPowerUps;
    else {
        out.refusal = "no welcome pack is \"" + kind + "\"";
        return out;
    }
    // The service cannot see the social network's likes, only who signed in
    // through it (a verified access token): none but such a player can like
    // the game's page.
    if (kind == "like" && userId.rfind("fb", 0) != 0) {
        out.refusal = "the like reward's pack is paid to social-network players only";
        return out;
    }
    // The first load of the record is what makes a player a new one.
    if (!context.ledger.recordedOnce(userId, "welcome", Ledger::kPowerUps)) {
        out.refusal = "the welcome packs come after the record's first load";
        return out;
    }
    if (amount <= 0 || !context.draws) {
        out.refusal = "the " + kind + " pack pays no power-ups on this service";
        return out;
    }
    Transaction claim(context.db);
    const std::string cause = "welcome " + kind;
    out.ids = payPowerUpPackOnce(context.db, userId, cause, [&] {
        return payPowerUpPack(context.ledger, context.grants, *context.draws, userId, cause, amount, false);
    });
    if (kind == "afterTutorial") out.item = tutorialItem(context, userId);
    claim.commit();
    return out;
}

} // namespace gs
