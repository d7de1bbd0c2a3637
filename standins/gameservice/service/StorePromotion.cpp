#include "standins/gameservice/service/StorePromotion.h"

namespace gs {

StorePromotionClaim claimStorePromotion(ServiceContext& context, const std::string& userId, const TextMap& joinData) {
    StorePromotionClaim claim;
    if (!storePromotionBuild(userId, joinData)) {
        claim.refusal = "the store promotion is the Amazon build's; this session's build is \"" +
                        sessionBuildOf(userId, joinData) + "\"";
        return claim;
    }
    context.db.prepare("INSERT OR IGNORE INTO store_promotion_claims(user) VALUES(?)").bind(1, userId).run();
    if (context.db.changes() != 1) return claim;
    try {
        context.vault.credit(userId, kStorePromotionCoins, "amazon_promotion", context.nowMs());
    } catch (const std::exception&) {
        context.db.prepare("DELETE FROM store_promotion_claims WHERE user = ?").bind(1, userId).run();
        return claim;
    }
    claim.credited = true;
    claim.coins = kStorePromotionCoins;
    return claim;
}

} // namespace gs
