/*
 * Keeps the experience and bingo totals in the save and answers level questions from a table that
 * init builds once. Thresholds come from each level element's position; the document supplies only
 * the rewards and the tutorial coins. Experience added through addXP is capped, journalled and
 * passed to setXP, which stores it, requests the save and offers a retry on failure. Before init
 * the table is empty, so the level and the ticket cap are 0 and only the 32-bit range limits
 * addXP.
 */
#include "economy/XP.h"

#include <algorithm>

#include "framework/dev/Logger.h"
#include "service/StoredCounter.h"

namespace eco {

namespace {
XP* s_instance = nullptr;

// "Type,amount": the type before the first comma, the amount after it (0
// when there is none or it is not a whole number).
void readReward(const rt::XmlNode& level, const char* name, std::string& type, int& amount) {
    type.clear();
    amount = 0;
    const std::string text = level.attribute(name);
    if (text.empty()) return;
    const auto comma = text.find(',');
    // Without a comma the whole text is the type: "Coins,500" gives Coins and 500, "Room" gives
    // Room and 0.
    type = text.substr(0, comma);
    if (comma == std::string::npos) return;
    try {
        amount = std::stoi(text.substr(comma + 1));
    } catch (const std::exception&) {
        amount = 0;
    }
}

std::uint32_t unsignedCounter(const nlohmann::json& stored) {
    // Clamped before narrowing, since a stored -1 would otherwise wrap to 4294967295.
    return static_cast<std::uint32_t>(std::clamp<std::int64_t>(svc::counterValue(stored), 0, UINT32_MAX));
}
} // namespace

XP::XP(EconomyKit& kit) : m_kit(kit) { s_instance = this; }
XP::~XP() {
    if (s_instance == this) s_instance = nullptr;
}
XP* XP::i() { return s_instance; }

void XP::init(const rt::XmlNode& levelProgression) {
    if (!m_levels.empty() || !levelProgression) return;
    std::uint64_t n = 0;
    for (const rt::XmlNode& element : levelProgression.descendants("level")) {
        ++n;
        // Worked out in 64 bits so that it cannot wrap before the check below. Levels 1, 2 and 3
        // give 30, 90 and 180.
        const std::uint64_t threshold = 15 * n * n + 15 * n;
        if (threshold > UINT32_MAX) {
            // Experience is an unsigned 32-bit count: no level can start above it.
            fw::Logger::log("The level table stops at level %s: later levels start beyond any experience",
                            {std::to_string(n - 1)});
            break;
        }
        XPLevel l;
        l.id = static_cast<int>(n);
        l.xp = static_cast<std::uint32_t>(threshold);
        l.maxTickets = static_cast<int>(2 * n);
        readReward(element, "reward1", l.reward1, l.rewardVar1);
        readReward(element, "reward2", l.reward2, l.rewardVar2);
        m_levels.push_back(std::move(l));
    }
    // The formula gives level 1 a start of 30, which would leave a player with less at level 0.
    if (!m_levels.empty()) m_levels.front().xp = 0;
    // The document may be the "levels" element itself or its parent.
    rt::XmlNode levels = levelProgression.name() == "levels" ? levelProgression : levelProgression.child("levels");
    m_tutorialCoinsReward = levels.attributeInt("tutorialCoinsReward", 0);
}

std::uint32_t XP::xp() const { return unsignedCounter(m_kit.save().getAttribute("xp", svc::kStoredCounterBias)); }

void XP::addXP(std::uint32_t value, Done onComplete, Failed onError, bool makeBackUp) {
    const std::uint64_t cap = m_levels.empty() ? UINT32_MAX : m_levels.back().xp;
    // The sum is made in 64 bits, so it cannot wrap before the cap applies. With a last threshold
    // of 180, 170 plus 50 is stored as 180 while the journal gets 50.
    const std::uint32_t next = static_cast<std::uint32_t>(std::min<std::uint64_t>(std::uint64_t{xp()} + value, cap));
    if (makeBackUp) m_kit.journal("xp", value);
    setXP(next, std::move(onComplete), std::move(onError));
}

void XP::setXP(std::uint32_t value, Done onComplete, Failed onError) {
    m_remembered = svc::storedCounter(value);
    m_kit.setFlag(FLAG_XP);
    m_kit.save().setAttribute("xp", m_remembered);
    m_kit.requestSave(
        [this, onComplete] {
            m_kit.unsetFlag(FLAG_XP);
            if (onComplete) onComplete();
        },
        [this, onComplete, onError] {
            // An open popup already offers a retry, and that retry takes the newest remembered
            // value, so a second failure opens no other.
            if (m_kit.popupOpen("xp")) return;
            m_kit.unsetFlag(FLAG_XP);
            m_kit.setFlag(FLAG_ERROR);
            m_kit.openSavingError("xp", savingErrorMessage("XP"), [this, onComplete, onError] {
                m_kit.unsetFlag(FLAG_ERROR);
                setXP(static_cast<std::uint32_t>(m_remembered - svc::kStoredCounterBias), onComplete, onError);
            });
        });
}

// Relies on thresholds rising through the table: the number of levels reached is the level. With
// starts 0, 90 and 180, 89 gives 1, and both 90 and 100 give 2.
std::uint32_t XP::getLevelByXP(std::uint32_t amount) const {
    std::uint32_t n = 0;
    for (const XPLevel& l : m_levels) {
        if (l.xp > amount) break;
        ++n;
    }
    return n;
}

// The signed 64-bit result keeps -1, also given for level 0, apart from every 32-bit threshold.
std::int64_t XP::getXPByLevel(std::uint32_t level) const {
    if (level == 0 || level > m_levels.size()) return -1;
    return m_levels[level - 1].xp;
}

std::uint32_t XP::getMaxTicketsByXP(std::uint32_t amount) const {
    // Level 0 has no entry, so the cap is then 0 and Tickets adds no bonus.
    const XPLevel* l = at(static_cast<int>(getLevelByXP(amount)));
    return l ? static_cast<std::uint32_t>(l->maxTickets) : 0;
}

// Levels count from 1 and the vector from 0. Null for a level outside the table is what lets the
// reward getters fall back to "" or 0.
const XPLevel* XP::at(int level) const {
    if (level < 1 || level > static_cast<int>(m_levels.size())) return nullptr;
    return &m_levels[static_cast<std::size_t>(level - 1)];
}
XPLevel* XP::at(int level) { return const_cast<XPLevel*>(static_cast<const XP*>(this)->at(level)); }

std::string XP::getReward1(int level) const { return at(level) ? at(level)->reward1 : ""; }
int XP::getRewardVar1(int level) const { return at(level) ? at(level)->rewardVar1 : 0; }
std::string XP::getReward2(int level) const { return at(level) ? at(level)->reward2 : ""; }
int XP::getRewardVar2(int level) const { return at(level) ? at(level)->rewardVar2 : 0; }

// Changes the table in memory, not the save. As init does not rebuild a filled table, the reward
// stays cleared for the life of this object.
void XP::setReward1(int level) {
    if (XPLevel* l = at(level)) {
        l->reward1.clear();
        l->rewardVar1 = 0;
    }
}
void XP::setReward2(int level) {
    if (XPLevel* l = at(level)) {
        l->reward2.clear();
        l->rewardVar2 = 0;
    }
}

std::uint32_t XP::bingos() const {
    return unsignedCounter(m_kit.save().getAttribute("bingos", svc::kStoredCounterBias));
}

// A failed save runs nothing here, and the value stays in the save object.
void XP::setBingos(std::uint32_t value, Done success) {
    m_kit.save().setAttribute("bingos", svc::storedCounter(value));
    m_kit.requestSave(std::move(success), {});
}

} // namespace eco
