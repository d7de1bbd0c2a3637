/*
 * Keeps a diagnostic registry of operations and messages in two lists, one in the user's local
 * store and one in the player's save. At start, init compares the lists by hash, moves one-sided
 * entries to a third list and only then switches the registry on. From there begin writes a
 * started entry to both lists and hands out its hash, and end looks that hash up in each list and
 * closes the entry. The context and the on switch are shared by the whole file, so begin, end and
 * the message calls have no effect until init has succeeded.
 */
#include "service/TransWatch.h"

#include <ctime>
#include <set>

#include "framework/dev/Logger.h"
#include "runtime/data/Crypto.h"
#include "runtime/store/LocalStores.h"
#include "service/Save.h"

namespace svc {

namespace {

// Holds the stores and save pointers without owning them, so both objects must outlive their use
// here, up to reset or the next init.
TransWatchContext s_ctx;
bool s_on = false;

std::string text(const nlohmann::json& o, const char* key) {
    auto it = o.find(key);
    return it != o.end() && it->is_string() ? it->get<std::string>() : "";
}

// Null means no stores or no user id. local() dereferences the result unchecked and relies on init
// or localList having tested it first.
rt::LocalStore* localStore() {
    if (!s_ctx.stores || s_ctx.userId.empty()) return nullptr;
    return &s_ctx.stores->store(s_ctx.userId + "_twdb");
}

nlohmann::json& listIn(nlohmann::json& holder, const std::string& key) {
    // A value of the wrong type is replaced by an empty one and its content dropped, so callers
    // get a live array whose changes land in the holder itself.
    if (!holder.is_object()) holder = nlohmann::json::object();
    if (!holder.contains(key) || !holder[key].is_array()) holder[key] = nlohmann::json::array();
    return holder[key];
}

nlohmann::json& local() { return listIn(localStore()->data(), "db"); }
nlohmann::json& remote(const char* name = "transWatch") {
    nlohmann::json& v = s_ctx.save->getAttribute(name, nlohmann::json::array());
    if (!v.is_array()) v = nlohmann::json::array();
    return v;
}

// New entries are appended, so the front is the oldest: a list of 103 loses its first three and
// keeps 100.
void limit(nlohmann::json& list) {
    while (list.size() > TransWatch::REGISTRY_MAX_ENTRIES) list.erase(list.begin());
}

std::string status() { return s_ctx.playerStatus ? s_ctx.playerStatus() : ""; }
std::string now() { return s_ctx.now ? s_ctx.now() : TransWatch::localDate(); }

std::string entryId(const std::string& date, const std::string& tail) {
    auto nonce = rt::secureRandomBytes(16);
    std::string n = nonce ? rt::toHex(*nonce) : std::to_string(std::clock());
    return rt::md5Hex(date + s_ctx.userId + n + tail);
}

nlohmann::json* findEntry(nlohmann::json& list, const std::string& hash) {
    for (auto& e : list)
        if (e.is_object() && text(e, "hash") == hash) return &e;
    return nullptr;
}

// Appends the entry, or replaces the one with its hash in place.
void store(nlohmann::json& list, const WrpTransWatchEntry& entry) {
    if (nlohmann::json* found = findEntry(list, entry.hash)) {
        WrpTransWatchEntry merged(*found);
        merged.copy(entry);
        *found = merged.getObject();
    } else {
        list.push_back(entry.getObject());
    }
}

// Each copy has its own try, so a failure of one still lets the other be written. An entry that
// reached only one list is what a later init can report as a discrepancy.
void storeBoth(const WrpTransWatchEntry& entry) {
    try {
        store(local(), entry);
    } catch (const std::exception& e) {
        fw::Logger::log("The local registry could not be written: %s", {e.what()});
    }
    try {
        store(remote(), entry);
        s_ctx.save->save();
    } catch (const std::exception& e) {
        fw::Logger::log("The stored registry could not be written: %s", {e.what()});
    }
}

void message(const char* state, const std::string& text) {
    if (!s_on) return;
    try {
        WrpTransWatchEntry e;
        e.state = state;
        e.id = text;
        e.beginDate = now();
        e.hash = entryId(e.beginDate, text);
        storeBoth(e);
    } catch (const std::exception&) {
        // A diagnostic message never disturbs its caller.
    }
}

} // namespace

WrpTransWatchEntry::WrpTransWatchEntry(const nlohmann::json& o) : src(o) {
    if (!o.is_object()) return;
    hash = text(o, "hash");
    id = text(o, "id");
    state = text(o, "state");
    beginDate = text(o, "beginDate");
    endDate = text(o, "endDate");
    extra = text(o, "extra");
    beginPlayerStatus = text(o, "beginPlayerStatus");
    endPlayerStatus = text(o, "endPlayerStatus");
    foundAt = text(o, "foundAt");
    auto mark = o.find("processed");
    processed = mark != o.end() && mark->is_boolean() && mark->get<bool>();
}

nlohmann::json WrpTransWatchEntry::getObject() const {
    nlohmann::json o = nlohmann::json::object();
    auto put = [&](const char* k, const std::string& v) {
        if (!v.empty()) o[k] = v;
    };
    put("hash", hash);
    put("id", id);
    put("state", state);
    put("beginDate", beginDate);
    put("endDate", endDate);
    put("extra", extra);
    put("beginPlayerStatus", beginPlayerStatus);
    put("endPlayerStatus", endPlayerStatus);
    put("foundAt", foundAt);
    if (processed) o["processed"] = true;
    return o;
}

void WrpTransWatchEntry::copy(const WrpTransWatchEntry& o) {
    hash = o.hash;
    id = o.id;
    state = o.state;
    beginDate = o.beginDate;
    endDate = o.endDate;
    extra = o.extra;
    beginPlayerStatus = o.beginPlayerStatus;
    endPlayerStatus = o.endPlayerStatus;
    foundAt = o.foundAt;
    processed = o.processed;
}

std::string TransWatch::localDate() {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &tm);
    return buf;
}

void TransWatch::reset() {
    s_on = false;
    s_ctx = {};
}

bool TransWatch::enabled() { return s_on; }

void TransWatch::init(TransWatchContext context) {
    // Stays off until the last step has succeeded, so a repeated init that fails does not leave
    // the earlier registry on.
    s_on = false;
    s_ctx = std::move(context);
    if (!TRANSACTION_REGISTRY_ENABLED || !s_ctx.save || !localStore()) return;
    try {
        nlohmann::json& loc = local();
        nlohmann::json& rem = remote();
        nlohmann::json& disc = remote("transWatchDiscrepancies");
        auto hashes = [](const nlohmann::json& list) {
            std::set<std::string> out;
            for (const auto& e : list) out.insert(text(e, "hash"));
            return out;
        };
        // Both hash sets are taken before either list changes. With A and B local and B and C
        // remote, both lists keep B, while A is moved with foundAt "local" and C with foundAt
        // "remote", each marked processed.
        std::set<std::string> localHashes = hashes(loc), remoteHashes = hashes(rem);
        nlohmann::json keptLocal = nlohmann::json::array(), keptRemote = nlohmann::json::array();
        std::vector<WrpTransWatchEntry> found;
        for (const auto& e : loc) {
            if (remoteHashes.count(text(e, "hash"))) keptLocal.push_back(e);
            else {
                WrpTransWatchEntry d(e);
                d.foundAt = "local";
                found.push_back(d);
            }
        }
        for (const auto& e : rem) {
            if (localHashes.count(text(e, "hash"))) keptRemote.push_back(e);
            else {
                WrpTransWatchEntry d(e);
                d.foundAt = "remote";
                found.push_back(d);
            }
        }
        for (WrpTransWatchEntry& d : found) {
            d.processed = true;
            disc.push_back(d.getObject());
        }
        // An entry still at "started", or closed with a state other than "successful" or "info",
        // is marked processed in the local list; the remote copy keeps the mark it had.
        for (auto& e : keptLocal) {
            WrpTransWatchEntry w(e);
            if (w.state != "successful" && w.state != "info") {
                w.processed = true;
                e = w.getObject();
            }
        }
        loc = std::move(keptLocal);
        rem = std::move(keptRemote);
        limit(loc);
        limit(rem);
        limit(disc);
        localStore()->flush();
        s_ctx.save->save();
        s_on = true;
    } catch (const std::exception& e) {
        fw::Logger::log("The transaction registry could not be reconciled: %s", {e.what()});
        s_on = false;
    }
}

// The returned hash is what end needs to find the entry. While the registry is off the result is
// nullopt, which end accepts and ignores, so callers need no check of their own.
std::optional<std::string> TransWatch::begin(const std::string& name, const std::string& extra) {
    if (!s_on) return std::nullopt;
    WrpTransWatchEntry e;
    e.beginDate = now();
    e.hash = entryId(e.beginDate, extra);
    e.id = name;
    e.beginPlayerStatus = status();
    e.extra = extra;
    e.state = "started";
    storeBoth(e);
    try {
        limit(local());
        limit(remote());
        limit(remote("transWatchDiscrepancies"));
    } catch (const std::exception&) {
    }
    return e.hash;
}

void TransWatch::end(const std::optional<std::string>& id, const std::string& result, const std::string& addition) {
    if (!s_on || !id) return;
    // Read once, so both copies carry the same end date.
    std::string date = now();
    auto close = [&](nlohmann::json& list, bool remoteList) {
        nlohmann::json* found = findEntry(list, *id);
        // An entry that limit has already dropped is not recreated; the other list is still tried.
        if (!found) return;
        WrpTransWatchEntry e(*found);
        e.state = result;
        e.endDate = date;
        // Joined without a separator: extra "a1" and addition "b2" give "a1b2", so a caller
        // wanting a gap puts it into the addition.
        e.extra += addition;
        e.endPlayerStatus = status();
        *found = e.getObject();
        if (remoteList) s_ctx.save->save();
    };
    try {
        close(local(), false);
    } catch (const std::exception&) {
    }
    try {
        close(remote(), true);
    } catch (const std::exception&) {
    }
}

void TransWatch::saveError(const std::string& m) { message("error", m); }
void TransWatch::saveWarning(const std::string& m) { message("warning", m); }
void TransWatch::saveInfo(const std::string& m) { message("info", m); }

// Returns a copy, so changing it leaves the registry alone. It also works while the registry is
// off, as long as the context names a store.
nlohmann::json TransWatch::localList() { return localStore() ? local() : nlohmann::json::array(); }
nlohmann::json TransWatch::remoteList() { return s_ctx.save ? remote() : nlohmann::json::array(); }
nlohmann::json TransWatch::discrepancies() {
    return s_ctx.save ? remote("transWatchDiscrepancies") : nlohmann::json::array();
}

} // namespace svc
