#pragma once
// The vault's price table ("PayVaultItems"), seeded when the service starts:
// the coin items the client buys at no cost to mark an action ("all_smileys",
// "all_achievements" at 0 coins), the daily spinner's paid spin ("spin_again_Mb"
// for coins, "spin_again" for credits) and each premium smiley of the game data's
// smiley shop, priced by its key in social-network credits ("PriceCredits",
// so it cannot be bought with coins), and the starter pack. Entries already in the table are kept,
// so an operator's price stands.
#include <string>

#include "standins/gameservice/service/ObjectStore.h"
#include "standins/gameservice/service/ServiceSettings.h"

namespace gs {

// The game document as the content store serves it; unreadable or absent,
// only the fixed coin items are seeded (and the reason is logged).
// The starter pack's document (empty: none) prices the starter pack.
void seedVaultPrices(ObjectStore& objects, const std::string& gameDocumentXml, const std::string& origin,
                     const std::string& starterPackXml = {});
// The sale campaigns' packs of the operator's campaign file: each priced
// under its id in cents with the tickets it gives ("PriceCents", "Tickets").
// A pack without an id, a price or tickets is left unpriced (logged). With
// the store identifier of the device store's products (storePrefix), a pack
// with a store suffix ("itemIOS") also names its tickets under its store
// product id, for the device store's receipts; the first campaign selling
// under a product id decides.
void seedCampaignPacks(ObjectStore& objects, const std::string& campaignsJson, const std::string& origin,
                       const std::string& storePrefix = {});
// Reads the settings' game document (see ServiceSettings::gameDocumentPath)
// and, under a "file://" content base, its campaign file "crm/campaigns.json".
void seedVaultPrices(ObjectStore& objects, const ServiceSettings& settings);

} // namespace gs
