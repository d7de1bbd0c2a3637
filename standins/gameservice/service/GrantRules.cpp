#include "standins/gameservice/service/GrantRules.h"

#include <fstream>
#include <sstream>
#include <string_view>

#include <pugixml.hpp>

#include "runtime/core/DebugOut.h"

namespace gs {

GrantRules grantRulesFrom(const std::string& gameDocumentXml) {
    GrantRules rules;
    pugi::xml_document doc;
    if (gameDocumentXml.empty() || !doc.load_string(gameDocumentXml.c_str())) return rules;
    pugi::xml_node root = doc.document_element();
    rules.welcomePowerUps += std::max(0LL, root.child("powerUps").attribute("afterTutorial").as_llong(0));
    for (pugi::xml_node pack : root.child("powerUpPackages").children("powerUpPackage")) {
        const long long price = pack.attribute("price_coins").as_llong(0);
        const long long amount = pack.attribute("amount").as_llong(0);
        if (price > 0 && amount > 0) rules.powerUpPackByPrice[price] = amount;
        else rt::debugOut("game service: power-up package '" + std::string(pack.attribute("id").as_string()) +
                          "' has no price or amount; the service accounts for no purchase of it");
    }
    return rules;
}

GrantRules loadGrantRules(const ServiceSettings& settings) {
    std::string path = settings.gameDocumentPath;
    constexpr std::string_view kFileScheme = "file://";
    if (path.empty() && settings.contentBase.starts_with(kFileScheme))
        path = settings.contentBase.substr(kFileScheme.size()) + "/content/game.xml";
    if (path.empty()) return {};
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return grantRulesFrom(text.str());
}

} // namespace gs
