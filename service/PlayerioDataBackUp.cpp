/*
 * Keeps a journal of a player's increments in the local store until they are confirmed, and
 * replays what an earlier run left behind. journal() writes an entry into a numbered slot and
 * flushes; deleteSavedData() removes it after confirmation. recoverBackUps() adds leftover entries
 * to the save, or resends them for coins, and a slot goes once that has succeeded. Entry ids
 * listed in the save, and the set of ids journalled in this run, keep a change from being counted
 * twice. A replay ends when the journal becomes empty or a timer fires.
 */
#include "service/PlayerioDataBackUp.h"

#include <algorithm>
#include <chrono>
#include <utility>

#include "framework/util/NumberUtil.h"
#include "framework/dev/Logger.h"
#include "runtime/data/Crypto.h"
#include "runtime/store/LocalStore.h"
#include "service/Save.h"
#include "service/SaveValues.h"
#include "service/StoredCounter.h"

namespace svc {

namespace {

// The object constructed last. The destructor clears it only if it still points at the dying
// object, so a newer one stays registered.
PlayerioDataBackUp* s_instance = nullptr;

// Ids are stored in the save and compared in later runs, so they must not repeat: 12 random bytes
// as 24 hex digits, or, when no random bytes are to be had, a counter joined to the steady clock's
// ticks.
std::string newEntryId() {
    auto bytes = rt::secureRandomBytes(12);
    if (bytes) return rt::toHex(*bytes);
    static std::uint64_t fallback = 0;
    return "local" + std::to_string(++fallback) + "-" +
           std::to_string(std::chrono::steady_clock::now().time_since_epoch().count());
}

bool isTrue(const rt::XmlNode& node) { return node && node.text() == "true"; }

// A slot number written as its decimal text, or -1.
int slotNumber(const std::string& key) {
    // Nine digits keep the value below 1,000,000,000, which std::stoi returns without overflow.
    // Keys such as "highestIndex" give -1, so callers can pass every key of a property through
    // here.
    if (key.empty() || key.size() > 9 || !std::all_of(key.begin(), key.end(), ::isdigit)) return -1;
    return std::stoi(key);
}

// The highest slot number present, or -1.
int highestPresent(const nlohmann::json& prop) {
    int highest = -1;
    for (const auto& [k, v] : prop.items()) highest = std::max(highest, slotNumber(k));
    return highest;
}

// A property that passes lets journal() read "highestIndex" as an int without checking again. The
// value -1 stands for a property with no slot yet.
bool wellFormed(const nlohmann::json& prop) {
    if (!prop.is_object() || !prop.contains("highestIndex") || !prop["highestIndex"].is_number_integer()) return false;
    // A slot number has at most nine digits, so the next one still fits.
    const std::int64_t highest = prop["highestIndex"].get<std::int64_t>();
    if (highest < -1 || highest > 999'999'999) return false;
    for (const auto& [k, v] : prop.items()) {
        if (k == "highestIndex") continue;
        if (slotNumber(k) < 0 || !v.is_object() || !v.contains("value") || !v.contains("id") || !v["id"].is_string())
            return false;
    }
    return true;
}

} // namespace

BackupSettings BackupSettings::read(const rt::XmlNode& node) {
    BackupSettings s;
    if (!node) return s;
    s.enabled = isTrue(node.child("enabled"));
    try {
        auto t = node.child("loadingTimeout");
        // A negative time becomes 0, and text that std::stod cannot read ends in the handler
        // below, also with 0.
        s.loadingTimeoutS = t ? std::max(0.0, std::stod(t.text())) : 0;
    } catch (const std::exception&) {
        s.loadingTimeoutS = 0;
    }
    s.cleanBackUp = isTrue(node.child("cleanBackUp"));
    s.oneTimeOnly = isTrue(node.child("oneTimeOnly"));
    s.testCaseEnabled = isTrue(node.child("enableTestCase"));
    s.testCase = node.child("testCase");
    return s;
}

std::vector<std::string> PlayerioDataBackUp::check(const nlohmann::json& record) {
    std::vector<std::string> bad;
    if (!record.is_object()) return {"(the journal)"};
    for (const auto& [name, prop] : record.items())
        if (name != "length" && !wellFormed(prop)) bad.push_back(name);
    return bad;
}

PlayerioDataBackUp::PlayerioDataBackUp(rt::Loop& loop, rt::LocalStore& store, std::string playerKey, Save& save,
                                       BackupSettings settings, BackupHooks hooks)
    : m_loop(loop), m_store(store), m_key(std::move(playerKey)), m_save(save), m_settings(std::move(settings)),
      m_hooks(std::move(hooks)) {
    s_instance = this;
    open();
}

void PlayerioDataBackUp::open() {
    nlohmann::json& data = m_store.data();
    // record() would replace a value of the wrong type with an empty record, so the value is first
    // copied under the key with ".damaged" appended.
    if (data.contains(m_key) && !data[m_key].is_object()) {
        fw::Logger::log("The backup journal of %s is not a record; it is kept aside", {m_key});
        data[m_key + ".damaged"] = data[m_key];
        data.erase(m_key);
    }
    // record() creates an empty record for a new player, so check() gets an object here. The names
    // found stay in m_damaged, where journal(), deleteSavedData() and the replay look them up.
    m_damaged = check(record());
    for (const std::string& name : m_damaged)
        fw::Logger::log("The backup journal's \"%s\" cannot be read; it is left as it is", {name});
    recomputeLength();
    write();
}

void PlayerioDataBackUp::switchPlayer(std::string playerKey) {
    if (playerKey == m_key) return;
    // Restores under way wait for saves of the former player's record, like
    // the entries their managers have not confirmed yet.
    m_formerSlots = std::move(m_restoring);
    // A moved-from set has no specified content, so it is emptied explicitly.
    m_restoring.clear();
    // Of the former record, only entries that managers journalled in this run are followed. Older
    // leftovers stay untouched under the former key for a replay of that player.
    if (const nlohmann::json* former = recordIfAny())
        for (const auto& [name, prop] : former->items()) {
            if (name == "length" || !prop.is_object()) continue;
            for (const auto& [k, v] : prop.items())
                if (int slot = slotNumber(k);
                    slot >= 0 && v.is_object() && m_journalledHere.count(v.value("id", std::string())))
                    m_formerSlots.insert({name, slot});
        }
    // The former key is needed only while some slot waits; deleteSavedData() clears it with the
    // last one.
    m_formerKey = m_formerSlots.empty() ? std::string() : m_key;
    m_key = std::move(playerKey);
    open();
}

PlayerioDataBackUp::~PlayerioDataBackUp() {
    for (rt::TimerId id : m_timeouts) m_loop.cancelTimer(id);
    if (s_instance == this) s_instance = nullptr;
}

PlayerioDataBackUp* PlayerioDataBackUp::instance() { return s_instance; }

// Adds an empty record when there is none, so the result is an object in every case. The const
// readers use recordIfAny() instead, which leaves the store unchanged.
nlohmann::json& PlayerioDataBackUp::record() {
    nlohmann::json& data = m_store.data();
    if (!data.contains(m_key) || !data[m_key].is_object()) data[m_key] = nlohmann::json{{"length", 0}};
    return data[m_key];
}

const nlohmann::json* PlayerioDataBackUp::recordIfAny() const {
    const nlohmann::json& data = m_store.data();
    auto it = data.find(m_key);
    return it != data.end() && it->is_object() ? &*it : nullptr;
}

void PlayerioDataBackUp::write() { m_store.flush(); }

// Properties listed as damaged are counted too. While one is kept, the length does not reach 0,
// and a replay ends by its timer rather than by an empty journal.
void PlayerioDataBackUp::recomputeLength() {
    nlohmann::json& r = record();
    int n = 0;
    for (const auto& [name, prop] : r.items())
        if (name != "length") ++n;
    r["length"] = n;
}

int PlayerioDataBackUp::length() const {
    const nlohmann::json* r = recordIfAny();
    if (!r || !r->contains("length") || !(*r)["length"].is_number_integer()) return 0;
    return (*r)["length"].get<int>();
}

std::vector<int> PlayerioDataBackUp::slots(const std::string& property) const {
    std::vector<int> out;
    const nlohmann::json* r = recordIfAny();
    if (!r || !r->contains(property) || !(*r)[property].is_object()) return out;
    for (const auto& [k, v] : (*r)[property].items())
        if (int n = slotNumber(k); n >= 0) out.push_back(n);
    // The keys are ordered as text, where "10" comes before "2"; sorting the numbers restores the
    // slot order.
    std::sort(out.begin(), out.end());
    return out;
}

std::optional<nlohmann::json> PlayerioDataBackUp::slotValue(const std::string& property, int slot) const {
    const nlohmann::json* r = recordIfAny();
    if (!r || !r->contains(property)) return std::nullopt;
    const nlohmann::json& prop = (*r)[property];
    std::string k = std::to_string(slot);
    if (!prop.is_object() || !prop.contains(k) || !prop[k].is_object()) return std::nullopt;
    // An existing slot without a "value" gives JSON null, while a missing slot gives nullopt
    // above.
    return prop[k].value("value", nlohmann::json());
}

int PlayerioDataBackUp::backupData(const std::string& property, const nlohmann::json& value) {
    return journal(property, value, true);
}

// byManager separates a live increment, which its manager brings into the save, from a generated
// test entry, which has to look like a leftover. Returns the slot number to hand to
// deleteSavedData() later, or -1 when nothing was written. The name "length" is refused because
// the record keeps its own count under it.
int PlayerioDataBackUp::journal(const std::string& property, const nlohmann::json& value, bool byManager) {
    if (!m_settings.enabled || property == "length") return -1;
    if (std::find(m_damaged.begin(), m_damaged.end(), property) != m_damaged.end()) {
        fw::Logger::log("The backup journal's \"%s\" cannot be read; the increment is not journalled", {property});
        return -1;
    }
    nlohmann::json& r = record();
    if (!r.contains(property)) {
        r[property] = nlohmann::json{{"highestIndex", -1}};
        r["length"] = length() + 1;
    }
    nlohmann::json& prop = r[property];
    int highest = prop["highestIndex"].get<int>();
    // The lowest free number: at most one more than the slots present, so the
    // search never walks a large stored "highestIndex".
    // A number the former player's waiting slot holds is not given again,
    // so that slot's deletion cannot reach this one.
    auto taken = [&](int n) { return prop.contains(std::to_string(n)) || m_formerSlots.count({property, n}) > 0; };
    int slot = 0;
    while (slot < highest && taken(slot)) ++slot;
    // With slots 0 and 2 and a highest of 2, the search stops at 1, which is reused, and the
    // highest stays 2. With 0, 1 and 2 it stops at 2, and slot 3 becomes the new highest. A new
    // property starts at -1 and so gets slot 0.
    if (slot >= highest) {
        slot = highest + 1;
        while (m_formerSlots.count({property, slot})) ++slot;
        prop["highestIndex"] = slot;
    }
    std::string id = newEntryId();
    prop[std::to_string(slot)] = nlohmann::json{{"id", id}, {"value", value}};
    // Flushed before the caller learns the slot, so a client that ends right afterwards still
    // finds the entry at its next start.
    write();
    if (byManager) {
        // The id goes into the save that is to carry the manager's change. If the slot outlives
        // that save, restoreSlot() finds the id in a later run and deletes the slot without adding
        // the amount again. The set filled next keeps a replay in this run away from the entry.
        applied(id);
        m_journalledHere.insert(id);
    }
    return slot;
}

void PlayerioDataBackUp::deleteSavedData(const std::string& property, int slot) {
    if (!m_settings.enabled || property == "length") return;
    if (m_formerSlots.erase({property, slot})) {
        // Confirmed for the player before the switch: deleted under that
        // key, which no replay of this run reads.
        nlohmann::json& data = m_store.data();
        if (data.contains(m_formerKey) && data[m_formerKey].is_object()) eraseSlot(data[m_formerKey], property, slot);
        if (m_formerSlots.empty()) m_formerKey.clear();
        write();
        return;
    }
    // A property that could not be read is kept as it is (and journals nothing).
    if (std::find(m_damaged.begin(), m_damaged.end(), property) != m_damaged.end()) return;
    nlohmann::json& r = record();
    if (!r.contains(property) || !r[property].is_object()) return;
    // Clears the mark, so that a later entry that reuses this slot number can be restored.
    m_restoring.erase({property, slot});
    eraseSlot(r, property, slot);
    // Runs before the flush, so a wipe made by endReplay() and changes the listeners make to this
    // store are written along with the deletion.
    if (length() == 0) dispatchRestored();
    write();
}

void PlayerioDataBackUp::eraseSlot(nlohmann::json& r, const std::string& property, int slot) {
    if (!r.contains(property) || !r[property].is_object()) return;
    nlohmann::json& prop = r[property];
    prop.erase(std::to_string(slot));
    int highest = prop.value("highestIndex", -1);
    // Only the removal of the top slot moves the highest number. With slots 0, 1 and 4, deleting 4
    // sets it to 1; deleting 0 leaves it at 4 and opens a gap that journal() fills next.
    if (slot == highest) {
        highest = highestPresent(prop);
        prop["highestIndex"] = highest;
    }
    // No slot is left, so the property goes as well. Erasing it ends the life of what prop refers
    // to, so prop must not be used after this. A missing length is read as 1 and becomes 0.
    if (highest == -1) {
        r.erase(property);
        const int left = r.contains("length") && r["length"].is_number_integer() ? r["length"].get<int>() : 1;
        r["length"] = std::max(0, left - 1);
    }
}

// force overrides the setting, as the test cases and the one-time mode need. The fresh record has
// no unreadable properties, so m_damaged is emptied and those names can be journalled again.
// Restored listeners are not called.
void PlayerioDataBackUp::cleanBackUp(bool force) {
    if (!m_settings.cleanBackUp && !force) return;
    m_store.data()[m_key] = nlohmann::json{{"length", 0}};
    m_restoring.clear();
    m_damaged.clear();
    write();
}

void PlayerioDataBackUp::generateTestCases() {
    if (!m_settings.testCaseEnabled) return;
    // The wipe comes first so that the journal holds the generated entries alone; it happens even
    // when no test case is given.
    cleanBackUp(true);
    if (!m_settings.testCase) return;
    for (const rt::XmlNode& element : m_settings.testCase.elements()) generateTestCase(element);
}

// An element without children is a plain amount: "xp" with the text 50 journals 50. Otherwise each
// child becomes one entry, a name "a" with quantity 2 giving {"key": "a", "a": 2}, the shape
// restoreSlot() expects for power-ups and collections. Passing false keeps the ids out of the
// save's list and of m_journalledHere, so a replay treats the entries as leftovers.
void PlayerioDataBackUp::generateTestCase(const rt::XmlNode& element) {
    std::vector<rt::XmlNode> items = element.elements();
    if (items.empty()) {
        try {
            journal(element.name(), std::stoll(element.text()), false);
        } catch (const std::exception&) {
            fw::Logger::log("The test journal's \"%s\" is not a whole number", {element.name()});
        }
        return;
    }
    for (const rt::XmlNode& item : items) {
        std::string name = item.child("name").text();
        std::int64_t quantity = 0;
        try {
            quantity = std::stoll(item.child("quantity").text());
        } catch (const std::exception&) {
            fw::Logger::log("The test journal's item \"%s\" has no whole quantity", {name});
            continue;
        }
        journal(element.name(), nlohmann::json{{"key", name}, {name, quantity}}, false);
    }
}

// A balance of -1 means not given and leaves the stored one alone, so separate calls can fill in
// the start and the end of the same room's entry. The timestamp is renewed by each call. The entry
// is changed in the save's attributes; storing it is left to a later save.
void PlayerioDataBackUp::backupOnCollectionComplete(const std::string& roomId, double starting, double ending) {
    Save* save = Save::i();
    if (!save) return;
    nlohmann::json& all = save->getAttribute("completedCollections", nlohmann::json::object());
    nlohmann::json& entry = Save::getAttributeFromObject(all, "room" + roomId, nlohmann::json::object());
    if (starting != -1) entry["startingBalance"] = starting;
    if (ending != -1) entry["endingBalance"] = ending;
    // Being static, this reaches the clock hook through the registered instance and falls back to
    // the system clock when there is no instance or no hook.
    std::int64_t now = s_instance && s_instance->m_hooks.nowMs
                           ? s_instance->m_hooks.nowMs()
                           : std::chrono::duration_cast<std::chrono::milliseconds>(
                                 std::chrono::system_clock::now().time_since_epoch())
                                 .count();
    entry["timestamp"] = jsonDate(now);
}

std::uint64_t PlayerioDataBackUp::onRestored(std::function<void()> listener) {
    m_listeners[m_nextListener] = std::move(listener);
    return m_nextListener++;
}

void PlayerioDataBackUp::removeRestoredListener(std::uint64_t id) { m_listeners.erase(id); }

void PlayerioDataBackUp::dispatchRestored() {
    // Iterates over a copy, because a listener may add or remove listeners while it runs. One
    // removed during the round is still called in it.
    auto listeners = m_listeners;
    for (auto& [id, fn] : listeners) fn();
    if (m_replaying) endReplay();
}

// Records the id inside the save itself, so that it is stored together with the amount it belongs
// to. New ids go to the end and the oldest are dropped above the limit; a dropped id is no longer
// recognised by alreadyApplied().
void PlayerioDataBackUp::applied(const std::string& entryId) {
    nlohmann::json& list = m_save.getAttribute(APPLIED, nlohmann::json::array());
    if (!list.is_array()) list = nlohmann::json::array();
    list.push_back(entryId);
    while (list.size() > MAX_APPLIED_IDS) list.erase(list.begin());
}

bool PlayerioDataBackUp::alreadyApplied(const std::string& entryId) const {
    nlohmann::json list = m_save.attribute(APPLIED);
    if (!list.is_array()) return false;
    return std::find(list.begin(), list.end(), nlohmann::json(entryId)) != list.end();
}

// Must name the same properties as the branches of restoreSlot(). A name found only here would be
// marked as restoring with no save to delete its slot.
bool PlayerioDataBackUp::restoreKnown(const std::string& property) const {
    static const std::set<std::string> known{"xp", "bingos", "collections", "coins", "tickets", "powerUps", "bingoMedals", "spins"};
    return known.count(property) > 0;
}

void PlayerioDataBackUp::recoverBackUps() {
    if (!m_settings.enabled) return;
    // The names are copied first, because restoring can erase properties from the record while the
    // loop runs.
    std::vector<std::string> keys;
    for (const auto& [name, prop] : record().items()) keys.push_back(name);
    // Set before the first slot, since an entry that is already applied is deleted at once, and
    // dispatchRestored() ends the replay only while this flag is set.
    m_replaying = true;
    for (const std::string& key : keys) {
        if (m_hooks.showLoading) m_hooks.showLoading("IDS_RECOVER_BACKUP_LOADING_TEXT");
        // One timer is armed per name, "length" included, so an empty journal gets one too. The
        // first to fire ends the whole replay, and endReplay() cancels the others. The setting is
        // in seconds: 2.5 is passed as 2500.
        m_timeouts.push_back(m_loop.setTimeout(m_settings.loadingTimeoutS * 1000, m_life.guard([this] { endReplay(); })));
        if (key == "length") continue;
        if (std::find(m_damaged.begin(), m_damaged.end(), key) != m_damaged.end()) continue;
        if (!restoreKnown(key)) {
            fw::Logger::log("%sCallback function is undefined on RecoveryDataCallbacks Class", {key});
            continue;
        }
        for (int slot : replayOrder(key)) {
            // The deletion of the last slot can end the replay from within this loop.
            if (!m_replaying) break;
            // Fetched anew for each slot, because the previous one may have erased the property or
            // had the whole record replaced. The entry is copied below for the same reason: its
            // own deletion must not pull it away from under restoreSlot().
            nlohmann::json& r = record();
            if (!r.contains(key)) break;
            auto it = r[key].find(std::to_string(slot));
            if (it == r[key].end()) continue;
            nlohmann::json entry = *it;
            try {
                restoreSlot(key, slot, entry);
            } catch (const std::exception& e) {
                fw::Logger::log("Restoring \"%s\" failed: %s", {key, e.what()});
                // Gives up the remaining slots of this property only; the outer loop goes on with
                // the next name.
                break;
            }
        }
    }
}

std::vector<int> PlayerioDataBackUp::replayOrder(const std::string& property) const {
    std::vector<int> order = slots(property);
    if (property != "coins") return order;
    // Coin changes go out in the order they were made: by their stamps,
    // whichever slots they took.
    auto stampOf = [this](int slot) -> double {
        auto v = slotValue("coins", slot);
        // A change without a usable stamp counts as 0 and so sorts to the front.
        if (!v || !v->is_object() || !v->contains("stamp") || !(*v)["stamp"].is_number()) return 0;
        return (*v)["stamp"].get<double>();
    };
    // If slot 0 was freed and reused, it may hold stamp 900 while slot 1 holds 500; the order is
    // then 1, 0. Equal stamps keep their slot order because the sort is stable.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return stampOf(a) < stampOf(b); });
    return order;
}

void PlayerioDataBackUp::endReplay() {
    for (rt::TimerId id : m_timeouts) m_loop.cancelTimer(id);
    m_timeouts.clear();
    // Timers and dispatchRestored() both lead here; the flag lets only the first call of a replay
    // hide the loading display and apply the one-time rule.
    if (!m_replaying) return;
    m_replaying = false;
    if (m_hooks.hideLoading) m_hooks.hideLoading();
    // In the one-time mode the journal is wiped with whatever it still holds, restored or not.
    if (m_settings.oneTimeOnly) cleanBackUp(true);
}

void PlayerioDataBackUp::refreshLater(const std::string& kind) {
    if (m_hooks.refresh) m_hooks.refresh(kind);
}

// The slot goes only after the save has succeeded; deleting it first would lose the change if the
// client ended in between. The guard ties the success callback to this object's life. afterSave
// and the refresh run last, when the slot is already gone.
void PlayerioDataBackUp::saveThenDelete(const std::string& property, int slot, const std::string& refreshKind,
                                        std::function<void()> afterSave) {
    m_save.save(m_life.guard([this, property, slot, refreshKind, afterSave] {
                    deleteSavedData(property, slot);
                    if (afterSave) afterSave();
                    if (!refreshKind.empty()) refreshLater(refreshKind);
                }),
                [property](const std::optional<SaveResult>&) {
                    // The slot stays; the save keeps trying and a later success deletes it.
                    fw::Logger::log("The restore of \"%s\" is not saved yet", {property});
                });
}

void PlayerioDataBackUp::restoreSlot(const std::string& property, int slot, const nlohmann::json& entry) {
    // The amount of this slot is already in the save and waits for confirmation, so another replay
    // in the same run must not add it again.
    if (m_restoring.count({property, slot})) return;
    const std::string id = entry.value("id", "");
    const nlohmann::json value = entry.value("value", nlohmann::json());
    if (m_journalledHere.count(id)) {
        // Journalled in this run and still on its way to the service: its
        // manager's save deletes it; deleting it here could lose it, or let
        // that deletion hit a reused slot.
        return;
    }
    // Coins are excepted because their replay goes through resendCoins and not through the save,
    // so an id found in the save does not settle them.
    if (property != "coins" && alreadyApplied(id)) {
        // The record already carries this change: the client ended after the
        // save reached the service and before the slot was deleted.
        deleteSavedData(property, slot);
        return;
    }
    auto number = [&](const nlohmann::json& v) -> std::int64_t {
        if (!v.is_number()) throw std::runtime_error("the journalled value is not a number");
        return fw::NumberUtil::toWholeCount(v.get<double>());
    };
    m_restoring.insert({property, slot});
    if (property == "xp" || property == "bingos") {
        std::int64_t add = number(value);
        nlohmann::json& stored = m_save.getAttribute(property, kStoredCounterBias);
        // The stored form carries a bias, so the amount is added to the decoded count and the sum
        // is encoded again.
        stored = storedCounter(counterValue(stored) + add);
        // Noted before the save starts, so that one save carries both the new amount and the id.
        applied(id);
        std::function<void()> after;
        if (property == "bingos" && m_hooks.bingosRestored) after = [hook = m_hooks.bingosRestored, add] { hook(add); };
        saveThenDelete(property, slot, property == "xp" ? "XP" : "", std::move(after));
    } else if (property == "tickets") {
        std::int64_t add = number(value);
        nlohmann::json& obj = m_save.getAttribute("tickets", nlohmann::json::object());
        nlohmann::json& t = Save::getAttributeFromObject(obj, "tickets", kStoredCounterBias);
        // The bias is a fixed addend, so the amount can be added to the stored number directly:
        // bias + 10 and a journalled 5 give bias + 15. A missing count starts at the bias itself,
        // which means 0.
        t = number(t) + add;
        applied(id);
        saveThenDelete(property, slot, "Tickets");
    } else if (property == "spins") {
        std::int64_t add = number(value);
        nlohmann::json& obj = m_save.getAttribute("spins", nlohmann::json::object());
        if (!obj.is_object()) obj = nlohmann::json::object();
        nlohmann::json& count = Save::getAttributeFromObject(obj, "spins", 0);
        // This count is stored without a bias, and anything that is not a number is taken as 0.
        count = (count.is_number() ? number(count) : 0) + add;
        applied(id);
        saveThenDelete(property, slot, "Spins");
    } else if (property == "bingoMedals") {
        // Medals are restored like tickets, though the journal's first form
        // had no restore for them: a medal change that never reached the
        // service is the player's all the same, and left in the journal it
        // would only wait for a wipe.
        std::int64_t add = number(value);
        nlohmann::json& obj = m_save.getAttribute("bingoMedals", nlohmann::json::object());
        nlohmann::json& count = Save::getAttributeFromObject(obj, "bingoMedals", 0);
        count = (count.is_number() ? number(count) : 0) + add;
        applied(id);
        saveThenDelete(property, slot, "BingoMedals");
    } else if (property == "powerUps" || property == "collections") {
        if (!value.is_object() || !value.contains("key") || !value["key"].is_string())
            throw std::runtime_error("the journalled item has no key");
        std::string key = value["key"].get<std::string>();
        // There is no item to credit under this key, so the slot is deleted without a save. The
        // mark set above is taken off first.
        if (key == "null") {
            m_restoring.erase({property, slot});
            deleteSavedData(property, slot);
            if (property == "powerUps") refreshLater("PowerUps");
            return;
        }
        // A power-up's amount sits under its own key: {"key": "a", "a": 2} adds 2, and an entry
        // without that field adds 0. A collection item adds 1, whatever quantity the entry
        // carries.
        std::int64_t add = property == "powerUps" ? number(value.value(key, nlohmann::json(0))) : 1;
        nlohmann::json& obj = m_save.getAttribute(property, nlohmann::json::object());
        nlohmann::json& count = Save::getAttributeFromObject(obj, key, 0);
        count = (count.is_number() ? number(count) : 0) + add;
        applied(id);
        saveThenDelete(property, slot, property == "powerUps" ? "PowerUps" : "");
    } else if (property == "coins") {
        // Receives the outcome of the resend. Success deletes the slot and refreshes the money
        // display; no save of the record is started here, unlike in the other branches.
        auto done = m_life.guard([this, slot](bool ok) {
            if (!ok) {
                // The slot stays for the next replay.
                m_restoring.erase({"coins", slot});
                fw::Logger::log("Restoring journalled coins failed");
                return;
            }
            deleteSavedData("coins", slot);
            refreshLater("Money");
        });
        if (!value.is_object() || !value.contains("stamp")) {
            // Without its stamp the change cannot be told apart from one the
            // vault already holds; it is kept, not credited a second time.
            m_restoring.erase({"coins", slot});
            fw::Logger::log("A journalled coin change without a stamp is kept and not replayed");
        } else if (m_hooks.resendCoins) {
            const nlohmann::json reason = value.value("reason", nlohmann::json("restoring back up"));
            m_hooks.resendCoins(number(value.value("coins", nlohmann::json(0))),
                                reason.is_string() ? reason.get<std::string>() : "restoring back up",
                                number(value["stamp"]), done);
        } else {
            // With no hook to send the change, the mark is removed and the slot stays for a later
            // replay.
            m_restoring.erase({"coins", slot});
        }
    }
}

} // namespace svc
