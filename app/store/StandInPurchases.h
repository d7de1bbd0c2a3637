#pragma once
// Settings of the purchase stand-ins on this machine: the receipt key that
// the store stand-in signs with and the embedded service checks, and the
// store's product list, read from the game data's packs.
#include <filesystem>
#include <string>
#include <vector>

#include "standins/iapstore/SimulatedStore.h"

namespace bingo {

// BINGO_IAP_RECEIPT_KEY when set; otherwise a random key kept in the data
// home's "iapstore/receipt.key" (made at the first start), so restarts keep
// verifying the receipts still in the store's queue.
std::string standInReceiptKey(const std::filesystem::path& dataHome);

// One product per coin, ticket and spin pack ("tokens/token",
// "tickets/ticket", "spins/spin": ios_id, its cents_gp as the store's price
// text); an unreadable document gives none (logged). Beside them, under the
// store identifier of the coin products: the premium power-up pack, the
// starter pack, the tournament's extra round, the pack of each sale campaign
// of the campaign file, and each promotion item the bootstraps of the data
// folder ("config") register: every product the game may register.
std::vector<standin::StoreProduct> storeProductsOf(const std::filesystem::path& gameDocument,
                                                   const std::filesystem::path& campaignFile);

} // namespace bingo
