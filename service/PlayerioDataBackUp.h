#pragma once
// The backup journal: every increment of a currency or inventory that the
// player record has not yet confirmed, kept in the local store
// "PlayerioBackUp" under the player's own key (one player's increments are
// never replayed into another's record). A manager journals the increment,
// changes the attribute and asks for a save; the save's success deletes the
// slot. Slots that survive are applied again at the next start behind a
// loading overlay with a time-out.
//
// Each slot carries an entry id, which journalling also writes into the
// save's "backupApplied" list, so the change and its id reach the record in
// the same write. A replayed slot whose id the loaded record already holds
// was saved before the client ended: it is deleted, not applied again.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "runtime/core/Lifetime.h"
#include "runtime/core/Loop.h"
#include "runtime/data/XmlNode.h"

namespace rt {
class LocalStore;
}

namespace svc {

class Save;

struct BackupSettings {
    bool enabled = false;
    double loadingTimeoutS = 0;
    bool cleanBackUp = false;
    bool oneTimeOnly = false;
    bool testCaseEnabled = false;
    rt::XmlNode testCase;

    // The bootstrap's "backupData" node; an absent node leaves the journal off.
    static BackupSettings read(const rt::XmlNode& node);
};

// What the replay needs of the rest of the client.
struct BackupHooks {
    std::function<void(const std::string& text)> showLoading;
    std::function<void()> hideLoading;
    // Sends a journalled coin change again with its reason and original
    // stamp (the session room applies a stamp once); done(true) when the
    // room echoes it. The vault is never credited directly: without this
    // hook coin entries wait for a later start.
    std::function<void(std::int64_t amount, const std::string& reason, std::int64_t stampMs,
                       std::function<void(bool)> done)>
        resendCoins;
    // The display refresh of one kind ("XP", "Money", "Tickets", "PowerUps", "Spins").
    std::function<void(const std::string& kind)> refresh;
    // Replayed bingos have reached the record: they count in the week that
    // is current now.
    std::function<void(std::int64_t bingos)> bingosRestored;
    // Wall-clock milliseconds (the collection-complete timestamps).
    std::function<std::int64_t()> nowMs;
};

class PlayerioDataBackUp {
public:
    static constexpr const char* STORE = "PlayerioBackUp";
    static constexpr const char* APPLIED = "backupApplied";
    static constexpr std::size_t MAX_APPLIED_IDS = 500;

    // The journal of the player `playerKey` in `store`; the one instance
    // while it exists.
    PlayerioDataBackUp(rt::Loop& loop, rt::LocalStore& store, std::string playerKey, Save& save,
                       BackupSettings settings, BackupHooks hooks = {});
    ~PlayerioDataBackUp();
    PlayerioDataBackUp(const PlayerioDataBackUp&) = delete;
    PlayerioDataBackUp& operator=(const PlayerioDataBackUp&) = delete;

    static PlayerioDataBackUp* instance();

    // From now on the journal of `playerKey` (a guest who went on as the
    // social-network player in the same run): that player's entries are the
    // ones counted, kept and replayed. The former player's entries that
    // their managers have not confirmed yet, and its restores still waiting
    // for their saves, stay under its key, and their deletions reach them
    // there.
    void switchPlayer(std::string playerKey);

    // The slot number, or -1 when the journal is off.
    int backupData(const std::string& property, const nlohmann::json& value);
    void deleteSavedData(const std::string& property, int slot);
    bool mustSynchronize() const { return length() > 0; }
    void cleanBackUp(bool force = false);
    void recoverBackUps();
    void generateTestCases();
    void generateTestCase(const rt::XmlNode& element);
    static void backupOnCollectionComplete(const std::string& roomId, double starting = -1, double ending = -1);

    // "backup_restored": a deletion left the journal empty.
    std::uint64_t onRestored(std::function<void()> listener);
    void removeRestoredListener(std::uint64_t id);

    int length() const;
    // The property's slot numbers in use, ascending.
    std::vector<int> slots(const std::string& property) const;
    std::optional<nlohmann::json> slotValue(const std::string& property, int slot) const;
    bool replaying() const { return m_replaying; }
    // Properties of the stored journal that could not be read (kept as they are).
    const std::vector<std::string>& damaged() const { return m_damaged; }

    // Checks the shape of one player's stored journal: the names of the
    // properties that are not well-formed (an empty list when all are).
    static std::vector<std::string> check(const nlohmann::json& record);

private:
    // Stores one slot; a manager's entry is also marked as applied in the
    // save (its change goes out with the next write).
    int journal(const std::string& property, const nlohmann::json& value, bool byManager);
    using Restore = std::function<void(int slot, const nlohmann::json& value, const std::string& entryId)>;
    // Reads the current player's stored journal: a record that is not one is
    // kept aside, damaged properties are named, the length counted again.
    void open();
    nlohmann::json& record();
    const nlohmann::json* recordIfAny() const;
    void write();
    void recomputeLength();
    // Takes one slot out of a player's record (its property too when it was the last).
    static void eraseSlot(nlohmann::json& record, const std::string& property, int slot);
    void endReplay();
    void restoreSlot(const std::string& property, int slot, const nlohmann::json& entry);
    bool restoreKnown(const std::string& property) const;
    std::vector<int> replayOrder(const std::string& property) const;
    void applied(const std::string& entryId);
    bool alreadyApplied(const std::string& entryId) const;
    void saveThenDelete(const std::string& property, int slot, const std::string& refreshKind,
                        std::function<void()> afterSave = {});
    void refreshLater(const std::string& kind);
    void dispatchRestored();

    rt::Loop& m_loop;
    rt::LocalStore& m_store;
    std::string m_key;
    Save& m_save;
    BackupSettings m_settings;
    BackupHooks m_hooks;
    std::vector<std::string> m_damaged;
    // Slots whose restore has been started and not yet confirmed.
    std::set<std::pair<std::string, int>> m_restoring;
    // Entries journalled in this run: their managers' saves delete them.
    std::set<std::string> m_journalledHere;
    // Slots of the player before a switch still waiting for their managers.
    std::string m_formerKey;
    std::set<std::pair<std::string, int>> m_formerSlots;
    bool m_replaying = false;
    std::vector<rt::TimerId> m_timeouts;
    std::map<std::uint64_t, std::function<void()>> m_listeners;
    std::uint64_t m_nextListener = 1;
    rt::Lifetime m_life;
};

} // namespace svc
