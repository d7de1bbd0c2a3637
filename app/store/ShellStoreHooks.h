#pragma once
// The hooks the store's purchases and its shops share: what a shop reports
// through the root (tracking, the lobby after a close), what every completed
// purchase tells the offers, and a shop's notice when its art is missing.
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "app/AssetFailNotice.h"
#include "app/LateNeighbour.h"
#include "app/store/StoreNeighbours.h"

namespace bingo::storehooks {

inline auto track(const std::shared_ptr<StoreModuleSide>& root) {
    return [root](const std::string& event, const nlohmann::json& fields) { root->track(event, fields); };
}
inline auto lobbyRefresh(const std::shared_ptr<StoreModuleSide>& root) {
    return [root] { root->refreshLobbyAfterShop(); };
}
inline auto purchaseTime(const LateNeighbour<StoreOfferNeighbour>& offers) {
    return [offers] {
        if (StoreOfferNeighbour* o = offers.get()) o->purchaseCompleted();
    };
}
inline void assetFail(const std::string& text) { showAssetFail(text, 5000); }

} // namespace bingo::storehooks
