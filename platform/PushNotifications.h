#pragma once
// Gift records that push notifications refer to, sent by the session room,
// and the queue of gifts waiting to be collected in the lobby.
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>

namespace bingo {

class PushNotifications {
public:
    using GiftRecord = std::map<std::string, std::string>;
    static constexpr int NOTIFICATION_TYPE_GIFT = 0;

    static void initPushNotificationsWithInfo(const std::string& records);
    static void addNotification(const std::string& giftId);
    static void addNotificationCustom(const std::string& code);
    static bool hasGiftNotifications();
    // The next waiting gift's record, with its id as "giftId": taken from the
    // queue, or (peek) left in it.
    static std::optional<GiftRecord> getGiftNotification();
    static std::optional<GiftRecord> peekGiftNotification();
    static bool isRecordsLoaded();

    // The lobby: whether it is the current screen with none of its entry
    // popups shown, and how it shows the gift popup.
    static void setLobbyHooks(std::function<bool()> lobbyWaitingForGift, std::function<void()> showGiftPopup);
    // A custom code credits what the code says only once the game service
    // confirms that this device was sent that code: confirm(code, done(ok)).
    // Without a confirmer custom codes are refused.
    using CustomGiftConfirmer = std::function<void(const std::string& code, std::function<void(bool)> done)>;
    static void setCustomGiftConfirmer(CustomGiftConfirmer confirmer);
    // The installed version (the platform's version number by default).
    static void setAppVersionSource(std::function<std::string()> source);

    // Whether an app of appVersion may use a record of minClientVersion:
    // dotted numbers compared position by position over the shorter length.
    static bool versionAccepts(const std::string& minClientVersion, const std::string& appVersion);
    // (rewardType, rewardAmount) of a custom code such as "t5" or "c250".
    static std::pair<int, long long> parseCustomCode(const std::string& code);

    static void reset(); // tests

private:
    static void queueCustom(const std::string& code);
};

} // namespace bingo
