#pragma once
// The transaction registry: a diagnostic log of the operations that change
// the player's goods and of save errors. Every entry is kept twice, in the
// local store user id + "_twdb" (key "db") and in the player object's
// "transWatch"; at start the two are compared and an entry one side lacks
// moves to "transWatchDiscrepancies". Each list keeps its last 100 entries.
//
// An entry's id is the MD5 of its begin date, the user id, a random nonce
// drawn per entry and the extra text, so two entries of one second never
// collide and no payment credential goes into it.
#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace rt {
class LocalStores;
}

namespace svc {

class Save;

class WrpTransWatchEntry {
public:
    WrpTransWatchEntry() = default;
    explicit WrpTransWatchEntry(const nlohmann::json& src);

    std::string hash, id, state, beginDate, endDate, extra, beginPlayerStatus, endPlayerStatus, foundAt;
    bool processed = false;
    nlohmann::json src;

    // Only the fields that are set: non-empty texts, and "processed" when true.
    nlohmann::json getObject() const;
    void copy(const WrpTransWatchEntry& other);
};

struct TransWatchContext {
    rt::LocalStores* stores = nullptr;
    std::string userId;
    Save* save = nullptr;
    // The player status text, for example 25T 1500C 340X.
    std::function<std::string()> playerStatus;
    // The local date and time to the second.
    std::function<std::string()> now;
};

class TransWatch {
public:
    static constexpr bool TRANSACTION_REGISTRY_ENABLED = true;
    static constexpr std::size_t REGISTRY_MAX_ENTRIES = 100;

    // Reconciles the two copies and switches the registry on for the run
    // (it stays off when that fails).
    static void init(TransWatchContext context);
    // Switches the registry off and forgets its context.
    static void reset();
    static bool enabled();

    static std::optional<std::string> begin(const std::string& name, const std::string& extra = "");
    static void end(const std::optional<std::string>& id, const std::string& result, const std::string& addition = "");
    static void saveError(const std::string& message);
    static void saveWarning(const std::string& message);
    static void saveInfo(const std::string& message);

    // The checks of the resource hooks are switched off: they accept their
    // arguments and do nothing.
    static void beginTicketsTransaction(double) {}
    static void endTicketsTransaction(double, bool = false) {}
    static void beginCoinsTransaction(double) {}
    static void endCoinsTransaction(bool = false) {}
    static void beginSmileyTransaction(const std::string&, int) {}
    static void endSmileyTransaction(const std::string&, bool = false) {}
    static void beginPowerUpTransaction(const std::string&, int) {}
    static void endPowerUpTransaction(const std::string&, bool = false) {}
    static void beginCollectionTransaction(const std::string&, int) {}
    static void endCollectionTransaction(const std::string&, bool = false) {}

    // The three lists, for the developer screen and the tests.
    static nlohmann::json localList();
    static nlohmann::json remoteList();
    static nlohmann::json discrepancies();

    static std::string localDate();
};

} // namespace svc
