/*
 * Implements the extension interface without touching a device: many calls merely append to a
 * list, raise a counter or store a value, and tests read the result through the const accessors.
 * Traffic towards the client uses the reference and listener kept by setUp(), so that must succeed
 * before an injected event reaches anyone. Nothing here is locked, so calls and injections belong
 * on one thread.
 */
#pragma once
// The device extension on this machine: answers from settings, keeps the
// local notifications it is given (tests list them) and lets a test inject
// the native side's status notifications and notification events.
#include <optional>

#include "standins/device/DeviceExtension.h"

namespace standin {

class SimulatedDeviceExtension : public DeviceExtension {
public:
    // Copied in at construction and not changed afterwards by the class. An empty deviceToken or
    // androidId leaves its key out of getDeviceInfo() altogether, whereas identifierForVendor is
    // reported even when empty.
    struct Settings {
        std::string identifierForVendor;
        std::string deviceToken;
        std::string deviceModel = "Simulated";
        std::string androidId;
        // Independent of screenInches: 10 inches with tablet false still reports no tablet.
        bool tablet = false;
        double screenInches = 4.0;
        bool refuseSetUp = false;
        // Used twice by verifyTransaction(), as its return value and as the argument of the
        // callback.
        bool verifyAnswer = true;
    };
    explicit SimulatedDeviceExtension(Settings settings) : m_settings(std::move(settings)) {}

    // Injecting what the native side sends.
    void injectStatus(const std::string& level, const std::string& code);
    void injectNotification(const std::string& type, const NativeRecord& notification);
    // The button index the next native popup answers with.
    void scriptPopupAnswer(int button) { m_popupAnswer = button; }

    // What the client did.
    const std::vector<NativeRecord>& presented() const { return m_presented; }
    const std::vector<std::string>& claimedTickets() const { return m_claimed; }
    const std::vector<std::string>& logLines() const { return m_log; }
    const std::vector<std::string>& popupTitles() const { return m_popups; }
    int muteSwitchFixes() const { return m_muteFixes; }
    int activations() const { return m_activations; }
    int deactivations() const { return m_deactivations; }
    const std::string& recordTransactionURL() const { return m_recordUrl; }

    bool setUp(DeviceExtensionClient& client, StatusListener status) override;
    NativeRecord getDeviceInfo() override;
    void log(const std::string& text) override { m_log.push_back(text); }
    void fixMuteSwitch() override { ++m_muteFixes; }
    double screenSize() override { return m_settings.screenInches; }
    bool isTablet() override { return m_settings.tablet; }
    void scheduleLocalNotification(const NativeRecord& n) override { m_scheduled.push_back(n); }
    void presentLocalNotificationNow(const NativeRecord& n) override { m_presented.push_back(n); }
    // Resets to an empty array and not to null, because scheduledLocalNotifications() promises a
    // JSON array.
    void cancelAllLocalNotifications() override { m_scheduled = NativeRecord::array(); }
    void cancelLocalNotification(const NativeRecord& n) override;
    int applicationIconBadgeNumber() override { return m_badge; }
    void setApplicationIconBadgeNumber(int value) override { m_badge = value; }
    NativeRecord scheduledLocalNotifications() override { return m_scheduled; }
    void setScheduledLocalNotifications(const NativeRecord& list) override;
    bool verifyTransaction(const NativeRecord& transaction, std::function<void(bool)> done) override;
    void showNativePopup(const std::string& title, const std::string& message,
                         const std::vector<std::string>& buttons, std::function<void(int)> done) override;
    void setRecordTransactionURL(const std::string& url) override { m_recordUrl = url; }
    void claimTicket(const std::string& code) override { m_claimed.push_back(code); }
    void onActivate() override { ++m_activations; }
    void onDeactivate() override { ++m_deactivations; }

private:
    Settings m_settings;
    // Not owned: the client must outlive its use here. It stays null when setUp() refuses.
    DeviceExtensionClient* m_client = nullptr;
    StatusListener m_status;
    NativeRecord m_scheduled = NativeRecord::array();
    std::vector<NativeRecord> m_presented;
    std::vector<std::string> m_claimed, m_log, m_popups;
    std::string m_recordUrl;
    // m_popupAnswer is not used up by a popup; index 0 is answered until a test sets another,
    // which then holds for later popups too.
    int m_badge = 0, m_muteFixes = 0, m_activations = 0, m_deactivations = 0, m_popupAnswer = 0;
};

} // namespace standin
