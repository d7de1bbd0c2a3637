/*
 * Takes the gift id out of a notification's payload and passes it to PushNotifications, or keeps
 * it in a pending list until the gift records have loaded. After each hand-over it opens the gift
 * popup if the lobby is current and a gift is queued. Nothing here watches for the records to
 * load, so pending ids move on only when checkNotificationsArray is called.
 */
#include "platform/RemoteNotifications.h"

#include <nlohmann/json.hpp>

#include "platform/PushNotifications.h"
#include "runtime/core/DebugOut.h"
#include "runtime/data/Json.h"

namespace bingo {

namespace {

struct State {
    std::deque<std::string> pending;
    std::function<bool()> lobbyCurrent;
    std::function<void()> showGiftPopup;
};

State& state() {
    static State s;
    return s;
}

} // namespace

// Walks down one level at a time, and a missing or wrongly typed level ends in an empty id. With
// "data" holding the text {"gift_id": 7} the result is "7".
std::string RemoteNotifications::giftIdOf(const std::string& payload) {
    // Depth-bounded, as every reader of outside JSON.
    const nlohmann::json root = rt::parseJson(payload, "remote notification").value;
    if (!root.is_object()) return {};
    const auto aps = root.find("aps");
    if (aps == root.end() || !aps->is_object()) return {};
    const auto alert = aps->find("alert");
    if (alert == aps->end() || !alert->is_object()) return {};
    const auto data = alert->find("data");
    if (data == alert->end()) return {};
    // Data given as text is JSON inside JSON and needs a second parse; an object is used as it is.
    const nlohmann::json record =
        data->is_string() ? rt::parseJson(data->get<std::string>(), "remote notification data").value : *data;
    if (!record.is_object()) return {};
    const auto id = record.find("gift_id");
    if (id == record.end()) return {};
    if (id->is_string()) return id->get<std::string>();
    // Whole numbers become text, since the store builds its keys from text; a fraction such as 1.5
    // counts as no id.
    if (id->is_number_integer()) return std::to_string(id->get<long long>());
    return {};
}

void RemoteNotifications::mobileRemoteNotificationHandler(const std::string& payload) {
    const std::string giftId = giftIdOf(payload);
    if (giftId.empty()) {
        rt::debugOut("remote notification: no gift id in the payload; dropped");
        return;
    }
    take(giftId);
}

void RemoteNotifications::take(const std::string& giftId) {
    State& s = state();
    // Codes such as "t5" or "c250" carry their reward themselves.
    if (giftId.find_first_of("tc") != std::string::npos)
        PushNotifications::addNotificationCustom(giftId);
    else if (PushNotifications::isRecordsLoaded())
        PushNotifications::addNotification(giftId);
    else
        s.pending.push_back(giftId);
    // The flag is read again because a confirmer that answers at once queues the gift and sets it
    // during the call above.
    if (PushNotifications::isRecordsLoaded() && s.lobbyCurrent && s.lobbyCurrent() &&
        PushNotifications::hasGiftNotifications() && s.showGiftPopup)
        s.showGiftPopup();
}

void RemoteNotifications::checkNotificationsArray() {
    State& s = state();
    // A gift taken now may wait again (records still missing): drain a copy.
    std::deque<std::string> waiting;
    // After the swap, an id that must wait again goes into the emptied list and is not visited
    // twice in this pass.
    waiting.swap(s.pending);
    for (const std::string& giftId : waiting) take(giftId);
}

// This is the live list, not a snapshot, so it changes with later calls.
const std::deque<std::string>& RemoteNotifications::pending() { return state().pending; }

void RemoteNotifications::setLobbyHooks(std::function<bool()> lobbyCurrent, std::function<void()> showGiftPopup) {
    state().lobbyCurrent = std::move(lobbyCurrent);
    state().showGiftPopup = std::move(showGiftPopup);
}

void RemoteNotifications::reset() { state() = State{}; }

} // namespace bingo
