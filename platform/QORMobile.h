#pragma once
// The client's side of its own native device extension "com.qor.mobile".
// Every operation also works without the native half, with a fallback
// answer. The native half gets the one instance at set-up and calls back
// into it (notifications, an object pool, property names).
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/PlatformTypes.h"
#include "standins/device/DeviceExtension.h"

namespace standin {
class Host;
}

namespace bingo {

struct NotificationEvent {
    static constexpr const char* LOCAL_NOTIFICATION = "LOCAL_NOTIFICATION";
    static constexpr const char* REMOTE_NOTIFICATION = "REMOTE_NOTIFICATION";
    std::string type;
    Record notification;
};

// An event of the instance: a notification, or a data event ("openURL").
struct QORMobileEvent {
    std::string type;
    Record notification; // notification events
    std::string data;    // data events
};

class QORMobile final : public standin::DeviceExtensionClient {
public:
    static constexpr const char* EXTENSION_ID = "com.qor.mobile";
    static constexpr const char* CONTEXT_TYPE = "com.qor.mobile.QORMobile";
    static constexpr const char* EVENT_CLAIM_TICKET = "claimTicket";
    static constexpr const char* EVENT_OPEN_URL = "openURL";

    // The native half (null when absent) and the host whose activation is
    // relayed to it; made once, before the first use. connect() again (tests)
    // starts over with a fresh instance.
    static void connect(standin::DeviceExtension* extension, standin::Host* host);
    static QORMobile& instance();
    static bool hasContext();

    static void init(const standin::Host* stage = nullptr);
    static Record deviceInfo();
    static void log(const std::string& text);
    static void fixMuteSwitch();
    static double screenSize();
    static bool isTablet();
    static void scheduleLocalNotification(const Record& notification);
    static void presentLocalNotificationNow(const Record& notification);
    static void cancelAllLocalNotifications();
    static void cancelLocalNotification(const Record& notification);
    static int applicationIconBadgeNumber();
    static void setApplicationIconBadgeNumber(int value);
    static Record scheduledLocalNotifications();
    static void setScheduledLocalNotifications(const Record& list);
    static bool verifyTransaction(const Record& transaction, std::function<void(bool)> done);
    static void showNativePopup(const std::string& title, const std::string& message,
                                const std::vector<std::string>& buttons, std::function<void(int)> done = {});
    static void setRecordTransactionURL(const std::string& url);

    using Listener = std::function<void(const QORMobileEvent&)>;
    static std::uint64_t addEventListener(const std::string& type, Listener listener);
    static void removeEventListener(std::uint64_t id);

    // For the native side.
    void onNotification(const std::string& type, const Record& notification) override;
    std::string getQualifiedClassName(const Record& object) const;
    std::vector<std::string> enumerateObjectProperties(const Record& object) const;
    int retainObject(const Record& object) override;
    Record getObject(int id) const override;
    bool isPooled(int id) const { return m_pool.count(id) != 0; }

    ~QORMobile() override;

private:
    QORMobile(standin::DeviceExtension* extension, standin::Host* host);
    void onStatus(const std::string& level, const std::string& code);
    void dispatch(const QORMobileEvent& event);

    standin::DeviceExtension* m_context = nullptr;
    standin::Host* m_host = nullptr;
    const standin::Host* m_stage = nullptr;
    std::vector<std::uint64_t> m_hostListeners;
    std::map<int, Record> m_pool;
    int m_poolCounter = 0;
    struct Registered { std::string type; Listener fn; };
    std::map<std::uint64_t, Registered> m_listeners;
    std::uint64_t m_nextListener = 1;
};

} // namespace bingo
