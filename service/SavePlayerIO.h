#pragma once
// The service-backed save: loads the player's record of "PlayerObjects",
// writes the properties back as its "data", and takes the coin balance and
// the owned items from the virtual-goods vault.
//
// Bursts cost one write: a request is written 1 s after the latest request;
// while changes stay unsaved a new cycle starts every 10 s; inside a cycle a
// failed write is tried again every 1 s, ten times, before the queued error
// callbacks are told (the requests stay queued for the next cycle). A write
// refused because the record changed elsewhere reloads it, keeps every
// attribute this client changed, takes the others' changes and writes again.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "runtime/core/Lifetime.h"
#include "runtime/core/Loop.h"
#include "service/Save.h"
#include "standins/gameservice/client/GameClient.h"

namespace svc {

class SavePlayerIO : public Save {
public:
    static constexpr double TIME_NEXT_SAVE_MS = 1000;
    static constexpr double REPEAT_MS = 10000;
    static constexpr int TOTAL_TRY_SAVE = 10;
    static constexpr double RETRY_MS = 1000;
    // Reloads after a refused write, per cycle, before it counts as a failure.
    static constexpr int MAX_CONFLICT_RELOADS = 3;
    // The counts of the record the game service keeps a ledger of: a rise it
    // did not account for is refused as a conflict, and a second refusal in
    // a row takes the service's counts.
    static constexpr const char* kServiceCounts[] = {"powerUps", "bingos", "bingoMedals", "xp", "tickets", "spins"};

    SavePlayerIO(rt::Loop& loop, SaveContext context, SaveParams params, gs::ClientPtr client = nullptr);
    ~SavePlayerIO() override;

    const gs::ClientPtr& client() const { return m_client; }
    // A present handle refreshes the vault, then calls the login callback.
    void setClient(gs::ClientPtr client);

    // The connection and the record this save writes to.
    struct Holding {
        gs::ClientPtr client;
        gs::ObjectPtr record;
    };
    // Moves the save to another player's connection (a device guest who
    // became the social-network player), once everything is written: what
    // is still queued is dropped, and nothing is written until load() has
    // brought that player's own record, so one player's data never reach
    // the other's record. Returns what it held, for takeBack.
    Holding moveTo(gs::ClientPtr client);
    // Back to what moveTo returned, with the data as they are (only while no
    // load through the new connection has succeeded).
    void takeBack(Holding held);

    bool isLoggedIn() const override { return m_client != nullptr; }
    using Save::save;
    void save(SaveCallback success, ErrorCallback error) override;
    void forceSave();
    void load(std::function<void(const SaveResult&)> callback) override;

    std::int64_t money() override;
    void setMoney(std::int64_t value) override;
    nlohmann::json items() override;

    // Developer view of another player's record: loads "fb" + id; saves are
    // refused with "Error_Failed".
    static void setForceFBID(std::optional<std::string> id);
    static const std::optional<std::string>& forceFBID();

    const gs::ObjectPtr& playerObject() const { return m_playerObject; }
    bool unsaved() const { return m_saveWasCalled; }
    int tryCount() const { return m_countTryError; }
    int writesSent() const { return m_writes; }
    bool repeatArmed() const { return m_repeatTimer != 0; }

    // The attributes only the service writes; a write carries them as the
    // record holds them.
    static const std::vector<std::string>& serverOwnedAttributes();

private:
    struct Request {
        std::uint64_t seq;
        SaveCallback success;
        ErrorCallback error;
    };
    void write();
    void send();
    void afterOutcome();
    void writeSucceeded(std::uint64_t carried);
    void writeFailed(const gs::Error& error);
    void resolveConflict();
    void loaded(const gs::ObjectPtr& record);
    void cancel(rt::TimerId& id);
    gs::DbObject outgoingData() const;

    rt::Loop& m_loop;
    gs::ClientPtr m_client;
    gs::ObjectPtr m_playerObject;
    bool m_saveWasCalled = false;
    rt::TimerId m_delayedSave = 0;
    rt::TimerId m_repeatTimer = 0;
    rt::TimerId m_retry = 0;
    int m_countTryError = 0;
    int m_conflictReloads = 0;
    int m_writes = 0;
    // One write of the record at a time: with the optimistic lock a second
    // write sent before the first returns would be refused as stale.
    bool m_inFlight = false;
    bool m_writeAgain = false;
    std::optional<std::vector<Request>> m_queue;
    // Every request gets the next number; a write carries the requests up to
    // the number current when it was sent.
    std::uint64_t m_requestSeq = 0;
    std::uint64_t m_confirmedSeq = 0;
    rt::Lifetime m_life;
};

} // namespace svc
