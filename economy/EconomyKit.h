#pragma once
// The shared machinery of every stored counter's guarded save: the journal
// entries of unconfirmed increases, the save request that carries them, the
// saving indicator and one saving-error popup per kind at a time.
//
// Entries are not deleted one by one by their managers: a save that the
// service confirmed carried every entry journalled before it was requested,
// so its success drops all of those at once. An entry whose own request
// failed at once (no connection) is dropped by the next confirmed save
// instead, and is never replayed after a later save stored its change.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "economy/SavingFeedback.h"
#include "runtime/core/Lifetime.h"
#include "runtime/core/Loop.h"
#include "service/Save.h"

namespace svc {
class PlayerioDataBackUp;
}

namespace eco {

struct EconomyServices {
    rt::Loop* loop = nullptr;
    svc::Save* save = nullptr;
    // The backup journal; null journals nothing.
    svc::PlayerioDataBackUp* journal = nullptr;
    SavingIndicator* indicator = nullptr;
    SavingErrorPopups* popups = nullptr;
    // Whether the player record's connection is up: an offline popup's retry
    // waits for it. Absent counts as connected.
    std::function<bool()> connected;
};

class EconomyKit {
public:
    static constexpr double RETRY_WAIT_MS = 2000;

    explicit EconomyKit(EconomyServices services);
    ~EconomyKit();
    EconomyKit(const EconomyKit&) = delete;
    EconomyKit& operator=(const EconomyKit&) = delete;

    svc::Save& save() const { return *m_s.save; }
    rt::Loop& loop() const { return *m_s.loop; }
    const rt::Lifetime& lifetime() const { return m_life; }

    // Writes a journal entry; false when the journal is off or absent.
    bool journal(const std::string& property, const nlohmann::json& data);
    // An entry that its owner deletes itself (coins: confirmed by the echo
    // of their stamp, not by a save); -1 when nothing was written.
    int journalSlot(const std::string& property, const nlohmann::json& data);
    void deleteSlot(const std::string& property, int slot);
    // Entries written by journal() and not yet carried by a confirmed save.
    std::size_t outstandingEntries() const { return m_entries.size(); }

    // Requests a save of the player record; a confirmed save drops the
    // entries journalled before this request.
    void requestSave(std::function<void()> success, std::function<void()> error);

    void setFlag(int flag);
    void unsetFlag(int flag);

    // Opens the kind's saving-error popup unless one of that kind is open;
    // false when it was already open. Offline, the retry waits for the
    // connection. Dismissing it leaves the change written and journalled.
    bool openSavingError(const std::string& kind, const std::string& message, std::function<void()> retry);
    bool popupOpen(const std::string& kind) const;

private:
    struct Entry {
        std::uint64_t seq;
        std::string property;
        int slot;
    };
    void dropCarried(std::uint64_t upTo);
    void runWhenConnected(std::function<void()> fn);

    EconomyServices m_s;
    std::vector<Entry> m_entries;
    std::uint64_t m_nextSeq = 1;
    std::map<std::string, bool> m_popups;
    rt::Lifetime m_life;
};

} // namespace eco
