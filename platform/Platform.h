/*
 * Gives the client a static facade over one PlatformImpl, so callers need no instance of their
 * own. Most methods forward straight to impl(), which builds the implementation on first use and
 * throws PlatformError before configure has run. Methods that hand over a callback for later wrap
 * it with the owner's lifetime on the way, so the implementation receives functions that are
 * already guarded. Start-up runs configure, then designSize, then initialize with that size.
 */
#pragma once
// The one access point through which the client learns what kind of host it
// runs on and reaches the host's services. Behind it stands one
// implementation, chosen at its first use: the device implementation for an
// installed application (host kind "Desktop"), the web one otherwise.
//
// A call that keeps a callback for later takes its owner's lifetime first;
// the callback never runs once the owner is gone. Calls without a callback
// need no owner.
#include <cstdint>
#include <memory>

#include "platform/PlatformImpl.h"
#include "runtime/core/Lifetime.h"
#include "platform/PlatformServices.h"

namespace bingo {

// The members are static and their state lives in Platform.cpp, so the whole program shares one
// platform. What one test configures stays in force for the next until configure or reset runs
// again.
class Platform {
public:
    // designSize chooses among the web, plain, iPhone 5 and retina pairs; the HD pair is not one
    // of its answers. The plain pair is also the default of initialize.
    static constexpr std::uint32_t WEB_RESOLUTION_WIDTH = 760, WEB_RESOLUTION_HEIGHT = 580;
    static constexpr std::uint32_t RESOLUTION_WIDTH = 960, RESOLUTION_HEIGHT = 640;
    static constexpr std::uint32_t IPHONE5_RESOLUTION_WIDTH = 1136, IPHONE5_RESOLUTION_HEIGHT = 640;
    static constexpr std::uint32_t RETINA_RESOLUTION_WIDTH = 2048, RETINA_RESOLUTION_HEIGHT = 1536;
    static constexpr std::uint32_t HD_RESOLUTION_WIDTH = 1900, HD_RESOLUTION_HEIGHT = 1000;
    // Equals half the extra width of the iPhone 5 size over the plain one: (1136 - 960) / 2 = 88.
    static constexpr std::uint32_t IPHONE5_X = 88;

    // Wires the host and its services (the program's start, or a test). The
    // host kind fixes isMobile; the implementation is made at the next use.
    // Also connects the device extension wrapper. Without it, every use
    // throws PlatformError.
    static void configure(PlatformServices services);
    // Back to the unconfigured state (tests).
    static void reset();

    // Answers from the stored flag without building the implementation, but still throws before
    // configure.
    static bool isMobile();
    static void setIsMobile(bool value);
    static bool isPlugIn();
    // The width last given to initialize, or 960 until then. It comes from the stored state, so
    // reading it never builds the implementation.
    static std::uint32_t width();
    static std::uint32_t height();
    // The design size start-up passes to initialize for this host.
    static std::pair<std::uint32_t, std::uint32_t> designSize();

    // Pass the designSize result explicitly: the default is 960 by 640 on every host, even where
    // designSize gives 760 by 580. The overload below hands the implementation an empty function
    // in place of the callback.
    static void initialize(const rt::Lifetime& owner, ScreenObject* root, std::function<void()> callback,
                           std::uint32_t targetWidth = RESOLUTION_WIDTH, std::uint32_t targetHeight = RESOLUTION_HEIGHT);
    static void initialize(ScreenObject* root, std::uint32_t targetWidth = RESOLUTION_WIDTH,
                           std::uint32_t targetHeight = RESOLUTION_HEIGHT);
    static void maximizeHeight(ScreenObject& object) { impl().maximizeHeight(object); }
    // None is an ordinary answer here and differs from the PlatformError raised when the
    // implementation does not provide the call.
    static std::optional<ScreenRect> screenBounds() { return impl().screenBounds(); }
    static void initializeSound() { impl().initializeSound(); }
    static void activateKeepAwake(bool condition) { impl().activateKeepAwake(condition); }
    // The matching removal goes by origin and gesture type, not by callback, so give both calls
    // the same gestureType. Both default to swipe.
    static void addTouchInputMode(const rt::Lifetime& owner, ScreenObject* origin, GestureCallback callback,
                                  const std::string& gestureType = GESTURE_TYPE_SWIPE) {
        impl().addTouchInputMode(origin, ownedGesture(owner, std::move(callback)), gestureType);
    }
    static void removeTouchInputMode(ScreenObject* origin, const std::string& gestureType = GESTURE_TYPE_SWIPE) {
        impl().removeTouchInputMode(origin, gestureType);
    }
    // Each handler gets its own guard on the same owner, so both fall silent together once it is
    // gone.
    static void addActivateHandlers(const rt::Lifetime& owner, std::function<void()> activate,
                                    std::function<void()> deactivate) {
        impl().addActivateHandlers(rt::owned(owner, std::move(activate)), rt::owned(owner, std::move(deactivate)));
    }
    static void removeActivateHandlers(std::function<void()> activate, std::function<void()> deactivate) {
        impl().removeActivateHandlers(std::move(activate), std::move(deactivate));
    }
    static void closeApp() { impl().closeApp(); }
    // The default duration applies only to calls through the facade; the virtual method behind it
    // has none.
    static void vibration(int duration = 2000) { impl().vibration(duration); }

    // These queries go to the implementation, so the first one asked may be what builds it. That
    // fixes the device or web choice, and a later setIsMobile no longer changes it.
    static bool isIpad() { return impl().isIpad(); }
    static bool isIphone5() { return impl().isIphone5(); }
    static bool forceRetina() { return impl().forceRetina(); }
    static bool isHD() { return impl().isHD(); }
    static bool isIOS() { return impl().isIOS(); }
    static bool isAndroid() { return impl().isAndroid(); }
    static bool isAmazon() { return impl().isAmazon(); }
    static bool isPaymentsReady() { return impl().isPaymentsReady(); }
    static std::string udid() { return impl().udid(); }
    static std::string getVersionNumber() { return impl().getVersionNumber(); }
    static std::string getVersion() { return impl().getVersion(); }
    static std::string browser() { return impl().browser(); }
    static bool sessionValid() { return impl().sessionValid(); }

    // Both outcomes are guarded. If the owner goes away before the answer comes, neither success
    // nor failure runs, so cleanup must not depend on them.
    static void facebookConnect(const rt::Lifetime& owner, const std::string& appId, const std::string& gameId,
                                const std::vector<std::string>& perms, ConnectSuccess success, ConnectFailure failure) {
        impl().facebookConnect(appId, gameId, perms, rt::owned(owner, std::move(success)),
                               rt::owned(owner, std::move(failure)));
    }
    // Another name for facebookConnect. The callbacks are moved through unguarded because
    // facebookConnect adds the guard, which keeps it from being applied twice.
    static void facebook(const rt::Lifetime& owner, const std::string& appId, const std::string& gameId,
                         const std::vector<std::string>& perms, ConnectSuccess success, ConnectFailure failure) {
        facebookConnect(owner, appId, gameId, perms, std::move(success), std::move(failure));
    }
    static void facebookPermissions(const rt::Lifetime& owner, const std::vector<std::string>& perms,
                                    std::function<void()> success) {
        impl().facebookPermissions(perms, rt::owned(owner, std::move(success)));
    }
    static void facebookPublishPermissions(const rt::Lifetime& owner, const std::vector<std::string>& perms,
                                           std::function<void()> success) {
        impl().facebookPublishPermissions(perms, rt::owned(owner, std::move(success)));
    }
    // None and an empty list are different answers, so test the optional before reading the list.
    static std::optional<std::vector<std::string>> facebookCurrentPermissions() {
        return impl().facebookCurrentPermissions();
    }
    // With no owner there is no callback to guard: an empty one goes down and the caller learns
    // nothing of the result. Use the overload below when the answer matters.
    static void facebookRequest(const Record& params) { impl().facebookRequest(params, {}); }
    static void facebookRequest(const rt::Lifetime& owner, const Record& params, DialogCallback callback) {
        impl().facebookRequest(params, rt::owned(owner, std::move(callback)));
    }
    static void facebookPublish(const Record& params) { impl().facebookPublish(params, {}); }
    static void facebookPublish(const rt::Lifetime& owner, const Record& params, DialogCallback callback) {
        impl().facebookPublish(params, rt::owned(owner, std::move(callback)));
    }
    static void facebookInvite(const Record& params) { impl().facebookInvite(params, {}); }
    static void facebookInvite(const rt::Lifetime& owner, const Record& params, DialogCallback callback) {
        impl().facebookInvite(params, rt::owned(owner, std::move(callback)));
    }
    // The social network's pay dialog on a device, for an item the device
    // store does not sell: handed the service's payment order unchanged, it
    // answers {"status", "payment_id"} as the web's pay dialog does.
    static void facebookPay(const rt::Lifetime& owner, const Record& order, DialogCallback callback) {
        impl().facebookPay(order, rt::owned(owner, std::move(callback)));
    }
    static void extendAccessTokenIfNeeded() { impl().extendAccessTokenIfNeeded(); }

    // The owner has to live for as long as payment answers are wanted, because the guarded
    // callback does nothing afterwards.
    static void initPayments(const rt::Lifetime& owner, const std::vector<std::string>& products,
                             PaymentsCallback callback) {
        impl().initPayments(products, rt::owned(owner, std::move(callback)));
    }
    static void buyIOSItem(const std::string& productId) { impl().buyIOSItem(productId); }
    static void initImageCache() { impl().initImageCache(); }
    static std::string getImageByURL(const std::string& url) { return impl().getImageByURL(url); }

    static void clearNotification() { impl().clearNotification(); }
    static void registerNotifications() { impl().registerNotifications(); }
    // canBeSent is handed on instead of being tested here, so the implementation is called even
    // when it is false.
    static void sendNotification(double toTime, const std::string& text, bool canBeSent = true) {
        impl().sendNotification(toTime, text, canBeSent, {});
    }
    // The last two arguments match what Notifications::canBeSent() and getOnSendCallback() return.
    // That callback holds copies of the reminder's data, so the reminder itself may be gone by the
    // time it runs; only the owner must still be alive.
    static void sendNotification(const rt::Lifetime& owner, double toTime, const std::string& text, bool canBeSent,
                                 std::function<void()> onSendCallback) {
        impl().sendNotification(toTime, text, canBeSent, rt::owned(owner, std::move(onSendCallback)));
    }
    static std::vector<Record> getNotificationsArray() { return impl().getNotificationsArray(); }
    // The record arrives by const reference, so a handler that needs it after returning should
    // take a copy.
    static void setNotificationsCallback(const rt::Lifetime& owner, std::function<void(const Record&)> callback) {
        impl().setNotificationsCallback(rt::owned(owner, std::move(callback)));
    }

    // An empty userId is passed on as it is, which leaves it to the implementation to treat the
    // user as unknown or not.
    static void initKontagent(const std::string& apiKey, const std::string& userId = {}, bool useTestServer = false) {
        impl().initKontagent(apiKey, userId, useTestServer);
    }
    // Params left out arrive as a default-made Record, so the implementation cannot tell them from
    // a default-made one passed on purpose. The same holds for the tracking calls below.
    static void trackEvent(const std::string& eventName, const Record& params = {}) { impl().trackEvent(eventName, params); }
    static void trackPageRequest(const Record& params = {}) { impl().trackPageRequest(params); }
    static void trackUserInformation(const Record& params = {}) { impl().trackUserInformation(params); }
    static void sendDeviceInformation(const Record& params = {}) { impl().sendDeviceInformation(params); }
    static void trackApplicationAdded(const Record& params = {}) { impl().trackApplicationAdded(params); }
    static void trackStreamPost(const std::string& subtype1, const std::string& subtype2, const Record& params = {}) {
        impl().trackStreamPost(subtype1, subtype2, params);
    }
    static void trackInviteSent(const std::vector<std::string>& recipients, const std::string& tag,
                                const Record& params = {}) {
        impl().trackInviteSent(recipients, tag, params);
    }
    static void trackRevenue(double value, const Record& params = {}) { impl().trackRevenue(value, params); }
    static void adxSendEvent(const std::string& event, const std::string& value) { impl().adxSendEvent(event, value); }
    static void initEclipse(const std::string& apiKey) { impl().initEclipse(apiKey); }
    static void stopEclipse() { impl().stopEclipse(); }
    // The params go nowhere: the attribution event takes a name and a count.
    static void eclipseEvent(const std::string& eventName, int count = 0, const Record& = {}) {
        impl().eclipseEvent(eventName, count);
    }
    static void eclipseEventRevenue(const std::string& eventName, double price = 0) {
        impl().eclipseEventRevenue(eventName, price);
    }
    // Unlike eclipseEvent, this one does hand its params to the implementation.
    static void eclipseSocialEvent(const std::string& eventName, int count = 0, const Record& params = {}) {
        impl().eclipseSocialEvent(eventName, count, params);
    }
    static void cacheMoreApps() { impl().cacheMoreApps(); }
    static void cacheInter(const std::string& type) { impl().cacheInter(type); }
    // The callback is bound to the owner, so a screen that closes before it is called is not
    // reached through a dangling reference it captured to itself, provided it passed its own
    // lifetime.
    static void showMoreApps(const rt::Lifetime& owner, std::function<void()> callback) {
        impl().showMoreApps(rt::owned(owner, std::move(callback)));
    }
    static void showInter(const rt::Lifetime& owner, const std::string& type, std::function<void()> callback) {
        impl().showInter(type, rt::owned(owner, std::move(callback)));
    }
    // Four strings in a row, so the compiler cannot catch a swapped token and secret. The order is
    // the iOS pair, then the Android pair.
    static void playHavenInit(const std::string& iosToken, const std::string& iosSecret,
                              const std::string& androidToken, const std::string& androidSecret) {
        impl().playHavenInit(iosToken, iosSecret, androidToken, androidSecret);
    }
    static void playHavenPreloadContentRequest(const std::string& placement) {
        impl().playHavenPreloadContentRequest(placement);
    }
    // Sends an empty function. Calling an empty std::function throws, so the implementation has to
    // test the callback before using it.
    static void playHavenSendContentRequest(const std::string& placement) {
        impl().playHavenSendContentRequest(placement, {});
    }
    static void playHavenSendContentRequest(const rt::Lifetime& owner, const std::string& placement,
                                            std::function<void()> callback) {
        impl().playHavenSendContentRequest(placement, rt::owned(owner, std::move(callback)));
    }

    // The implementation, made at the first use.
    static PlatformImpl& impl();
    // What the platform was wired with.
    static const PlatformServices& services();

private:
    // Needed because a gesture callback is a variant, while the owner guard has to go on the
    // function held inside it.
    static GestureCallback ownedGesture(const rt::Lifetime& owner, GestureCallback callback);
};

} // namespace bingo
