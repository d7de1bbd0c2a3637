#pragma once
// The native half of the maker's device extension: device information, the
// tablet test, sound, local notifications, the badge, transaction checks and
// native popups. Records pass as JSON values.
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace standin {

using NativeRecord = nlohmann::json;

// What the native side calls back into the client (handed over at set-up).
class DeviceExtensionClient {
public:
    virtual ~DeviceExtensionClient() = default;
    virtual void onNotification(const std::string& type, const NativeRecord& notification) = 0;
    virtual int retainObject(const NativeRecord& object) = 0;
    virtual NativeRecord getObject(int id) const = 0;
};

class DeviceExtension {
public:
    virtual ~DeviceExtension() = default;
    using StatusListener = std::function<void(const std::string& level, const std::string& code)>;

    // The hand-over: false when the extension refuses the set-up.
    virtual bool setUp(DeviceExtensionClient& client, StatusListener status) = 0;

    virtual NativeRecord getDeviceInfo() = 0;
    virtual void log(const std::string& text) = 0;
    virtual void fixMuteSwitch() = 0;
    virtual double screenSize() = 0; // diagonal in inches
    virtual bool isTablet() = 0;
    virtual void scheduleLocalNotification(const NativeRecord& notification) = 0;
    virtual void presentLocalNotificationNow(const NativeRecord& notification) = 0;
    virtual void cancelAllLocalNotifications() = 0;
    virtual void cancelLocalNotification(const NativeRecord& notification) = 0;
    virtual int applicationIconBadgeNumber() = 0;
    virtual void setApplicationIconBadgeNumber(int value) = 0;
    virtual NativeRecord scheduledLocalNotifications() = 0; // a JSON array
    virtual void setScheduledLocalNotifications(const NativeRecord& list) = 0;
    virtual bool verifyTransaction(const NativeRecord& transaction, std::function<void(bool)> done) = 0;
    virtual void showNativePopup(const std::string& title, const std::string& message,
                                 const std::vector<std::string>& buttons, std::function<void(int)> done) = 0;
    virtual void setRecordTransactionURL(const std::string& url) = 0;
    virtual void claimTicket(const std::string& code) = 0;
    virtual void onActivate() = 0;
    virtual void onDeactivate() = 0;
};

} // namespace standin
