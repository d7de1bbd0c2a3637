/*
 * Keeps the player's stock of power-ups in the save and builds packs on top of it. Packs drawn
 * here and packs told by the service both end in add, one unit per id, which journals the rise,
 * writes the new count and requests a save through the kit. Service packs that carry a name are
 * first checked against a list in the same save, so a repeated answer pays nothing. The kinds read
 * from the game data at construction steer the draws, the check of told ids and the lists shown.
 */
#include "economy/PowerUps.h"

#include <algorithm>
#include <cctype>
#include <cstdint>

#include "bonus/draws/PowerUpPackDraw.h"
#include "framework/dev/Logger.h"
#include "runtime/core/Random.h"
#include "service/TransWatch.h"

namespace eco {

namespace {
PowerUps* s_instance = nullptr;

// toupper is undefined for negative values, so each char passes through unsigned char first.
std::string upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// Reads any JSON number through double and drops its fraction, so 2.7 counts as 2. A missing id, a
// non-number or a non-object gives 0.
int countIn(const nlohmann::json& obj, const std::string& id) {
    if (!obj.is_object()) return 0;
    auto it = obj.find(id);
    return it != obj.end() && it->is_number() ? static_cast<int>(it->get<double>()) : 0;
}

// A kind's weight in a pack draw. Real data gives a few dozen at most; the
// bound keeps a stray value from skewing every pack or overflowing the sums.
constexpr std::int64_t kMaxChances = 10000;

// Clamps to 0..kMaxChances and logs when that changed the value: -5 becomes 0 and 25000 becomes
// 10000.
int boundedChances(const rt::XmlNode& p, const std::string& id) {
    const std::int64_t raw = p.attributeInt("chances", 0);
    const std::int64_t bounded = std::clamp<std::int64_t>(raw, 0, kMaxChances);
    if (bounded != raw)
        fw::Logger::log("Power-up %s of the game data has chances %s; %s is used",
                        {id, std::to_string(raw), std::to_string(bounded)});
    return static_cast<int>(bounded);
}

int boundedPerGame(const rt::XmlNode& p) {
    return static_cast<int>(std::clamp<std::int64_t>(p.attributeInt("amountPerGame", 0), -1, 1000));
}

// Scales a random fraction to an index: 0.37 with n = 10 gives 3. The min keeps the result below n
// even if the product reaches n.
std::uint64_t uniformBelow(std::uint64_t n) {
    const auto drawn = static_cast<std::uint64_t>(rt::Random::instance().next() * static_cast<double>(n));
    return std::min(drawn, n - 1);
}
} // namespace

const std::vector<std::string>& PowerUps::POWER_UPS() {
    static const std::vector<std::string> ids{SINGLE_COVER, DOUBLE_COVER,  EXTRA_COLOR,  RANDOMIZER, INSTANT_WIN,
                                              GIFT_BOX,     DOUBLE_PAYOUT, COINS_REWARD, DOUBLE_XP};
    return ids;
}

const std::vector<std::string>& PowerUps::POWER_UPS_NO_RANDOMIZER() {
    static const std::vector<std::string> ids{SINGLE_COVER, DOUBLE_COVER,  EXTRA_COLOR,  INSTANT_WIN,
                                              GIFT_BOX,     DOUBLE_PAYOUT, COINS_REWARD, DOUBLE_XP};
    return ids;
}

// The newest instance becomes the one i() returns. Kinds keep the order of the game data, which
// getPowerUps and removeAll follow.
PowerUps::PowerUps(EconomyKit& kit, PowerUpSources sources) : m_kit(kit), m_src(std::move(sources)) {
    s_instance = this;
    if (m_src.powerUps)
        for (const rt::XmlNode& p : m_src.powerUps.children("powerUp")) {
            const std::string id = p.attribute("id");
            if (id.empty()) {
                fw::Logger::log("A power-up of the game data has no id; it is skipped");
                continue;
            }
            m_kinds.push_back(PowerUpKind{id, boundedChances(p, id), boundedPerGame(p)});
        }
    if (!m_src.pick) m_src.pick = uniformBelow;
}

// Clears the pointer only if it still names this object, so destroying an older instance leaves a
// newer one reachable.
PowerUps::~PowerUps() {
    if (s_instance == this) s_instance = nullptr;
}
PowerUps* PowerUps::i() { return s_instance; }

// A stored value of another type is replaced by an empty object, since the callers write counts by
// key through this reference.
nlohmann::json& PowerUps::powerUpsObj() {
    nlohmann::json& obj = m_kit.save().getAttribute("powerUps", nlohmann::json::object());
    if (!obj.is_object()) obj = nlohmann::json::object();
    return obj;
}

int PowerUps::count(const std::string& id, const nlohmann::json* friendCounts) {
    if (friendCounts) return countIn(*friendCounts, id);
    nlohmann::json& stored = svc::Save::getAttributeFromObject(powerUpsObj(), id, 0);
    return stored.is_number() ? static_cast<int>(stored.get<double>()) : 0;
}

// Sums the ids of POWER_UPS(), not m_kinds, so an id known only to the game data is not included.
int PowerUps::totalCount(const nlohmann::json* friendCounts) {
    int total = 0;
    for (const std::string& id : POWER_UPS()) total += count(id, friendCounts);
    return total;
}

// Saves a count that is already written. A retry comes back here and not to add or remove, so the
// change is not applied twice, and the callback waits for a confirmed save.
void PowerUps::saveCount(const std::string& id, Done callback) {
    m_kit.requestSave(
        [this, callback] {
            m_kit.unsetFlag(FLAG_POWERUPS);
            if (callback) callback();
        },
        [this, id, callback] {
            m_kit.openSavingError("powerUps", savingErrorMessage("powerups"), [this, id, callback] {
                saveCount(id, callback);
                m_kit.setFlag(FLAG_POWERUPS);
            });
        });
    m_kit.setFlag(FLAG_POWERUPS);
}

// The order matters: the entry must exist before saveCount requests the save, or that save would
// not drop it. The journal holds the increase, the save the total: with 3 in stock and an amount
// of 2, the entry says 2 and the save 5.
void PowerUps::add(const std::string& id, unsigned amount, Done callback) {
    const int now = count(id);
    svc::TransWatch::beginPowerUpTransaction(id, now + static_cast<int>(amount));
    m_kit.journal("powerUps", nlohmann::json{{"key", id}, {id, amount}});
    svc::Save::setAttributeFromObject(powerUpsObj(), id, now + static_cast<int>(amount));
    saveCount(id, std::move(callback));
    svc::TransWatch::endPowerUpTransaction(id);
}

// With nothing in stock it returns without running the callback. No journal entry is written, as
// the journal is for increases.
void PowerUps::remove(const std::string& id, Done callback) {
    const int now = count(id);
    if (now <= 0) return;
    svc::Save::setAttributeFromObject(powerUpsObj(), id, now - 1);
    saveCount(id, std::move(callback));
}

// Walks the kinds of the game data, so a stored count of any other id stays. Each kind in stock
// requests its own save.
void PowerUps::removeAll() {
    for (const PowerUpKind& k : m_kinds) {
        if (count(k.id) <= 0) continue;
        svc::Save::setAttributeFromObject(powerUpsObj(), k.id, 0);
        saveCount(k.id, {});
    }
}

std::vector<std::string> PowerUps::drawPack(const std::vector<PowerUpKind>& kinds, int amount, bool isInGame,
                                            const std::function<std::uint64_t(std::uint64_t)>& pick) {
    // The game service draws its packs by the same code.
    std::vector<bonus::PowerUpChance> chances;
    chances.reserve(kinds.size());
    for (const PowerUpKind& k : kinds) chances.push_back(bonus::PowerUpChance{k.id, k.chances, k.amountPerGame});
    return bonus::drawPowerUpPack(chances, amount, isInGame, pick);
}

// An id drawn twice is added twice and tallied as 2. The tally adds to whatever retPowers already
// holds.
void PowerUps::addPack(int amount, bool isInGame, std::map<std::string, int>* retPowers) {
    if (amount <= 0) return;
    const std::vector<std::string> taken = drawPack(m_kinds, amount, isInGame, m_src.pick);
    if (static_cast<int>(taken.size()) < amount)
        fw::Logger::log("A pack of %s power-ups drew %s: its pool has no more to give",
                        {std::to_string(amount), std::to_string(taken.size())});
    for (const std::string& id : taken) {
        add(id);
        if (retPowers) ++(*retPowers)[id];
    }
}

// A skipped id does not use up the limit. With most = 2 and the ids unknown, a, b, c, the unknown
// one is skipped, a and b are added, and the loop stops at c.
void PowerUps::addDrawn(const std::vector<std::string>& ids, int most, std::map<std::string, int>* retPowers) {
    int added = 0;
    for (const std::string& id : ids) {
        if (added >= most) {
            fw::Logger::log("A pack of %s power-ups was told %s; the rest is not added",
                            {std::to_string(most), std::to_string(ids.size())});
            break;
        }
        if (std::none_of(m_kinds.begin(), m_kinds.end(), [&id](const PowerUpKind& k) { return k.id == id; })) {
            fw::Logger::log("A pack was told the power-up %s, which the game data does not have; it is skipped", {id});
            continue;
        }
        add(id);
        ++added;
        if (retPowers) ++(*retPowers)[id];
    }
    if (added < most)
        fw::Logger::log("A pack of %s power-ups was paid %s by the service",
                        {std::to_string(most), std::to_string(added)});
}

nlohmann::json& PowerUps::packsAdded() {
    nlohmann::json& packs = m_kit.save().getAttribute("powerUpPacksAdded", nlohmann::json::array());
    if (!packs.is_array()) packs = nlohmann::json::array();
    return packs;
}

bool PowerUps::packAdded(const std::string& pack) {
    const nlohmann::json& packs = packsAdded();
    return std::find(packs.begin(), packs.end(), nlohmann::json(pack)) != packs.end();
}

// The name is recorded even when ids is empty, so a later telling of that pack with ids is turned
// away by the check above.
bool PowerUps::addDrawnPack(const std::string& pack, const std::vector<std::string>& ids, int most,
                            std::map<std::string, int>* retPowers) {
    if (packAdded(pack)) {
        fw::Logger::log("The power-up pack %s was added before; told again, it adds nothing", {pack});
        return false;
    }
    // Kept before the stock rises: each rise's save holds the pack's name.
    nlohmann::json& packs = packsAdded();
    packs.push_back(pack);
    // Trims from the front, where the oldest names are: with 201 names, one is erased. A name that
    // has left the list is no longer recognised by packAdded.
    if (packs.size() > kPacksKept) packs.erase(packs.begin(), packs.begin() + static_cast<std::ptrdiff_t>(packs.size() - kPacksKept));
    if (ids.empty()) return false;
    addDrawn(ids, most, retPowers);
    return true;
}

// Group 0 also takes the kinds whose amountPerGame is 2; any other perGame must match exactly. So
// 1 lists the once-per-game kinds, and a kind with -1 appears only when -1 is asked for.
std::vector<PowerUpRecord> PowerUps::getPowerUps(int perGame, const nlohmann::json* friendCounts,
                                                 bool onlyPositiveCount) {
    std::vector<PowerUpRecord> out;
    for (const PowerUpKind& k : m_kinds) {
        const bool inGroup = perGame == 0 ? (k.amountPerGame == 0 || k.amountPerGame == 2) : k.amountPerGame == perGame;
        if (!inGroup) continue;
        PowerUpRecord r{k.id, getName(k.id), getInfo(k.id), count(k.id, friendCounts)};
        if (onlyPositiveCount && r.count <= 0) continue;
        out.push_back(std::move(r));
    }
    return out;
}

// The result is the list of barred ids, and an empty one bars nothing. In a blackout the
// "blackout" list replaces the room's own; the two are not merged.
std::vector<std::string> PowerUps::getPowerUpsForRoom(const std::string& roomId, bool blackout) const {
    const std::string key = blackout ? "blackout" : roomId;
    std::vector<std::string> out;
    if (!m_src.notAvailable.is_object()) return out;
    auto it = m_src.notAvailable.find(key);
    if (it == m_src.notAvailable.end() || !it->is_array()) return out;
    for (const auto& v : *it)
        if (v.is_string()) out.push_back(v.get<std::string>());
    return out;
}

// An unknown id gives 0, the same as a kind whose value is 0.
int PowerUps::amountPerGame(const std::string& id) const {
    for (const PowerUpKind& k : m_kinds)
        if (k.id == id) return k.amountPerGame;
    return 0;
}

// The id in capitals completes the text key: gift_box looks up IDS_TAVI_POWERUP_GIFT_BOX. A
// missing text gives an empty name.
std::string PowerUps::getName(const std::string& id) const {
    if (!m_src.text) return "";
    return m_src.text("IDS_TAVI_POWERUP_" + upper(id)).value_or("");
}

std::string PowerUps::getInfo(const std::string& id) const {
    if (!m_src.text) return "";
    return m_src.text("IDS_TAVI_POWERUP_" + upper(id) + "_INFO").value_or("");
}

} // namespace eco
