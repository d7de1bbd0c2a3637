/*
 * Plays the device's side of the calls that need more than storing a value. Answers to transaction
 * checks and popups go through later(), while the inject methods call straight into the client or
 * listener that setUp() stored and do nothing before that.
 */
#include "standins/device/SimulatedDeviceExtension.h"

#include "runtime/core/DebugOut.h"
#include "runtime/core/Loop.h"

namespace standin {

namespace {
// With a current loop the callback is posted to it; without one it runs at once, inside the
// caller's own call.
void later(std::function<void()> fn) {
    if (auto* loop = rt::Loop::current()) loop->post(std::move(fn));
    else fn();
}
} // namespace

bool SimulatedDeviceExtension::setUp(DeviceExtensionClient& client, StatusListener status) {
    if (m_settings.refuseSetUp) return false;
    m_client = &client;
    m_status = std::move(status);
    return true;
}

NativeRecord SimulatedDeviceExtension::getDeviceInfo() {
    NativeRecord info = NativeRecord::object();
    info["identifierForVendor"] = m_settings.identifierForVendor;
    if (!m_settings.deviceToken.empty()) info["deviceToken"] = m_settings.deviceToken;
    info["deviceModel"] = m_settings.deviceModel;
    if (!m_settings.androidId.empty()) info["androidId"] = m_settings.androidId;
    return info;
}

// Compares whole JSON values: every equal entry goes, duplicates included, and one that differs in
// a single field stays.
void SimulatedDeviceExtension::cancelLocalNotification(const NativeRecord& n) {
    NativeRecord kept = NativeRecord::array();
    for (const auto& s : m_scheduled)
        if (s != n) kept.push_back(s);
    m_scheduled = std::move(kept);
}

void SimulatedDeviceExtension::setScheduledLocalNotifications(const NativeRecord& list) {
    if (!list.is_array()) {
        rt::debugOut("device: scheduled notifications must be a list; ignored");
        return;
    }
    m_scheduled = list;
}

bool SimulatedDeviceExtension::verifyTransaction(const NativeRecord&, std::function<void(bool)> done) {
    const bool answer = m_settings.verifyAnswer;
    if (done) later([done, answer] { done(answer); });
    return answer;
}

void SimulatedDeviceExtension::showNativePopup(const std::string& title, const std::string&,
                                               const std::vector<std::string>&, std::function<void(int)> done) {
    m_popups.push_back(title);
    // The answer is copied now, so a later scriptPopupAnswer() does not change a popup already
    // waiting, and the callback needs nothing from this object.
    if (done) later([done, b = m_popupAnswer] { done(b); });
}

void SimulatedDeviceExtension::injectStatus(const std::string& level, const std::string& code) {
    if (m_status) m_status(level, code);
}

void SimulatedDeviceExtension::injectNotification(const std::string& type, const NativeRecord& notification) {
    if (m_client) m_client->onNotification(type, notification);
}

} // namespace standin
