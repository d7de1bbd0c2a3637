#include "standins/gameservice/service/VaultPrices.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <utility>
#include <vector>
#include <sstream>
#include <string_view>

#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include "runtime/core/DebugOut.h"
#include "standins/gameservice/service/TournamentRounds.h"

namespace gs {

namespace {
constexpr const char* kTable = "PayVaultItems";

void seed(ObjectStore& objects, const std::string& key, const char* priceName, double price) {
    if (objects.load(kTable, key)) return;
    DbObject props;
    props.set(priceName, price);
    objects.create(kTable, key, std::move(props));
}
void seedFields(ObjectStore& objects, const std::string& key, const std::vector<std::pair<const char*, double>>& fields) {
    if (key.empty() || objects.load(kTable, key)) return;
    DbObject props;
    for (const auto& [name, value] : fields) props.set(name, value);
    objects.create(kTable, key, std::move(props));
}

std::optional<long long> wholeAttribute(const pugi::xml_node& node, const char* name) {
    const char* text = node.attribute(name).as_string();
    char* end = nullptr;
    const long long value = std::strtoll(text, &end, 10);
    if (end == text || *end != '\0' || value <= 0) return std::nullopt;
    return value;
}

// Coin packs are priced under their own id ("Coins" and "PriceCents", for
// the web hosts' orders) and counted under their store product id
// ("Coins", for the device store's verified credits); ticket and spin
// packs are priced under their id.
void seedPacks(ObjectStore& objects, const pugi::xml_document& doc) {
    for (pugi::xpath_node node : doc.select_nodes("/*/tokens/token")) {
        const pugi::xml_node pack = node.node();
        const auto coins = wholeAttribute(pack, "amount");
        const auto cents = wholeAttribute(pack, "cents_gp");
        if (!coins || !cents) {
            rt::debugOut(std::string("game service: coin pack '") + pack.attribute("id").as_string() + "' left unpriced");
            continue;
        }
        seedFields(objects, pack.attribute("id").as_string(),
                   {{"Coins", static_cast<double>(*coins)}, {"PriceCents", static_cast<double>(*cents)}});
        seedFields(objects, pack.attribute("ios_id").as_string(), {{"Coins", static_cast<double>(*coins)}});
    }
    // Power-up packs are bought with the vault's coins at their own price;
    // the premium pack for real money, in cents (or in the device store). Each names the power-ups a
    // consumed unit pays for ("PowerUps").
    for (pugi::xpath_node node : doc.select_nodes("/*/powerUpPackages/powerUpPackage")) {
        const pugi::xml_node pack = node.node();
        if (const auto coins = wholeAttribute(pack, "price_coins"))
            seedFields(objects, pack.attribute("id").as_string(),
                       {{"PriceCoins", static_cast<double>(*coins)},
                        {"PowerUps", static_cast<double>(wholeAttribute(pack, "amount").value_or(0))}});
        else
            rt::debugOut(std::string("game service: power-up pack '") + pack.attribute("id").as_string() +
                         "' left unpriced");
    }
    for (pugi::xpath_node node : doc.select_nodes("/*/powerUpPackages/powerUpPackagePremium")) {
        const double dollars = std::strtod(node.node().attribute("price_usd").as_string(), nullptr);
        const double units = static_cast<double>(wholeAttribute(node.node(), "amount").value_or(0));
        if (dollars > 0)
            seedFields(objects, node.node().attribute("id").as_string(),
                       {{"PriceCents", std::round(dollars * 100)}, {"PowerUps", units}});
        // Bought in the device store: its verified receipt pays the power-ups.
        seedFields(objects, node.node().attribute("id_ios").as_string(), {{"PowerUps", units}});
    }
    for (const char* rows : {"/*/tickets/ticket", "/*/spins/spin"})
        for (pugi::xpath_node node : doc.select_nodes(rows)) {
            const pugi::xml_node pack = node.node();
            if (const auto cents = wholeAttribute(pack, "cents_gp"))
                seedFields(objects, pack.attribute("id").as_string(), {{"PriceCents", static_cast<double>(*cents)}});
        }
}
// The store identifier and its dot, which the device store's product ids of
// the packs without their own full id (the starter pack, the tournament's
// extra round) start with: that of the game document's first coin product.
std::string storePrefix(const pugi::xml_document& game) {
    const std::string coinProduct = game.select_node("/*/tokens/token").node().attribute("ios_id").as_string();
    const auto dot = coinProduct.rfind('.');
    return dot == std::string::npos ? std::string() : coinProduct.substr(0, dot + 1);
}

// The tournament's extra round: for real money under its item (social-network
// credits, for the web hosts' orders), and under its store product id for the
// device store's receipts; both name the one round it adds to the day.
void seedExtraRound(ObjectStore& objects, const pugi::xml_document& game) {
    const pugi::xml_node extra = game.select_node("/*/tournament/extraround").node();
    if (!extra) return;
    const auto credits = wholeAttribute(extra, "price_fbc");
    const std::string id = extra.attribute("id").as_string();
    if (credits)
        seedFields(objects, id, {{"PriceFBC", static_cast<double>(*credits)}, {TournamentRounds::kExtraRoundsField, 1}});
    else
        rt::debugOut("game service: the tournament's extra round '" + id + "' left unpriced");
    const std::string product = extra.attribute("ios_id").as_string();
    const std::string prefix = storePrefix(game);
    if (!product.empty() && !prefix.empty())
        seedFields(objects, prefix + product, {{TournamentRounds::kExtraRoundsField, 1}});
}

// The starter pack of its own document: priced under its id for the web
// hosts' orders, and under its store product id (the store identifier of
// the game document's coin products, then the pack's suffix) for the device
// store's receipts; both name the power-ups its power-up package gives, the
// tickets of its ticket row and its coins.
void seedStarterPack(ObjectStore& objects, const pugi::xml_document& game, const std::string& starterXml) {
    if (starterXml.empty()) return;
    pugi::xml_document doc;
    if (!doc.load_string(starterXml.c_str())) {
        rt::debugOut("game service: the starter-pack document is unreadable; the pack is left unpriced");
        return;
    }
    const pugi::xml_node pack = doc.document_element().child("starterPack");
    const std::string id = pack.child("id").text().as_string();
    const double dollars = pack.child("price").text().as_double(0);
    if (id.empty() || !(dollars > 0)) {
        rt::debugOut("game service: the starter pack has no id or price; it is left unpriced");
        return;
    }
    double units = 0;
    for (pugi::xpath_node node : game.select_nodes("/*/powerUpPackages/powerUpPackage"))
        if (std::string(node.node().attribute("id").as_string()) == pack.child("powerups").text().as_string())
            units = static_cast<double>(wholeAttribute(node.node(), "amount").value_or(0));
    // And the tickets its ticket row gives ("Tickets").
    double tickets = 0;
    for (pugi::xpath_node node : game.select_nodes("/*/tickets/ticket"))
        if (std::string(node.node().attribute("id").as_string()) == pack.child("tickets").text().as_string())
            tickets = static_cast<double>(wholeAttribute(node.node(), "amount").value_or(0));
    // And its coins, when a coin row gives that amount ("PackCoins": the
    // client credits them with its coin change, so they are not a coin
    // pack's "Coins" the vault credits itself).
    double coins = 0;
    const long long packCoins = pack.child("coins").text().as_llong(0);
    for (pugi::xpath_node node : game.select_nodes("/*/tokens/token"))
        if (packCoins > 0 && wholeAttribute(node.node(), "amount").value_or(0) == packCoins)
            coins = static_cast<double>(packCoins);
    seedFields(objects, id,
               {{"PriceCents", std::round(dollars * 100)}, {"PowerUps", units}, {"Tickets", tickets}, {"PackCoins", coins}});
    const std::string prefix = storePrefix(game);
    const std::string suffix = pack.child("itemIOS").text().as_string();
    if (!prefix.empty() && !suffix.empty())
        seedFields(objects, prefix + suffix, {{"PowerUps", units}, {"Tickets", tickets}, {"PackCoins", coins}});
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}
} // namespace

void seedCampaignPacks(ObjectStore& objects, const std::string& campaignsJson, const std::string& origin,
                       const std::string& storePrefix) {
    if (campaignsJson.empty()) return;
    const nlohmann::json doc = nlohmann::json::parse(campaignsJson, nullptr, false);
    const auto triggers = doc.is_object() ? doc.find("triggers") : doc.end();
    if (doc.is_discarded() || triggers == doc.end() || !triggers->is_object()) {
        rt::debugOut("game service: the campaigns " + origin + " are unreadable; their packs are left unpriced");
        return;
    }
    for (const auto& [trigger, campaigns] : triggers->items()) {
        if (!campaigns.is_array()) continue;
        for (const nlohmann::json& campaign : campaigns) {
            if (!campaign.is_object() || campaign.value("type", std::string()) != "sale") continue;
            const nlohmann::json data = campaign.value("data", nlohmann::json::object());
            const std::string id = data.is_object() ? data.value("id", std::string()) : std::string();
            const nlohmann::json price = data.is_object() ? data.value("price", nlohmann::json()) : nlohmann::json();
            const nlohmann::json tickets = data.is_object() ? data.value("tickets", nlohmann::json()) : nlohmann::json();
            if (id.empty() || !price.is_number() || !(price.get<double>() > 0) || !tickets.is_number_integer() ||
                tickets.get<std::int64_t>() <= 0) {
                rt::debugOut("game service: the sale pack of campaign '" + campaign.value("_id", std::string()) + "' (" +
                             trigger + ") has no id, price or tickets; it is left unpriced");
                continue;
            }
            seedFields(objects, id,
                       {{"PriceCents", std::round(price.get<double>() * 100)},
                        {"Tickets", static_cast<double>(tickets.get<std::int64_t>())}});
            const std::string suffix = data.value("itemIOS", std::string());
            if (!storePrefix.empty() && !suffix.empty())
                seedFields(objects, storePrefix + suffix, {{"Tickets", static_cast<double>(tickets.get<std::int64_t>())}});
        }
    }
}

namespace {
void seedDocumentPrices(ObjectStore& objects, const std::string& gameDocumentXml, const std::string& origin,
                        const std::string& starterPackXml) {
    seed(objects, "all_smileys", "PriceCoins", 0);
    seed(objects, "all_achievements", "PriceCoins", 0);
    // The daily spinner's spin again: for coins on devices, for real money
    // (social-network credits, a tenth of a dollar each) on the web, at the
    // price the client shows for an item the table does not hold.
    seed(objects, "spin_again_Mb", "PriceCoins", 200);
    seed(objects, "spin_again", "PriceFBC", 200);
    if (gameDocumentXml.empty()) {
        rt::debugOut("game service: no game document " + origin + ", premium smileys have no price");
        return;
    }
    pugi::xml_document doc;
    if (pugi::xml_parse_result parsed = doc.load_string(gameDocumentXml.c_str()); !parsed) {
        rt::debugOut("game service: game document " + origin + " unreadable: " + parsed.description());
        return;
    }
    seedPacks(objects, doc);
    seedStarterPack(objects, doc, starterPackXml);
    seedExtraRound(objects, doc);
    for (pugi::xpath_node node : doc.select_nodes("//smiliesShop/smilie")) {
        pugi::xml_node smiley = node.node();
        if (std::string(smiley.attribute("premium").as_string()) != "1") continue;
        const std::string key = smiley.attribute("key").as_string();
        const char* priceText = smiley.attribute("price").as_string();
        char* end = nullptr;
        const long long price = std::strtoll(priceText, &end, 10);
        if (key.empty() || end == priceText || *end != '\0' || price < 0) {
            rt::debugOut("game service: premium smiley '" + key + "' left unpriced, its price is '" + priceText + "'");
            continue;
        }
        seed(objects, key, "PriceCredits", static_cast<double>(price));
    }
}
} // namespace

void seedVaultPrices(ObjectStore& objects, const std::string& gameDocumentXml, const std::string& origin,
                     const std::string& starterPackXml) {
    // Every row in one commit: one disk sync, and a failure seeds none.
    objects.inOneTransaction([&] { seedDocumentPrices(objects, gameDocumentXml, origin, starterPackXml); });
}

void seedVaultPrices(ObjectStore& objects, const ServiceSettings& settings) {
    std::string path = settings.gameDocumentPath;
    constexpr std::string_view kFileScheme = "file://";
    if (path.empty() && settings.contentBase.starts_with(kFileScheme))
        path = settings.contentBase.substr(kFileScheme.size()) + "/content/game.xml";
    std::string xml;
    std::string starter;
    if (!path.empty()) {
        xml = readFile(path);
        // The starter pack's document lies beside the game document.
        const auto slash = path.rfind('/');
        starter = readFile((slash == std::string::npos ? std::string() : path.substr(0, slash + 1)) + "starterPackNew.xml");
    }
    std::string campaigns;
    if (settings.contentBase.starts_with(kFileScheme))
        campaigns = settings.contentBase.substr(kFileScheme.size()) + "/crm/campaigns.json";
    const std::string campaignsJson = campaigns.empty() ? std::string() : readFile(campaigns);
    // The document's rows and the campaigns' in one commit, too.
    objects.inOneTransaction([&] {
        seedVaultPrices(objects, xml, path.empty() ? "(none set)" : path, starter);
        // The operator's sale campaigns lie in the data folder's campaign file;
        // the device store sells their packs under the game document's store identifier.
        pugi::xml_document game;
        const std::string prefix = !xml.empty() && game.load_string(xml.c_str()) ? storePrefix(game) : std::string();
        if (!campaigns.empty()) seedCampaignPacks(objects, campaignsJson, campaigns, prefix);
    });
}

} // namespace gs
