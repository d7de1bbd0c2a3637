#include "app/store/StandInPurchases.h"
#include "app/platform/StandInKeys.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>
#include <tuple>

#include <nlohmann/json.hpp>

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

namespace {
// The operator's promotion products: every name the bootstraps beside the
// game data register as a promotion item (one list per host folder, the
// same names on each).
std::vector<std::string> promotionItemsOf(const std::filesystem::path& configFolder) {
    std::vector<std::string> names;
    std::error_code ec;
    for (std::filesystem::recursive_directory_iterator it(configFolder, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->path().filename() != "bootstrap.html") continue;
        rt::XmlParseResult parsed = rt::XmlDocument::parseFile(it->path());
        if (!parsed.document) continue;
        std::stringstream list(parsed.document->root().child("promotionItems").text());
        for (std::string name; std::getline(list, name, ',');)
            if (!name.empty() && std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// The sale campaigns' packs by store suffix: the pack's title and price as
// the campaign sells it.
std::vector<std::pair<std::string, standin::StoreProduct>> salePacksOf(const std::filesystem::path& campaignFile) {
    std::vector<std::pair<std::string, standin::StoreProduct>> packs;
    std::ifstream in(campaignFile);
    const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    const auto triggers = doc.is_object() ? doc.find("triggers") : doc.end();
    if (doc.is_discarded() || triggers == doc.end() || !triggers->is_object()) return packs;
    for (const auto& [trigger, campaigns] : triggers->items()) {
        if (!campaigns.is_array()) continue;
        for (const nlohmann::json& campaign : campaigns) {
            if (!campaign.is_object() || campaign.value("type", std::string()) != "sale") continue;
            const nlohmann::json data = campaign.value("data", nlohmann::json::object());
            if (!data.is_object()) continue;
            const std::string suffix = data.value("itemIOS", std::string());
            const nlohmann::json price = data.value("price", nlohmann::json());
            const nlohmann::json tickets = data.value("tickets", nlohmann::json());
            if (suffix.empty() || !price.is_number() || !tickets.is_number_integer()) continue;
            packs.push_back({suffix,
                             {{}, std::to_string(tickets.get<std::int64_t>()) + " tickets",
                              dollars(static_cast<long long>(price.get<double>() * 100 + 0.5))}});
        }
    }
    return packs;
}
} // namespace

std::vector<standin::StoreProduct> storeProductsOf(const std::filesystem::path& gameDocument,
                                                   const std::filesystem::path& campaignFile) {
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
    if (dot == std::string::npos) return products;
    // The offers' products under the same identifier: each sale campaign's
    // pack, and each promotion item the bootstraps register, which a
    // campaign sells as its pack (priced as that campaign sells it; one no
    // campaign sells yet stands in the store at its lowest price tier, as a
    // product made ready before its offer).
    const std::string prefix = coinProduct.substr(0, dot + 1);
    std::set<std::string> listed;
    for (const auto& p : products) listed.insert(p.id);
    const auto packs = salePacksOf(campaignFile);
    for (const auto& [suffix, sale] : packs)
        if (listed.insert(prefix + suffix).second) products.push_back({prefix + suffix, sale.title, sale.price});
    for (const std::string& name : promotionItemsOf(gameDocument.parent_path().parent_path() / "config"))
        if (listed.insert(prefix + name).second) products.push_back({prefix + name, "Promotion pack", "$0.99"});
    return products;
}

} // namespace bingo
