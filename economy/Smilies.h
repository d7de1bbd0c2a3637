#pragma once
// Smileys: the save's "smilies" object, count per key, and the smiley shop
// of the game data (`smiliesShop`/`smilie`, "premium" 1 for real money).
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "economy/CounterCallbacks.h"
#include "economy/EconomyKit.h"
#include "economy/SmileyPurchases.h"
#include "runtime/data/XmlNode.h"

namespace eco {

class Coins;

struct SmileyRecord {
    std::string key, name, symbol;
    int price = 0;
    bool premium = false;
    bool empty() const { return key.empty(); }
};

struct SmileySources {
    rt::XmlNode shop;  // the game data's `smiliesShop`
    bool portal = false;           // the web-portal build (no premium smileys)
    bool standaloneWeb = false;    // the standalone web page, not a mobile build
    SmileyPurchases* purchases = nullptr;
    // Picks an index below n; the default is uniform.
    std::function<std::size_t(std::size_t n)> pick;
};

class Smilies {
public:
    Smilies(EconomyKit& kit, Coins& coins, SmileySources sources);
    ~Smilies();
    Smilies(const Smilies&) = delete;
    Smilies& operator=(const Smilies&) = delete;
    static Smilies* i();
    // The purchase layer, once the store exists (null: premium smileys and
    // the coin purchase's vault item are not bought).
    void setPurchases(SmileyPurchases* purchases) { m_src.purchases = purchases; }
    SmileyPurchases* purchases() const { return m_src.purchases; }

    void add(const std::string& key, Done callback = {});
    void remove(const std::string& key, Done callback = {});
    int count(const std::string& key, const nlohmann::json* friendCounts = nullptr);
    int totalCount(const nlohmann::json* friendCounts = nullptr);
    std::vector<SmileyRecord> getSmilies(const nlohmann::json* friendCounts = nullptr, bool all = false);
    SmileyRecord getItem(const std::string& key, const nlohmann::json* friendCounts = nullptr);
    SmileyRecord getRandSmiley();
    // False when the player lacks the coins or the shop has no such smiley.
    // A premium price in credits of 10 cents, as the page's dollar text.
    static std::string dollarsOfCredits(int credits);
    bool buy(const std::string& key, std::function<void()> callBack = {});
    // Completes a real-money purchase found unfinished.
    void smiliesCallback(const std::string& key);

private:
    nlohmann::json& smiliesObj();
    void saveCount(Done callback);
    std::vector<SmileyRecord> records() const;

    EconomyKit& m_kit;
    Coins& m_coins;
    SmileySources m_src;
};

} // namespace eco
