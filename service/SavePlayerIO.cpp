/*
 * Writes the player's properties to the game service and reads them back, one write at a time.
 * save() only numbers and queues a request and restarts a one second timer; forceSave() opens a
 * cycle, write() holds back while another write is out, and send() ships the whole properties. The
 * outcome returns to writeSucceeded(), which answers the requests that write carried, or to
 * writeFailed(), which retries or merges with a newer record. load() has to bring a record before
 * a cycle can write. Coins and items bypass this path and go through the vault.
 */
#include "service/SavePlayerIO.h"

#include <algorithm>

#include "framework/dev/Logger.h"
#include "service/SaveValues.h"

namespace svc {

namespace {
// Shared by all saves of the process. While it is set, save() refuses and load() reads the named
// player's record.
std::optional<std::string> s_forceFBID;

constexpr const char* kTable = "PlayerObjects";

SaveResult result(const char* code) { return SaveResult{code, std::nullopt}; }
} // namespace

void SavePlayerIO::setForceFBID(std::optional<std::string> id) { s_forceFBID = std::move(id); }
const std::optional<std::string>& SavePlayerIO::forceFBID() { return s_forceFBID; }

const std::vector<std::string>& SavePlayerIO::serverOwnedAttributes() {
    static const std::vector<std::string> names{"tester", "cheating"};
    return names;
}

SavePlayerIO::SavePlayerIO(rt::Loop& loop, SaveContext context, SaveParams params, gs::ClientPtr client)
    : Save(std::move(context), std::move(params)), m_loop(loop) {
    m_queue.emplace();
    if (client) setClient(std::move(client));
}

SavePlayerIO::~SavePlayerIO() {
    cancel(m_delayedSave);
    cancel(m_repeatTimer);
    cancel(m_retry);
}

// An id of 0 means no timer, so cancelling twice is harmless and repeatArmed() can test the id.
void SavePlayerIO::cancel(rt::TimerId& id) {
    if (id) m_loop.cancelTimer(id);
    id = 0;
}

void SavePlayerIO::setClient(gs::ClientPtr client) {
    m_client = std::move(client);
    if (!m_client) return;
    auto done = m_life.guard([this] {
        if (m_loginCallBack) m_loginCallBack();
    });
    // Success and failure of the refresh both end in the login callback: a vault that can't be
    // read is logged but doesn't hold up the login.
    m_client->vault().refresh(m_life, done, [done](const gs::Error& e) mutable {
        fw::Logger::log("The vault refresh failed: %s", {e.message});
        done();
    });
}

SavePlayerIO::Holding SavePlayerIO::moveTo(gs::ClientPtr client) {
    Holding held{m_client, m_playerObject};
    cancel(m_delayedSave);
    cancel(m_repeatTimer);
    cancel(m_retry);
    m_saveWasCalled = false;
    m_writeAgain = false;
    if (m_queue) {
        // The queue is swapped for a fresh one before the callbacks run, so a callback that calls
        // save() doesn't alter the vector being walked. Requests are answered newest first.
        auto queue = std::move(*m_queue);
        m_queue.emplace();
        for (auto it = queue.rbegin(); it != queue.rend(); ++it)
            if (it->error) it->error(result(SaveResult::Error_NotConnected));
    }
    // Without a record write() returns at once, which keeps these properties from reaching the
    // next player's record before load() has replaced them.
    m_playerObject.reset();
    setClient(std::move(client));
    return held;
}

// Restores connection and record but leaves the properties alone, so they must still belong to the
// returned record. setClient() refreshes the vault and calls the login callback once more.
void SavePlayerIO::takeBack(Holding held) {
    cancel(m_delayedSave);
    cancel(m_repeatTimer);
    cancel(m_retry);
    m_saveWasCalled = false;
    m_playerObject = std::move(held.record);
    setClient(std::move(held.client));
}

void SavePlayerIO::save(SaveCallback success, ErrorCallback error) {
    if (s_forceFBID) {
        // Another player's record is only viewed: refuse rather than stay silent.
        if (error) error(result(SaveResult::Error_Failed));
        return;
    }
    if (!m_client) {
        if (error) error(result(SaveResult::Error_NotConnected));
        return;
    }
    m_saveWasCalled = true;
    // Requests without callbacks are not queued but still take a number, so the save counts as
    // unsaved until a write carrying that number succeeds.
    ++m_requestSeq;
    if (!m_queue) m_queue.emplace();
    if (success || error) m_queue->push_back({m_requestSeq, std::move(success), std::move(error)});
    // Each request restarts the wait: calls at 0, 400 and 900 ms give one write at 1900 ms. A
    // running repeat timer is left alone, so a steady stream of requests can't hold off its cycle.
    cancel(m_delayedSave);
    m_delayedSave = m_loop.setTimeout(TIME_NEXT_SAVE_MS, m_life.guard([this] {
        m_delayedSave = 0;
        forceSave();
    }));
}

// Starts a write cycle, from the delay timer, the repeat timer or a direct call. With nothing
// unsaved it only stops the repetition; otherwise the next repeat is due 10 s from now and the
// counts of failures and reloads start afresh.
void SavePlayerIO::forceSave() {
    if (!m_client) {
        if (m_queue) {
            auto queue = std::move(*m_queue);
            m_queue.reset();
            for (auto it = queue.rbegin(); it != queue.rend(); ++it)
                if (it->error) it->error(result(SaveResult::Error_NotConnected));
        }
        return;
    }
    cancel(m_delayedSave);
    if (!m_saveWasCalled) {
        cancel(m_repeatTimer);
        return;
    }
    cancel(m_repeatTimer);
    m_repeatTimer = m_loop.setInterval(REPEAT_MS, m_life.guard([this] { forceSave(); }));
    m_countTryError = 0;
    m_conflictReloads = 0;
    write();
}

// Takes the server-owned attributes from the record as last stored, not from the properties: a
// "tester" set locally is replaced by the stored one, or dropped if the record has none. Needs a
// loaded record.
gs::DbObject SavePlayerIO::outgoingData() const {
    gs::DbObject data = toDbObject(commonProperties());
    const gs::Value* stored = m_playerObject->stored().find("data");
    const gs::DbObject* before = stored ? stored->object() : nullptr;
    for (const std::string& name : serverOwnedAttributes()) {
        const gs::Value* kept = before ? before->find(name) : nullptr;
        if (kept) data.set(name, *kept);
        else data.remove(name);
    }
    return data;
}

void SavePlayerIO::write() {
    if (!m_playerObject || !commonProperties().is_object()) return;
    if (m_inFlight) {
        m_writeAgain = true;
        return;
    }
    send();
}

void SavePlayerIO::afterOutcome() {
    m_inFlight = false;
    // Another write goes out only if one was asked for meanwhile and the finished one didn't
    // already cover every request.
    if (m_writeAgain && m_saveWasCalled) {
        m_writeAgain = false;
        send();
    }
    m_writeAgain = false;
}

void SavePlayerIO::send() {
    m_inFlight = true;
    m_playerObject->props().set("data", gs::Value(outgoingData()));
    // Fixed at sending time. If request 6 arrives while a write carrying 5 is out, its success
    // confirms only 5, and the save stays unsaved until a later write.
    std::uint64_t carried = m_requestSeq;
    ++m_writes;
    m_client->objectDatabase().saveChanges(
        m_life, m_playerObject, true, false, m_life.guard([this, carried] { writeSucceeded(carried); }),
        m_life.guard([this](const gs::Error& e) { writeFailed(e); }));
}

void SavePlayerIO::writeSucceeded(std::uint64_t carried) {
    cancel(m_retry);
    m_confirmedSeq = std::max(m_confirmedSeq, carried);
    bool everything = m_confirmedSeq >= m_requestSeq;
    if (everything) {
        m_saveWasCalled = false;
        cancel(m_repeatTimer);
    }
    // Confirmed requests move to a local list before any callback runs, so a callback may call
    // save() and change m_queue freely. The later ones stay queued in their order.
    std::vector<Request> answered;
    if (m_queue) {
        auto& queue = *m_queue;
        auto split = std::stable_partition(queue.begin(), queue.end(),
                                           [this](const Request& r) { return r.seq > m_confirmedSeq; });
        answered.assign(std::make_move_iterator(split), std::make_move_iterator(queue.end()));
        queue.erase(split, queue.end());
        if (queue.empty()) m_queue.reset();
    }
    for (auto it = answered.rbegin(); it != answered.rend(); ++it)
        if (it->success) it->success();
    // Comes after the callbacks: m_inFlight is still set while they run, so a forceSave() made in
    // one only marks m_writeAgain, and the write goes out here.
    afterOutcome();
}

void SavePlayerIO::writeFailed(const gs::Error& error) {
    cancel(m_retry);
    // m_inFlight stays set during the reload, so no other write can start in between. After three
    // reloads in a cycle, a further stale refusal is handled as an ordinary failure.
    if (error.code == gs::ErrorCode::StaleVersion && m_conflictReloads < MAX_CONFLICT_RELOADS) {
        ++m_conflictReloads;
        resolveConflict();
        return;
    }
    m_inFlight = false;
    fw::Logger::log("Saving the player record failed: %s", {error.message});
    ++m_countTryError;
    if (m_writeAgain) {
        // A new cycle began while this write was out: it writes now.
        m_writeAgain = false;
        send();
        return;
    }
    // Failures 1 to 9 of a cycle each schedule another try a second later; the tenth tells the
    // callers.
    if (m_countTryError < TOTAL_TRY_SAVE) {
        m_retry = m_loop.setTimeout(RETRY_MS, m_life.guard([this] {
            m_retry = 0;
            write();
        }));
        return;
    }
    if (!m_queue) return;
    // Callbacks are copied and the requests stay queued, so a later cycle can still report success
    // to the same caller, or failure again. The empty result means that no code is given.
    std::vector<ErrorCallback> errors;
    for (auto it = m_queue->rbegin(); it != m_queue->rend(); ++it)
        if (it->error) errors.push_back(it->error);
    for (auto& e : errors) e(std::nullopt);
}

// The record changed elsewhere since it was read: read it again, keep what
// this client changed since then and take everything else from the fresh copy
// (a second refusal in a row takes the service's own counts too).
void SavePlayerIO::resolveConflict() {
    const std::string key = m_playerObject->key();
    auto failed = m_life.guard([this](const gs::Error& e) {
        gs::Error counted = e;
        // A stale error from the reload itself is recoded, or writeFailed() would take it for a
        // refused write and start another reload.
        if (counted.code == gs::ErrorCode::StaleVersion) counted.code = gs::ErrorCode::GeneralError;
        writeFailed(counted);
    });
    m_client->objectDatabase().load(m_life, kTable, key, [this, failed](gs::ObjectPtr fresh) mutable {
        if (!fresh) {
            failed(gs::Error{gs::ErrorCode::ObjectNotFound, "The player record is gone"});
            return;
        }
        // Three-way merge: base is what this client last read, theirs the fresh record, ours the
        // live properties. Base must be read before m_playerObject is replaced below.
        const gs::Value* storedData = m_playerObject->stored().find("data");
        nlohmann::json base = storedData && storedData->object() ? toJson(*storedData->object()) : nlohmann::json::object();
        const gs::Value* freshValue = fresh->props().find("data");
        nlohmann::json theirs = freshValue && freshValue->object() ? toJson(*freshValue->object()) : nlohmann::json::object();
        nlohmann::json& ours = commonProperties();
        // Refused again right after a reload: the service did not account
        // for a rise of a count it owns, so its counts replace this client's.
        const bool serviceCountsWin = m_conflictReloads > 1;
        // Attributes found only in ours are not listed and so stay as they are. Service counts are
        // added by name because one held only here must be erased when the service wins.
        // Duplicates do no harm.
        std::vector<std::string> names;
        for (const auto& [k, v] : theirs.items()) names.push_back(k);
        for (const auto& [k, v] : base.items()) names.push_back(k);
        if (serviceCountsWin) names.insert(names.end(), std::begin(kServiceCounts), std::end(kServiceCounts));
        for (const std::string& k : names) {
            // Absent compares as null, so removing an attribute here counts as a change. With xp
            // at 5 in base, 8 here and 6 in theirs, the first reload keeps 8; if that is refused
            // too, the second takes 6.
            bool changedHere = (ours.contains(k) ? ours[k] : nlohmann::json()) != (base.contains(k) ? base[k] : nlohmann::json());
            const bool owned = std::find(std::begin(kServiceCounts), std::end(kServiceCounts), k) != std::end(kServiceCounts);
            if (changedHere && !(serviceCountsWin && owned)) continue;
            if (theirs.contains(k)) ours[k] = theirs[k];
            else ours.erase(k);
        }
        m_playerObject = std::move(fresh);
        // Calls send() directly, since write() would see m_inFlight and only postpone.
        send();
    }, failed);
}

void SavePlayerIO::load(std::function<void(const SaveResult&)> callback) {
    if (!m_client) {
        if (callback) callback(result(SaveResult::Error_NotConnected));
        return;
    }
    m_loadCallBack = std::move(callback);
    auto failed = m_life.guard([this](const gs::Error& e) {
        fw::Logger::log("Loading the player record failed: %s", {e.message});
        if (m_loadCallBack) m_loadCallBack(result(SaveResult::Error_Failed));
    });
    if (s_forceFBID) {
        m_client->objectDatabase().load(m_life, kTable, "fb" + *s_forceFBID, [this](gs::ObjectPtr record) {
            if (record) loaded(record);
        }, failed);
        return;
    }
    m_client->objectDatabase().loadMyPlayerObject(m_life, [this](gs::ObjectPtr record) {
        if (record) loaded(record);
        else if (m_loadCallBack) m_loadCallBack(result(SaveResult::Error_Failed));
    }, failed);
}

void SavePlayerIO::loaded(const gs::ObjectPtr& record) {
    m_playerObject = record;
    m_playerObject->props().remove("null");
    // A record without "data" yields empty properties. They are replaced before the callback runs,
    // so it sees the new data, and references into the old ones are no longer valid.
    nlohmann::json data = nlohmann::json::object();
    if (gs::Value* v = m_playerObject->props().find("data"); v && v->object()) {
        v->object()->remove("null");
        data = toJson(*v->object());
    }
    setCommonProperties(std::move(data));
    if (m_loadCallBack) m_loadCallBack(SaveResult{SaveResult::Error_Success, commonProperties()});
}

std::int64_t SavePlayerIO::money() { return m_client ? m_client->vault().coins() : 0; }

void SavePlayerIO::setMoney(std::int64_t value) {
    if (!m_client) return;
    // With 500 coins in the vault, setting 450 debits 50, while setting 600 only logs the 100 not
    // credited.
    std::int64_t b = m_client->vault().coins();
    // Only the session room's stamped coin change (or a verified purchase)
    // credits the vault: a raised balance set here is refused, not sent.
    if (b < value)
        fw::Logger::log("Coins are credited through the coins' stamped change: %s coins not credited by setting the "
                        "balance",
                        {std::to_string(value - b)});
    else if (b > value) m_client->vault().debit(m_life, b - value, "", {}, {});
}

nlohmann::json SavePlayerIO::items() {
    nlohmann::json out = nlohmann::json::object();
    if (!m_client) return out;
    for (const gs::VaultItem& item : m_client->vault().items()) {
        nlohmann::json& slot = out[item.itemKey];
        // The vault lists each owned piece separately; a new slot is null and starts at 1, so two
        // pieces of one key give 2.
        slot = slot.is_number() ? slot.get<int>() + 1 : 1;
    }
    return out;
}

} // namespace svc
