#pragma once
// Receipts of the store stand-in: an HMAC-SHA256 over the product, the
// transaction and its date, under a key that the store and the game service
// share as a setting. Goods may be credited only for a receipt that verifies.
#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace standin {

std::string signReceipt(std::string_view key, std::string_view productId, std::string_view transactionId,
                        std::int64_t purchaseDateMs);

// A transaction record as the store sends it ("productId" or
// "productIdentifier", "transactionId", "purchaseDate", "receipt"). False
// for an empty key, a missing field or a receipt that does not match.
bool verifyReceipt(std::string_view key, const nlohmann::json& transaction);

// The key from the environment variable BINGO_IAP_RECEIPT_KEY ("" if unset).
std::string receiptKeyFromEnvironment();

} // namespace standin
