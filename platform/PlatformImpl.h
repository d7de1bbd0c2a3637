/*
 * Defines the interface that the device and web implementations fill in. The facade holds one
 * instance and forwards its calls here, with callbacks already guarded where an owner was given.
 * The methods have bodies instead of being pure, so an implementation can override just the
 * operations its host supports; calling another one compiles and raises PlatformError at run time.
 * A new operation needs a method here and a forwarding one in Platform.
 */
#pragma once
// The one implementation behind the platform facade. Every operation that an
// implementation does not provide raises "Pure virtual method called",
// except adxSendEvent, which does nothing.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/PlatformError.h"
#include "platform/PlatformTypes.h"

namespace bingo {

// An override must match the signature here exactly. Without the override keyword a mismatch
// compiles as a separate method, and the facade would still reach the throwing default.
class PlatformImpl {
public:
    // The facade owns the implementation through unique_ptr<PlatformImpl>, so it is deleted
    // through this base and needs a virtual destructor.
    virtual ~PlatformImpl() = default;

    // Screen and start-up.
    virtual void initialize(ScreenObject*, std::function<void()>) { pureVirtualCalled(); }
    virtual void maximizeHeight(ScreenObject&) { pureVirtualCalled(); }
    // Accounts and dialogs.
    virtual void facebookConnect(const std::string&, const std::string&, const std::vector<std::string>&,
                                 ConnectSuccess, ConnectFailure) { pureVirtualCalled(); }
    virtual void facebookPermissions(const std::vector<std::string>&, std::function<void()>) { pureVirtualCalled(); }
    // No return statement is needed in the methods with a result, because pureVirtualCalled is
    // marked noreturn and leaves by throwing.
    virtual std::optional<std::vector<std::string>> facebookCurrentPermissions() { pureVirtualCalled(); }
    virtual void facebookPublishPermissions(const std::vector<std::string>&, std::function<void()>) {
        pureVirtualCalled();
    }
    // Default arguments live in the facade alone, so a call made directly on an implementation
    // must pass every argument.
    virtual void vibration(int) { pureVirtualCalled(); }
    virtual void initializeSound() { pureVirtualCalled(); }
    // The facade's overloads without an owner pass an empty callback to the request, invite and
    // publish dialogs, so overrides have to accept one.
    virtual void facebookRequest(const Record&, DialogCallback) { pureVirtualCalled(); }
    virtual void facebookInvite(const Record&, DialogCallback) { pureVirtualCalled(); }
    virtual void facebookPublish(const Record&, DialogCallback) { pureVirtualCalled(); }
    virtual void facebookPay(const Record&, DialogCallback) { pureVirtualCalled(); }
    // Tracking hooks.
    virtual void initKontagent(const std::string&, const std::string&, bool) { pureVirtualCalled(); }
    virtual void trackApplicationAdded(const Record&) { pureVirtualCalled(); }
    virtual void trackEvent(const std::string&, const Record&) { pureVirtualCalled(); }
    virtual void trackPageRequest(const Record&) { pureVirtualCalled(); }
    virtual void trackStreamPost(const std::string&, const std::string&, const Record&) { pureVirtualCalled(); }
    virtual void trackInviteSent(const std::vector<std::string>&, const std::string&, const Record&) {
        pureVirtualCalled();
    }
    virtual void trackRevenue(double, const Record&) { pureVirtualCalled(); }
    virtual void trackUserInformation(const Record&) { pureVirtualCalled(); }
    virtual void sendDeviceInformation(const Record&) { pureVirtualCalled(); }
    virtual void initEclipse(const std::string&) { pureVirtualCalled(); }
    virtual void stopEclipse() { pureVirtualCalled(); }
    // Takes no Record, since the facade drops the params before this call; eclipseSocialEvent does
    // receive them.
    virtual void eclipseEvent(const std::string&, int) { pureVirtualCalled(); }
    virtual void eclipseEventRevenue(const std::string&, double) { pureVirtualCalled(); }
    virtual void eclipseSocialEvent(const std::string&, int, const Record&) { pureVirtualCalled(); }
    // Images, input and activation.
    virtual void initImageCache() { pureVirtualCalled(); }
    virtual std::string getImageByURL(const std::string&) { pureVirtualCalled(); }
    // The callback is a variant that can hold a swipe or a touch function, so an override has to
    // check which one it was given.
    virtual void addTouchInputMode(ScreenObject*, GestureCallback, const std::string&) { pureVirtualCalled(); }
    virtual void removeTouchInputMode(ScreenObject*, const std::string&) { pureVirtualCalled(); }
    virtual void addActivateHandlers(std::function<void()>, std::function<void()>) { pureVirtualCalled(); }
    virtual void removeActivateHandlers(std::function<void()>, std::function<void()>) { pureVirtualCalled(); }
    // Purchases.
    virtual void initPayments(const std::vector<std::string>&, PaymentsCallback) { pureVirtualCalled(); }
    virtual void buyIOSItem(const std::string&) { pureVirtualCalled(); }
    // Read-only properties.
    virtual std::string getVersion() { pureVirtualCalled(); }
    virtual std::string getVersionNumber() { pureVirtualCalled(); }
    virtual bool sessionValid() { pureVirtualCalled(); }
    virtual std::string udid() { pureVirtualCalled(); }
    virtual std::string browser() { pureVirtualCalled(); }
    // On a mobile host Platform::designSize asks isIphone5, then isIpad, and forceRetina only when
    // isIpad is true. A device implementation lacking one that is asked would throw there, before
    // initialize is reached.
    virtual bool isIpad() { pureVirtualCalled(); }
    virtual bool isIphone5() { pureVirtualCalled(); }
    virtual bool forceRetina() { pureVirtualCalled(); }
    virtual bool isAndroid() { pureVirtualCalled(); }
    virtual bool isAmazon() { pureVirtualCalled(); }
    virtual bool isIOS() { pureVirtualCalled(); }
    virtual std::optional<ScreenRect> screenBounds() { pureVirtualCalled(); }
    virtual bool isHD() { pureVirtualCalled(); }
    virtual bool isPaymentsReady() { pureVirtualCalled(); }
    // Application and advertising.
    virtual void closeApp() { pureVirtualCalled(); }
    virtual void cacheMoreApps() { pureVirtualCalled(); }
    virtual void cacheInter(const std::string&) { pureVirtualCalled(); }
    virtual void showMoreApps(std::function<void()>) { pureVirtualCalled(); }
    virtual void showInter(const std::string&, std::function<void()>) { pureVirtualCalled(); }
    virtual void playHavenInit(const std::string&, const std::string&, const std::string&, const std::string&) {
        pureVirtualCalled();
    }
    virtual void playHavenPreloadContentRequest(const std::string&) { pureVirtualCalled(); }
    // The function is empty when the facade's overload without an owner was used, so test it
    // before calling.
    virtual void playHavenSendContentRequest(const std::string&, std::function<void()>) { pureVirtualCalled(); }
    virtual void extendAccessTokenIfNeeded() { pureVirtualCalled(); }
    // Notifications.
    virtual void clearNotification() { pureVirtualCalled(); }
    virtual void registerNotifications() { pureVirtualCalled(); }
    // The facade does not act on the flag, so a false value has an effect only if the override
    // checks it. The function may be empty here too.
    virtual void sendNotification(double, const std::string&, bool, std::function<void()>) { pureVirtualCalled(); }
    virtual std::vector<Record> getNotificationsArray() { pureVirtualCalled(); }
    virtual void setNotificationsCallback(std::function<void(const Record&)>) { pureVirtualCalled(); }
    virtual void activateKeepAwake(bool) { pureVirtualCalled(); }
    // The one default that returns normally, so callers can send this event on a host whose
    // implementation has no override for it.
    virtual void adxSendEvent(const std::string&, const std::string&) {}
};

} // namespace bingo
