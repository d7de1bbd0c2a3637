#pragma once
// Remote notifications that carry a gift: the device hands over the
// notification's payload; its gift id goes to the push-notification store,
// or waits in a pending list while the store's records have not loaded yet.
// The lobby drains that list when its entry popups start.
//
// This build's device layer starts with an empty list and delivers no
// remote notifications, so only tests and the console hand payloads in.
#include <deque>
#include <functional>
#include <string>

namespace bingo {

class RemoteNotifications {
public:
    // The payload is a JSON object whose "aps"."alert"."data" holds the gift
    // record (a JSON text or an object) with its "gift_id". A payload that
    // is not that is logged and dropped.
    static void mobileRemoteNotificationHandler(const std::string& payload);
    // Hands every pending gift id to the store, oldest first, and empties
    // the list.
    static void checkNotificationsArray();
    static const std::deque<std::string>& pending();

    // The lobby is the current screen, and how it opens its gift popup.
    static void setLobbyHooks(std::function<bool()> lobbyCurrent, std::function<void()> showGiftPopup);

    // The gift id of a payload; empty when it has none.
    static std::string giftIdOf(const std::string& payload);

    static void reset(); // tests

private:
    static void take(const std::string& giftId);
};

} // namespace bingo
