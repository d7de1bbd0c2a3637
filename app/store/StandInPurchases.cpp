#include "app/store/StandInPurchases.h"
#include "app/platform/StandInKeys.h"

#include <cstdio>
#include <sstream>
#include <tuple>

#include "runtime/core/DebugOut.h"
#include "runtime/data/XmlDocument.h"
#include "standins/iapstore/Receipt.h"

namespace bingo {

namespace {
// A price in cents as the store shows it ("$4.99").
std::string dollars(long long cents) {
    char price[32];
    std::snprintf(price, sizeof price, "$%lld.%02lld", cents / 100, cents % 100);
    return price;
}
} // namespace

std::string standInReceiptKey(const std::filesystem::path& dataHome) {
    return standInSharedKey(dataHome / "iapstore" / "receipt.key", standin::receiptKeyFromEnvironment());
}

std::vector<standin::StoreProduct> storeProductsOf(const std::filesystem::path& gameDocument) {
    std::vector<standin::StoreProduct> products;
    rt::XmlParseResult parsed = rt::XmlDocument::parseFile(gameDocument);
    if (!parsed.document) {
        rt::debugOut("iapstore: no products, the game document " + gameDocument.string() + " is unreadable");
        return products;
    }
    for (const auto& [list, row, what] : {std::tuple{"tokens", "token", " coins"}, std::tuple{"tickets", "ticket", " tickets"},
                                     std::tuple{"spins", "spin", " spins"}}) {
        const rt::XmlNode parent = parsed.document->root().child(list);
        if (!parent) continue;
        for (const rt::XmlNode& pack : parent.children(row)) {
            const std::string id = pack.attribute("ios_id");
            if (id.empty()) continue;
            products.push_back({id, pack.attribute("amount") + what, dollars(pack.attributeInt("cents_gp", 0))});
        }
    }
    // The premium power-up pack, priced in dollars.
    const rt::XmlNode premium = parsed.document->root().child("powerUpPackages").child("powerUpPackagePremium");
    if (premium && !premium.attribute("id_ios").empty())
        products.push_back({premium.attribute("id_ios"), premium.attribute("amount") + " power-ups",
                            "$" + premium.attribute("price_usd")});
    // The starter pack of its own document beside, under the store
    // identifier of the coin products.
    rt::XmlParseResult starter = rt::XmlDocument::parseFile(gameDocument.parent_path() / "starterPackNew.xml");
    const rt::XmlNode pack = starter.document ? starter.document->root().child("starterPack") : rt::XmlNode();
    const std::string coinProduct = parsed.document->root().child("tokens").child("token").attribute("ios_id");
    const auto dot = coinProduct.rfind('.');
    if (pack && dot != std::string::npos && !pack.child("itemIOS").text().empty())
        products.push_back({coinProduct.substr(0, dot + 1) + pack.child("itemIOS").text(), pack.child("name").text(),
                            "$" + pack.child("price").text()});
    // The tournament's extra round, likewise, at its credits price.
    const rt::XmlNode extra = parsed.document->root().child("tournament").child("extraround");
    if (extra && dot != std::string::npos && !extra.attribute("ios_id").empty()) {
        products.push_back({coinProduct.substr(0, dot + 1) + extra.attribute("ios_id"), "Extra tournament round",
                            dollars(extra.attributeInt("price_fbc", 0) * 10)});
    }
    return products;
}

} // namespace bingo
