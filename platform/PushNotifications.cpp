/*
 * Keeps gift records by key and a queue of keys waiting to be collected, both in one process-wide
 * state. Info text fills the records, a notification queues the key of a record already known, and
 * a custom code gets a record of its own once the confirmer agrees. Collecting takes a key off the
 * queue but leaves its record, so the same gift id can be queued again later. The lobby hooks must
 * be set before the info text arrives if that arrival is to open the popup.
 */
#include "platform/PushNotifications.h"

#include <cctype>
#include <charconv>
#include <vector>

#include "platform/Platform.h"
#include "runtime/core/DebugOut.h"
#include "runtime/data/TextSplit.h"

namespace bingo {

namespace {

struct State {
    std::map<std::string, PushNotifications::GiftRecord> records;
    std::deque<std::string> queue;
    bool loaded = false;
    std::function<bool()> lobbyWaiting;
    std::function<void()> showGiftPopup;
    PushNotifications::CustomGiftConfirmer confirmer;
    std::function<std::string()> appVersion;
};

State& state() {
    static State s;
    return s;
}


// A leading whole number of a text; 0 when it begins with no digit (a sign
// is no digit: "t-5" must not take tickets away).
long long leadingNumber(const std::string& text) {
    // The cast matters because std::isdigit is undefined for negative char values, which bytes
    // outside ASCII can be.
    if (text.empty() || !std::isdigit(static_cast<unsigned char>(text[0]))) return 0;
    long long value = 0;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Digits too many for a long long count as 0, not as the largest value; trailing text is
    // simply left unread, so "12b" gives 12.
    if (ec == std::errc::result_out_of_range) return 0;
    return ec == std::errc() && ptr != text.data() ? value : 0;
}

// Opens the popup only with a gift queued and the lobby ready for it. Each hook is tested before
// its call, since calling an empty std::function throws.
void showIfLobbyWaits() {
    auto& s = state();
    if (!s.queue.empty() && s.lobbyWaiting && s.lobbyWaiting() && s.showGiftPopup) s.showGiftPopup();
}

} // namespace

// Compares as numbers, so an app of "1.10" passes a record that needs "1.9": 1 equals 1, then 10
// beats 9. The first differing position decides.
bool PushNotifications::versionAccepts(const std::string& minClientVersion, const std::string& appVersion) {
    const auto need = rt::splitText(minClientVersion, ".");
    const auto have = rt::splitText(appVersion, ".");
    const auto n = std::min(need.size(), have.size());
    for (std::size_t i = 0; i < n; ++i) {
        const auto a = leadingNumber(have[i]), b = leadingNumber(need[i]);
        if (a < b) return false;
        if (a > b) return true;
    }
    // Equal over the shared positions is enough: "1.2" passes for "1.2.5".
    return true;
}

// Records are parted by "|", fields by ",", and name from value by ":", as in
// "key:push_7,minClientVersion:1.2|...". New records join those already held, and one with a known
// key replaces it.
void PushNotifications::initPushNotificationsWithInfo(const std::string& text) {
    if (text.empty()) return;
    auto& s = state();
    const std::string app = s.appVersion ? s.appVersion() : Platform::getVersionNumber();
    for (const auto& recordText : rt::splitText(text, "|")) {
        GiftRecord record;
        std::optional<std::string> key;
        for (const auto& fieldText : rt::splitText(recordText, ",")) {
            const auto colon = fieldText.find(':');
            if (colon == std::string::npos) continue;
            const std::string name = fieldText.substr(0, colon);
            const auto end = fieldText.find(':', colon + 1);
            // The value stops at a second colon, so "a:b:c" gives "b".
            const std::string value = fieldText.substr(colon + 1, end == std::string::npos ? end : end - colon - 1);
            if (name == "key") key = value;
            else record[name] = value;
        }
        // Tested before the lookup below, because operator[] would insert an empty version.
        if (!key || !record.count("minClientVersion")) {
            rt::debugOut("push notifications: record without key or minClientVersion skipped");
            continue;
        }
        if (versionAccepts(record["minClientVersion"], app)) s.records[*key] = std::move(record);
    }
    // Set even when no record was accepted, since RemoteNotifications holds gift ids back until
    // this is true.
    s.loaded = true;
    showIfLobbyWaits();
}

// Finds only records whose own key is "push_" plus the id: "7" looks for "push_7". An unknown id
// is dropped, and an id added twice waits twice.
void PushNotifications::addNotification(const std::string& giftId) {
    auto& s = state();
    const std::string key = "push_" + giftId;
    auto it = s.records.find(key);
    if (it == s.records.end()) return;
    auto type = it->second.find("notificationType");
    // The digit test is needed because leadingNumber also answers 0, the gift type, for text that
    // is no number.
    if (type != it->second.end() && leadingNumber(type->second) == NOTIFICATION_TYPE_GIFT &&
        !type->second.empty() && std::isdigit(static_cast<unsigned char>(type->second[0])))
        s.queue.push_back(key);
}

// "t5" gives {0, 5} and "c250" gives {1, 250}; any other first letter also counts as type 1, and
// an empty code gives {1, 0}.
std::pair<int, long long> PushNotifications::parseCustomCode(const std::string& code) {
    const int type = !code.empty() && code[0] == 't' ? 0 : 1;
    return {type, code.empty() ? 0 : leadingNumber(code.substr(1))};
}

void PushNotifications::addNotificationCustom(const std::string& code) {
    auto& s = state();
    if (!s.confirmer) {
        rt::debugOut("push notifications: custom gift " + code + " refused: nothing can confirm it");
        return;
    }
    // The code is captured by value, as the answer may come after this call has returned.
    s.confirmer(code, [code](bool ok) {
        if (ok) queueCustom(code);
        else rt::debugOut("push notifications: custom gift " + code + " not confirmed by the game service");
    });
}

void PushNotifications::queueCustom(const std::string& code) {
    auto& s = state();
    const auto [type, amount] = parseCustomCode(code);
    const std::string key = "push_" + code;
    s.records[key] = {{"rewardType", std::to_string(type)},
                      {"rewardAmount", std::to_string(amount)},
                      {"notificationType", "0"},
                      {"minClientVersion", "1.0.0"}};
    s.queue.push_back(key);
    s.loaded = true;
}

bool PushNotifications::hasGiftNotifications() { return !state().queue.empty(); }

std::optional<PushNotifications::GiftRecord> PushNotifications::peekGiftNotification() {
    auto& s = state();
    // Keys whose record has gone are dropped on the way.
    while (!s.queue.empty()) {
        auto it = s.records.find(s.queue.front());
        if (it != s.records.end()) {
            // A copy, so "giftId" is added for the caller and not to the stored record.
            GiftRecord record = it->second;
            record["giftId"] = s.queue.front();
            return record;
        }
        s.queue.pop_front();
    }
    return std::nullopt;
}

std::optional<PushNotifications::GiftRecord> PushNotifications::getGiftNotification() {
    auto record = peekGiftNotification();
    // Peeking has already dropped keys without a record, so the front is the key of the record
    // just read.
    if (record) state().queue.pop_front();
    return record;
}

bool PushNotifications::isRecordsLoaded() { return state().loaded; }

void PushNotifications::setLobbyHooks(std::function<bool()> lobbyWaitingForGift, std::function<void()> showGiftPopup) {
    state().lobbyWaiting = std::move(lobbyWaitingForGift);
    state().showGiftPopup = std::move(showGiftPopup);
}

void PushNotifications::setCustomGiftConfirmer(CustomGiftConfirmer confirmer) {
    state().confirmer = std::move(confirmer);
}

void PushNotifications::setAppVersionSource(std::function<std::string()> source) {
    state().appVersion = std::move(source);
}

// Also clears the hooks, the confirmer and the version source, which must then be set again.
void PushNotifications::reset() { state() = State{}; }

} // namespace bingo
