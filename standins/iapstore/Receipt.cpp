/*
 * A receipt is checked by signing the record's own fields again and comparing the two hex strings,
 * so signing and checking must build the same text.
 */
#include "standins/iapstore/Receipt.h"

#include <cstdlib>

#include "runtime/data/Crypto.h"

namespace standin {

namespace {
// The line breaks keep "ab" with "c" apart from "a" with "bc". Changing this layout would
// invalidate receipts already issued.
std::string signedText(std::string_view productId, std::string_view transactionId, std::int64_t date) {
    std::string text(productId);
    text += '\n';
    text += transactionId;
    text += '\n';
    text += std::to_string(date);
    return text;
}

// Gathers the differences over the whole length instead of stopping at the first, so the time
// taken does not tell where the texts part.
bool sameText(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    unsigned diff = 0;
    for (std::size_t i = 0; i < a.size(); ++i) diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}
} // namespace

std::string signReceipt(std::string_view key, std::string_view productId, std::string_view transactionId,
                        std::int64_t purchaseDateMs) {
    // Gives an empty receipt, which verifyReceipt refuses.
    if (key.empty()) return {};
    return rt::hmacSha256Hex(key, signedText(productId, transactionId, purchaseDateMs));
}

bool verifyReceipt(std::string_view key, const nlohmann::json& tx) {
    if (key.empty() || !tx.is_object()) return false;
    // A field that is missing or not a string reads as "" and is refused below.
    const auto text = [&](const char* name) -> std::string {
        auto it = tx.find(name);
        return it != tx.end() && it->is_string() ? it->get<std::string>() : std::string{};
    };
    std::string product = text("productId");
    if (product.empty()) product = text("productIdentifier");
    const std::string transaction = text("transactionId");
    const std::string receipt = text("receipt");
    auto date = tx.find("purchaseDate");
    if (product.empty() || transaction.empty() || receipt.empty() || date == tx.end() ||
        !date->is_number_integer())
        return false;
    return sameText(receipt, signReceipt(key, product, transaction, date->get<std::int64_t>()));
}

std::string receiptKeyFromEnvironment() {
    const char* key = std::getenv("BINGO_IAP_RECEIPT_KEY");
    return key ? std::string(key) : std::string{};
}

} // namespace standin
