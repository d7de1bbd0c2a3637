/*
 * Keeps the mega card's progress as one JSON object in the player save and moves it from card to
 * card. A daub sets one of 75 bits spread over three parts, the daub that finds them all set is
 * reported once, and giving the reward then advances the card and clears its bits. What the
 * service tells replaces the card and its marks, except while a told reward is still to be given.
 * Progress is read from the save on each call; only the alert flag, the told card and the held
 * marks live in memory. Migration and repair have to run after the save has loaded.
 */
#include "rooms/megacard/MegaCardNew.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "service/StoredCounter.h"

namespace rooms {

namespace {
// The instance built last wins. The destructor clears the pointer only if it still points to
// itself, so destroying an older instance leaves a newer one reachable.
MegaCardNew* s_instance = nullptr;

// Entries that are not strings, such as the null fillers of forceCompleteItems(), read as empty
// text and so get number 0.
std::string keyText(const nlohmann::json& entry) { return entry.is_string() ? entry.get<std::string>() : std::string(); }

// Reads at most nine digits, so std::stoi stays within int. "12ab" gives 12 and "x5" gives 0.
int leadingNumber(const std::string& text) {
    std::size_t end = 0;
    while (end < text.size() && end < 9 && std::isdigit(static_cast<unsigned char>(text[end]))) ++end;
    return end == 0 ? 0 : std::stoi(text.substr(0, end));
}
} // namespace

int megaCardKeyNumber(const std::string& key) {
    const auto at = key.rfind('_');
    if (at == std::string::npos) return 0;
    return leadingNumber(key.substr(at + 1));
}

MegaCardNew::MegaCardNew(MegaCardServices services) : m_s(std::move(services)) { s_instance = this; }
MegaCardNew::~MegaCardNew() {
    if (s_instance == this) s_instance = nullptr;
}
MegaCardNew* MegaCardNew::i() { return s_instance; }

// The result refers to the stored object itself, so writes through it change the save's data at
// once but still need save(). A stored value of another type is replaced by an empty object, which
// keeps indexing by key valid.
nlohmann::json& MegaCardNew::data() {
    nlohmann::json& obj = m_s.save->getAttribute(ATTRIBUTE, nlohmann::json::object());
    if (!obj.is_object()) obj = nlohmann::json::object();
    return obj;
}

// Reading an absent key stores its default, as the stored object always did.
nlohmann::json& MegaCardNew::field(const char* key, const nlohmann::json& fallback) {
    return svc::Save::getAttributeFromObject(data(), key, fallback);
}

// The number is written through storedCounter() and read through counterValue(), so the fallback
// is given in stored form too.
int MegaCardNew::lastMegaCard() {
    return static_cast<int>(svc::counterValue(field("lastMegaCard", svc::kStoredCounterBias)));
}

void MegaCardNew::setLastMegaCard(int card) {
    // A new card starts empty, except the end of the sequence, which keeps
    // the last card shown full.
    if (card != lastMegaCard() && card != TOTAL_MCARDS) {
        data()["part1"] = 0;
        data()["part2"] = 0;
        data()["part3"] = 0;
    }
    // Written after the comparison above, which needs the old number. Setting the same card again
    // keeps its marks.
    data()["lastMegaCard"] = svc::storedCounter(card);
    m_s.save->save();
}

// Looks the key up without storing a default, so a missing reward stays distinct from an empty
// one; init() relies on that.
std::optional<std::string> MegaCardNew::itemReward() {
    const nlohmann::json& obj = data();
    auto it = obj.find("itemReward");
    if (it == obj.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

void MegaCardNew::setItemReward(const std::string& key) {
    data()["itemReward"] = key;
    m_s.save->save();
}

int MegaCardNew::totalItems() {
    const nlohmann::json& v = field("totalItems", 0);
    return v.is_number() ? v.get<int>() : 0;
}

void MegaCardNew::setTotalItems(int total) {
    data()["totalItems"] = total;
    m_s.save->save();
}

std::uint32_t MegaCardNew::part(const char* key) {
    const nlohmann::json& v = field(key, 0);
    if (!v.is_number()) return 0;
    const double d = v.get<double>();
    // The range is checked before the cast because converting a double outside the range of uint32
    // is undefined. A double holds each 32-bit value exactly.
    return d < 0 || d > 4294967295.0 ? 0u : static_cast<std::uint32_t>(d);
}

void MegaCardNew::setPart(const char* key, std::uint32_t bits) {
    data()[key] = bits;
    m_s.save->save();
}

// Sorts the stored list in place and returns it, so callers that change it must save. Null entries
// count as 0 and move to the front.
nlohmann::json& MegaCardNew::currentItems() {
    nlohmann::json& list = field("items", nlohmann::json::array());
    if (!list.is_array()) list = nlohmann::json::array();
    std::stable_sort(list.begin(), list.end(), [](const nlohmann::json& a, const nlohmann::json& b) {
        return megaCardKeyNumber(keyText(a)) < megaCardKeyNumber(keyText(b));
    });
    return list;
}

void MegaCardNew::setCurrentItems(std::vector<std::string> keys) {
    data()["items"] = std::move(keys);
    m_s.save->save();
}

bool MegaCardNew::unlock() const {
    return m_s.level && m_s.unlockLevel && m_s.level() >= m_s.unlockLevel();
}

void MegaCardNew::addDaub(int number) {
    // Bits are counted from 0 within each part: 1 to 32 go to part1, 33 to 64 to part2 and 65 to
    // 75 to part3. So 40 sets bit 7 of part2 (40 - 32 - 1) and 70 sets bit 5 of part3. The higher
    // gap is tested first because 70 also exceeds 32. Marking a number twice changes nothing.
    if (!unlock() || number < 1 || number > TOTAL_DAUBS) return;
    if (number > PART3_GAP) setPart3(part3() | (1u << (number - PART3_GAP - 1)));
    else if (number > PART2_GAP) setPart2(part2() | (1u << (number - PART2_GAP - 1)));
    else setPart1(part1() | (1u << (number - 1)));
    m_s.save->save();
}

bool MegaCardNew::daubAccepted(int number) {
    addDaub(number);
    // The flag keeps further daubs on a full card from raising the alert again; moveOn() clears it
    // for the next card.
    if (m_showMegaCard != 0 || !complete()) return false;
    m_showMegaCard = 1;
    return true;
}

bool MegaCardNew::getDaub(int number) {
    if (number < 1 || number > TOTAL_DAUBS) return false;
    if (number > PART3_GAP) return (part3() >> (number - PART3_GAP - 1)) & 1u;
    if (number > PART2_GAP) return (part2() >> (number - PART2_GAP - 1)) & 1u;
    return (part1() >> (number - 1)) & 1u;
}

std::vector<int> MegaCardNew::currentDaubs() {
    std::vector<int> out;
    for (int n = 1; n <= TOTAL_DAUBS; ++n)
        if (getDaub(n)) out.push_back(n);
    return out;
}

bool MegaCardNew::hasDaubedAll() {
    // 32 + 32 + 11 bits make 75, and 0x7FF is eleven set bits.
    return part1() == 0xFFFFFFFFu && part2() == 0xFFFFFFFFu && part3() == 0x7FFu;
}

// With 18 items, a full card 18 is complete, but card 19 lies past the end, so the marks kept
// there do not count as another completion.
bool MegaCardNew::complete() { return hasDaubedAll() && lastMegaCard() <= totalItems(); }

bool MegaCardNew::completeAllItems() { return lastMegaCard() > totalItems(); }

std::vector<eco::CollectionItemInfo> MegaCardNew::rewards() const {
    return m_s.collections ? m_s.collections->getItemsByRoom(MEGACARD_ROOM_ID) : std::vector<eco::CollectionItemInfo>{};
}

void MegaCardNew::addItemReward() {
    moveOn();
    // Runs after moveOn(), which clears the parts for a new card. The exchange empties m_later
    // either way: marks held for card 5 are applied when the card moves from 4 to 5, while marks
    // held for card 7 would be dropped.
    if (const auto later = std::exchange(m_later, std::nullopt); later && later->card == lastMegaCard()) {
        setPart1(later->part1);
        setPart2(later->part2);
        setPart3(later->part3);
    }
}

void MegaCardNew::moveOn() {
    const auto items = rewards();
    // Refreshed first, because the test below compares the card with it.
    setTotalItems(static_cast<int>(items.size()));
    if (lastMegaCard() > totalItems()) return;
    setLastMegaCard(lastMegaCard() + 1);
    m_showMegaCard = 0;
    nlohmann::json& given = currentItems();
    for (const auto& item : items) {
        // The reward is the first item of the room not handed out yet, so the order of the
        // collection decides. setItemReward() saves after the push, which stores the list as well.
        if (std::find(given.begin(), given.end(), nlohmann::json(item.key)) != given.end()) continue;
        given.push_back(item.key);
        setItemReward(item.key);
        return;
    }
}

void MegaCardNew::serviceTold(int card, std::uint32_t part1, std::uint32_t part2, std::uint32_t part3,
                              const std::string& reward) {
    if (card < 1) return;
    // A reward told and not given yet is given first (by the completion
    // popup, which moves the card on): the later card's marks wait for it.
    if (reward.empty() && rewardTold() && card > lastMegaCard()) {
        m_later = Later{card, part1, part2, part3};
        return;
    }
    m_later.reset();
    if (card != lastMegaCard()) {
        // The rewards handed out are those of the cards before the service's.
        if (card < lastMegaCard()) {
            // Going back from card 5 to card 3 removes the keys numbered 3 and above.
            nlohmann::json& given = currentItems();
            given.erase(std::remove_if(given.begin(), given.end(),
                                       [card](const nlohmann::json& k) { return megaCardKeyNumber(keyText(k)) >= card; }),
                        given.end());
        }
        setLastMegaCard(card);
        m_showMegaCard = 0;
        // For card 3 this sets the reward to "megacard_3" and repairs entries 1 and 2; the next
        // line then lists the current reward too.
        forceCompleteItems();
        if (const auto key = itemReward()) addItemRewardGuest(*key);
    }
    // The marks come after the card change, which may have cleared the parts.
    setPart1(part1);
    setPart2(part2);
    setPart3(part3);
    if (reward.empty()) return;
    setItemReward(reward);
    addItemRewardGuest(reward);
    // rewardTold() compares this with the current card, so it turns false by itself once the card
    // moves on.
    m_toldCard = card;
}

void MegaCardNew::addItemRewardGuest(const std::string& key) {
    nlohmann::json& given = currentItems();
    if (std::find(given.begin(), given.end(), nlohmann::json(key)) != given.end()) return;
    given.push_back(key);
    m_s.save->save();
}

void MegaCardNew::migrate() {
    if (lastMegaCard() != 0) return;
    nlohmann::json& old = m_s.save->getAttribute(OLD_ATTRIBUTE, nlohmann::json::object());
    if (old.is_object()) {
        const int card = static_cast<int>(
            svc::counterValue(old.contains("lastMegaCard") ? old["lastMegaCard"] : nlohmann::json(svc::kStoredCounterBias)));
        if (card != 0) {
            // Comes before the daubs are added, since changing the card clears the parts.
            setLastMegaCard(card);
            std::vector<std::string> keys;
            if (old.contains("items") && old["items"].is_array())
                for (const auto& k : old["items"])
                    if (k.is_string()) keys.push_back(k.get<std::string>());
            setCurrentItems(std::move(keys));
            if (old.contains("itemReward") && old["itemReward"].is_string())
                setItemReward(old["itemReward"].get<std::string>());
            if (old.contains("totalItems") && old["totalItems"].is_number())
                setTotalItems(old["totalItems"].get<int>());
            // The old object keeps a list of numbers per card, such as "daubs7". addDaub() applies
            // its own checks, so the level callbacks must already answer here.
            const std::string daubs = "daubs" + std::to_string(card);
            if (old.contains(daubs) && old[daubs].is_array())
                for (const auto& n : old[daubs])
                    if (n.is_number()) addDaub(n.get<int>());
        }
    }
    m_s.save->removeAttribute(OLD_ATTRIBUTE);
}

void MegaCardNew::init() {
    migrate();
    if (lastMegaCard() == 0) addItemReward();
    // Card 1 without a reward goes back to 0, so that moveOn() lands on card 1 again instead of 2.
    if (lastMegaCard() == 1 && !itemReward()) {
        setLastMegaCard(0);
        addItemReward();
    }
    // Must precede the repair: with a total of 0, any card would count as past the end and nothing
    // would be repaired.
    if (totalItems() == 0) setTotalItems(static_cast<int>(rewards().size()));
    forceCompleteItems();
}

void MegaCardNew::forceCompleteItems() {
    const int card = lastMegaCard();
    if (card == 0) return;
    // Card 5 of 18 has 4 finished cards and the reward "megacard_5". Card 19 has 18 finished, and
    // the reward key is left as it is.
    int finished = card - 1;
    if (card > totalItems()) finished = totalItems();
    if (finished + 1 < TOTAL_MCARDS) setItemReward(KEY_PREFIX + std::to_string(finished + 1));
    nlohmann::json& given = currentItems();
    eco::CollectionStore* store = m_s.collections;
    // Index k belongs to "megacard_" + (k + 1). With an empty list and 3 finished cards, k = 2
    // adds two nulls and "megacard_3", then k = 1 and k = 0 replace the nulls.
    for (int k = finished - 1; k >= 0; --k) {
        const std::string expected = KEY_PREFIX + std::to_string(k + 1);
        const bool owned = store && store->count(expected) > 0;
        if (static_cast<std::size_t>(k) < given.size() && given[static_cast<std::size_t>(k)].is_string()) {
            const std::string entry = keyText(given[static_cast<std::size_t>(k)]);
            // 9 is the length of "megacard_", so "megacard_12" gives 12. A string with another
            // number stays in place and adds nothing to the store.
            const int number = entry.size() > 9 ? leadingNumber(entry.substr(9)) : 0;
            if (number == k + 1 && !owned && store) store->add(expected);
        } else {
            if (!owned && store) store->add(expected);
            while (given.size() < static_cast<std::size_t>(k)) given.push_back(nullptr);
            if (given.size() == static_cast<std::size_t>(k)) given.push_back(expected);
            else given[static_cast<std::size_t>(k)] = expected;
        }
    }
    // Positions filled from the top down leave no holes once the loop ends.
    m_s.save->save();
}

} // namespace rooms
