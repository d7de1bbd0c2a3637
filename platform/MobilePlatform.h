/*
 * Turns the application's platform calls into calls on a host object and on services handed in at
 * construction. initialize() starts a chain that sets up the stage, settles the orientation, asks
 * for full screen and runs the caller's callback once the stage size fits. Gesture callbacks are
 * kept in lists here, while the host listens once per origin and event kind, and its events are
 * matched back to the lists. Purchases and logins answer later through stored or captured
 * callbacks. The ids of host listeners are kept so that the destructor can give them back.
 */
#pragma once
// The platform implementation of every installed application: phones and
// tablets, and desktop computers running the same build. Screen, input and
// lifecycle on one side (MobilePlatformScreen.cpp); accounts, purchases and
// device services on the other (MobilePlatformServices.cpp).
#include <map>
#include <optional>
#include <vector>

#include "platform/PlatformImpl.h"
#include "runtime/core/DebugOut.h"
#include "platform/PlatformServices.h"
#include "platform/ScreenObject.h"
#include "standins/hostfacts/Host.h"
#include "standins/iapstore/PurchaseExtension.h"
#include "standins/social/SocialExtension.h"

namespace bingo {

class MobilePlatform : public PlatformImpl {
public:
    // services.host must be set, because the constructor reads the host's facts and screen bounds
    // at once. The social, purchase and id stores may be absent; the methods that use them check
    // first.
    explicit MobilePlatform(PlatformServices services);
    ~MobilePlatform() override;

    // A meta-data value of the Android manifest in the application descriptor.
    std::optional<std::string> getAndroidManifestValue(const std::string& key) const;
    // Descriptor lookup: iOS property list, else Android manifest, else the
    // error "Unknown device type".
    std::optional<std::string> descriptorValue(const std::string& key) const;
    bool defaultPortrait() const { return m_defaultPortrait; }

    // The callback may run before initialize() returns, when the stage is already full screen and
    // full size. A null root is treated as already on stage.
    void initialize(ScreenObject* root, std::function<void()> callback) override;
    void maximizeHeight(ScreenObject& object) override;
    void initializeSound() override;
    void activateKeepAwake(bool condition) override;
    // The origin is kept as a bare pointer and is not owned here. Registering the same origin
    // again adds a callback and does not replace the earlier one.
    void addTouchInputMode(ScreenObject* origin, GestureCallback callback, const std::string& gestureType) override;
    // Drops every registration of this origin for the given gesture type, whichever callbacks they
    // hold.
    void removeTouchInputMode(ScreenObject* origin, const std::string& gestureType) override;
    // One pair is held at a time; a second call replaces the first.
    void addActivateHandlers(std::function<void()> activate, std::function<void()> deactivate) override;
    void removeActivateHandlers(std::function<void()> activate, std::function<void()> deactivate) override;

    bool isIOS() override { return m_isIOS; }
    bool isAndroid() override { return true; }
    bool isIpad() override;
    bool isIphone5() override;
    bool forceRetina() override;
    bool isHD() override;
    bool isAmazon() override;
    std::optional<ScreenRect> screenBounds() override { return m_screenBounds; }
    std::string browser() override;

    void facebookConnect(const std::string& appId, const std::string& gameId, const std::vector<std::string>& perms,
                         ConnectSuccess success, ConnectFailure failure) override;
    void facebookPermissions(const std::vector<std::string>&, std::function<void()>) override {}
    void facebookPublishPermissions(const std::vector<std::string>&, std::function<void()>) override {}
    std::optional<std::vector<std::string>> facebookCurrentPermissions() override {
        return std::vector<std::string>{"publish_actions"};
    }
    void facebookRequest(const Record& params, DialogCallback callBack) override;
    void facebookPublish(const Record& params, DialogCallback callBack) override;
    void facebookPay(const Record& order, DialogCallback callBack) override;
    void facebookInvite(const Record&, DialogCallback) override {}
    void extendAccessTokenIfNeeded() override {}
    bool sessionValid() override { return false; }

    void initPayments(const std::vector<std::string>& products, PaymentsCallback callback) override;
    void buyIOSItem(const std::string& productId) override;
    bool isPaymentsReady() override { return m_paymentsReady; }

    std::string udid() override;
    std::string getVersionNumber() override;
    std::string getVersion() override;

    void clearNotification() override;
    void registerNotifications() override {}
    void sendNotification(double toTime, const std::string& text, bool canBeSent,
                          std::function<void()> onSendCallback) override;
    std::vector<Record> getNotificationsArray() override { return m_pendingPush; }
    void setNotificationsCallback(std::function<void(const Record&)> callback) override {
        m_pushCallback = std::move(callback);
    }
    void initImageCache() override;
    std::string getImageByURL(const std::string& url) override;

    void playHavenInit(const std::string&, const std::string&, const std::string&, const std::string&) override {}
    void playHavenPreloadContentRequest(const std::string&) override {}
    // The placement goes to the device's ads SDK, which shows it; the
    // callback runs at once either way: the caller never waits for the ad.
    void playHavenSendContentRequest(const std::string& placement, std::function<void()> callbackFunction) override {
        rt::debugOut("platform: content request for placement \"" + placement + "\"");
        if (m_services.showContent) m_services.showContent(placement);
        if (callbackFunction) callbackFunction();
    }

    // Hooks that do nothing on devices (the client's analytics have their own facades).
    void vibration(int) override {}
    void initKontagent(const std::string&, const std::string&, bool) override {}
    void trackApplicationAdded(const Record&) override {}
    void trackEvent(const std::string&, const Record&) override {}
    void trackPageRequest(const Record&) override {}
    void trackStreamPost(const std::string&, const std::string&, const Record&) override {}
    void trackInviteSent(const std::vector<std::string>&, const std::string&, const Record&) override {}
    void trackRevenue(double, const Record&) override {}
    void trackUserInformation(const Record&) override {}
    void sendDeviceInformation(const Record&) override {}
    void closeApp() override {}
    void cacheMoreApps() override {}
    void cacheInter(const std::string&) override {}
    void showMoreApps(std::function<void()>) override {}
    void showInter(const std::string&, std::function<void()>) override {}

private:
    // key: what the host hears a swipe on for this origin, read once: the
    // origin may go before its registration.
    struct Registration { ScreenObject* origin; GestureCallback callback; const void* key = nullptr; };
    using RegistrationList = std::optional<std::vector<Registration>>;
    struct ConnectAttempt;

    void setUpStage();
    void onFullScreen();
    // True when the size was accepted. onResize tells a resize event from the direct look right
    // after the switch to full screen.
    bool finishIfFullSize(bool onResize);
    void setUpOrientation();
    // heardAs is the address the host listener was registered under. Swipes are matched on it,
    // touches on the event's own origin.
    void onGesture(standin::HostEventType kind, standin::HostEvent& event, const void* heardAs);
    static const void* gestureKey(const ScreenObject* origin, standin::HostEventType kind);
    void listenOrigin(ScreenObject* origin, standin::HostEventType kind);
    void unlistenOrigin(ScreenObject* origin, standin::HostEventType kind);
    std::pair<int, int> shortLongSide() const;
    void connectWithToken(const std::shared_ptr<ConnectAttempt>& attempt, const standin::AccessToken& token);
    void login(const std::shared_ptr<ConnectAttempt>& attempt);
    void onPurchaseEvent(const standin::PurchaseEvent& event);

    // Must stay the first member: those below are initialised from it in declaration order.
    PlatformServices m_services;
    standin::Host& m_host;
    const bool m_isAndroidHost;
    const bool m_isIOS;
    // Taken once at construction, so a later change of window or orientation does not show here.
    const std::optional<ScreenRect> m_screenBounds;
    std::optional<std::string> m_browser;

    ScreenObject* m_root = nullptr;
    // Emptied as it is run, so later resizes cannot start the application twice.
    std::function<void()> m_initCallback;
    // True when the device's default orientation is portrait. The orientation listener reads it at
    // each change, not when it is registered.
    bool m_defaultPortrait = true;
    std::vector<standin::HostListenerId> m_listeners; // for the whole run
    // Each is set only while its wait is on: first for the switch to full screen, then for a
    // fitting size.
    std::optional<standin::HostListenerId> m_fullScreenListener, m_resizeListener;
    std::optional<std::pair<standin::HostListenerId, standin::HostListenerId>> m_activation;
    // Present but empty at first. Removing the last registration resets the list, and the next
    // addTouchInputMode() of that type creates it again.
    RegistrationList m_swipes = std::vector<Registration>{};
    RegistrationList m_touches = std::vector<Registration>{};
    // At most one host listener for each origin and event kind, however many callbacks the lists
    // hold for it.
    std::map<std::pair<ScreenObject*, standin::HostEventType>, standin::HostListenerId> m_originListeners;

    // Replaced by each initPayments() call; purchase events that arrive later go to the newest
    // one.
    PaymentsCallback m_paymentsCallback;
    bool m_paymentsReady = false;
    // Tells the destructor that the store was given a listener bound to this object.
    bool m_purchaseListening = false;
    std::vector<Record> m_pendingPush;
    std::function<void(const Record&)> m_pushCallback;
};

} // namespace bingo
