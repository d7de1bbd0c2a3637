/*
 * Keeps the player's count of each smiley in one JSON object of the save and sells smileys from
 * the shop's XML. The catalogue is read anew from the XML on each call, while counts come from the
 * save or from a friend's JSON that the caller passes in. A change raises the smiley flag, writes
 * the new count and then requests a save; the flag falls only when that save succeeds. Buying
 * splits by record: a premium smiley goes to the purchase layer, a coin smiley is paid through
 * Coins and then added here.
 */
#include "economy/Smilies.h"

#include "bonus/draws/GiftBoxDraw.h"
#include "economy/Coins.h"
#include "framework/util/NumberUtil.h"
#include "service/TransWatch.h"

namespace eco {

namespace {
Smilies* s_instance = nullptr;

// A missing key or a value that is not a number counts as 0; a fraction is cut, so 2.9 gives 2.
int countIn(const nlohmann::json& obj, const std::string& key) {
    if (!obj.is_object()) return 0;
    auto it = obj.find(key);
    return it != obj.end() && it->is_number() ? static_cast<int>(it->get<double>()) : 0;
}
} // namespace

// Credits of 10 cents as dollars: 20 is "2", 25 is "2.5" (never cut to "2").
std::string Smilies::dollarsOfCredits(int credits) {
    const int c = credits > 0 ? credits : 0; // a price below 0 is read as free
    const std::string whole = std::to_string(c / 10);
    return c % 10 == 0 ? whole : whole + "." + std::to_string(c % 10);
}

Smilies::Smilies(EconomyKit& kit, Coins& coins, SmileySources sources)
    : m_kit(kit), m_coins(coins), m_src(std::move(sources)) {
    s_instance = this;
    if (!m_src.pick)
        m_src.pick = [](std::size_t n) {
            return static_cast<std::size_t>(fw::NumberUtil::randomIntegerWithinRange(0, static_cast<std::int32_t>(n - 1)));
        };
}
Smilies::~Smilies() {
    // A newer instance may have taken the pointer over, so it is cleared only while it still names
    // this one.
    if (s_instance == this) s_instance = nullptr;
}
Smilies* Smilies::i() { return s_instance; }

nlohmann::json& Smilies::smiliesObj() {
    nlohmann::json& obj = m_kit.save().getAttribute("smilies", nlohmann::json::object());
    // Assigned through the reference, so a damaged entry is replaced before keys are written into
    // it.
    if (!obj.is_object()) obj = nlohmann::json::object();
    return obj;
}

int Smilies::count(const std::string& key, const nlohmann::json* friendCounts) {
    if (friendCounts) return countIn(*friendCounts, key);
    nlohmann::json& stored = svc::Save::getAttributeFromObject(smiliesObj(), key, 0);
    return stored.is_number() ? static_cast<int>(stored.get<double>()) : 0;
}

int Smilies::totalCount(const nlohmann::json* friendCounts) {
    int total = 0;
    for (const SmileyRecord& r : records()) total += count(r.key, friendCounts);
    return total;
}

// The new count is already in the save object when this runs, so a retry only repeats the save and
// cannot add twice. The callback waits for a save that succeeds.
void Smilies::saveCount(Done callback) {
    m_kit.requestSave(
        [this, callback] {
            m_kit.unsetFlag(FLAG_SMILEYS);
            if (callback) callback();
        },
        [this, callback] {
            m_kit.openSavingError("smilies", savingErrorMessage("smileys"), [this, callback] {
                m_kit.setFlag(FLAG_SMILEYS);
                saveCount(callback);
            });
        });
}

void Smilies::add(const std::string& key, Done callback) {
    const int now = count(key);
    svc::TransWatch::beginSmileyTransaction(key, now + 1);
    m_kit.setFlag(FLAG_SMILEYS);
    svc::Save::setAttributeFromObject(smiliesObj(), key, now + 1);
    // The transaction opened above ends only on success; after a failed save it stays open until a
    // retry goes through.
    saveCount([key, callback] {
        svc::TransWatch::endSmileyTransaction(key);
        if (callback) callback();
    });
}

void Smilies::remove(const std::string& key, Done callback) {
    const int now = count(key);
    // With none left nothing is saved and the callback does not run.
    if (now <= 0) return;
    m_kit.setFlag(FLAG_SMILEYS);
    svc::Save::setAttributeFromObject(smiliesObj(), key, now - 1);
    saveCount(std::move(callback));
}

std::vector<SmileyRecord> Smilies::records() const {
    std::vector<SmileyRecord> out;
    if (!m_src.shop) return out;
    for (const rt::XmlNode& s : m_src.shop.children("smilie")) {
        SmileyRecord r{s.attribute("key"), s.attribute("name"), s.attribute("symbol"),
                       static_cast<int>(s.attributeInt("price", 0)), s.attribute("premium") == "1"};
        if (!r.key.empty()) out.push_back(std::move(r));
    }
    return out;
}

std::vector<SmileyRecord> Smilies::getSmilies(const nlohmann::json* friendCounts, bool all) {
    std::vector<SmileyRecord> out;
    for (SmileyRecord& r : records()) {
        if (all) {
            if (r.premium) {
                // Each premium smiley goes to the very front, so they end up in reverse shop
                // order: A, P1, B, P2 is listed as P2, P1, A, B.
                if (!m_src.portal) out.insert(out.begin(), std::move(r));
            } else {
                out.push_back(std::move(r));
            }
        } else if (count(r.key, friendCounts) != 0) {
            out.push_back(std::move(r));
        }
    }
    return out;
}

SmileyRecord Smilies::getItem(const std::string& key, const nlohmann::json* friendCounts) {
    std::vector<SmileyRecord> list = getSmilies(friendCounts, true);
    // Searched from the back, so of two coin smileys with the same key the later one in the shop
    // wins. In the portal build a premium key gives an empty record.
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if (it->key == key) return *it;
    return {};
}

// The gift boxes' draw of a smiley, which the service makes for its boxes too.
SmileyRecord Smilies::getRandSmiley() {
    std::vector<std::string> owned;
    for (const SmileyRecord& r : getSmilies(nullptr, true))
        if (count(r.key) > 0) owned.push_back(r.key);
    const std::string key = bonus::giftSmiley(owned, [this](std::size_t n) { return m_src.pick(n); });
    return key.empty() ? SmileyRecord{} : getItem(key);
}

bool Smilies::buy(const std::string& key, std::function<void()> callBack) {
    SmileyRecord item = getItem(key);
    if (item.empty()) return false;
    if (item.premium) {
        if (!m_src.purchases) return false;
        // This path changes no count itself; it only passes the news of the purchase on.
        auto bought = [callBack](const std::string&, const std::string&) {
            if (callBack) callBack();
        };
        if (m_src.standaloneWeb)
            m_src.purchases->buyFBItemStandalone(key, "Smiley", "USD", dollarsOfCredits(item.price), bought);
        else
            m_src.purchases->buyFBItem("smiley", key, key + ".png", bought);
        return true;
    }
    if (item.price > m_coins.coins()) return false;
    // A price equal to the balance passes the check above and leaves 0 coins.
    m_coins.addCoins(-item.price, Coins::BUY_SMILEYS, true);
    // The vault item is bought only once the new count is saved, and callBack does not wait for
    // it.
    add(key, [this, callBack] {
        if (m_src.purchases) m_src.purchases->buyCoinItems("all_smileys", [] {});
        if (callBack) callBack();
    });
    return true;
}

void Smilies::smiliesCallback(const std::string& key) { add(key); }

} // namespace eco
