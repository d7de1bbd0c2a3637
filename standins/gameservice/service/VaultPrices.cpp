#include "standins/gameservice/service/VaultPrices.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string_view>

#include <pugixml.hpp>

#include "runtime/core/DebugOut.h"

namespace gs {

namespace {
constexpr const char* kTable = "PayVaultItems";

void seed(ObjectStore& objects, const std::string& key, const char* priceName, double price) {
    if (objects.load(kTable, key)) return;
    DbObject props;
    props.set(priceName, price);
    objects.create(kTable, key, std::move(props));
}
} // namespace

void seedVaultPrices(ObjectStore& objects, const std::string& gameDocumentXml, const std::string& origin) {
    seed(objects, "all_smileys", "PriceCoins", 0);
    seed(objects, "all_achievements", "PriceCoins", 0);
    if (gameDocumentXml.empty()) {
        rt::debugOut("game service: no game document " + origin + ", premium smileys have no price");
        return;
    }
    pugi::xml_document doc;
    if (pugi::xml_parse_result parsed = doc.load_string(gameDocumentXml.c_str()); !parsed) {
        rt::debugOut("game service: game document " + origin + " unreadable: " + parsed.description());
        return;
    }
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

void seedVaultPrices(ObjectStore& objects, const ServiceSettings& settings) {
    std::string path = settings.gameDocumentPath;
    constexpr std::string_view kFileScheme = "file://";
    if (path.empty() && settings.contentBase.starts_with(kFileScheme))
        path = settings.contentBase.substr(kFileScheme.size()) + "/content/game.xml";
    std::string xml;
    if (!path.empty()) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        xml = text.str();
    }
    seedVaultPrices(objects, xml, path.empty() ? "(none set)" : path);
}

} // namespace gs
