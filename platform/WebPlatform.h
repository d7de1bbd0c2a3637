#pragma once
// The platform implementation of a client hosted in a web page: the game
// service's login popup, the browser name from a page script, and fixed
// answers to every device query. The device-only operations it does not
// provide raise the base's error.
#include "platform/PlatformImpl.h"
#include "platform/PlatformServices.h"

namespace bingo {

class WebPlatform : public PlatformImpl {
public:
    // Any script serves that returns {browser, version, os} with the browser
    // in lower case and "ie" for Internet Explorer.
    static const char* const BROWSER_DETECT;
    static constexpr const char* WEB_UDID = "00version00web0000000000000000000000000000";

    explicit WebPlatform(PlatformServices services) : m_services(std::move(services)) {}

    void initialize(ScreenObject* root, std::function<void()> callback) override;
    void facebookConnect(const std::string& appId, const std::string& gameId, const std::vector<std::string>& perms,
                         ConnectSuccess success, ConnectFailure failure) override;
    std::string browser() override;

    bool isPaymentsReady() override { return true; }
    bool sessionValid() override { return true; }
    std::string udid() override { return WEB_UDID; }
    std::string getVersion() override { return {}; }
    std::string getVersionNumber() override { return {}; }
    std::string getImageByURL(const std::string&) override { return {}; }
    bool isIpad() override { return false; }
    bool isIphone5() override { return false; }
    bool forceRetina() override { return false; }
    bool isAndroid() override { return false; }
    bool isAmazon() override { return false; }
    bool isIOS() override { return false; }
    std::optional<ScreenRect> screenBounds() override { return std::nullopt; }
    std::optional<std::vector<std::string>> facebookCurrentPermissions() override { return std::nullopt; }

    // No effect on the web; callbacks are never called.
    void maximizeHeight(ScreenObject&) override {}
    void facebookPermissions(const std::vector<std::string>&, std::function<void()>) override {}
    void facebookPublishPermissions(const std::vector<std::string>&, std::function<void()>) override {}
    void facebookRequest(const Record&, DialogCallback) override {}
    void facebookInvite(const Record&, DialogCallback) override {}
    void facebookPublish(const Record&, DialogCallback) override {}
    // The web's pay dialog is the hosting page's: this one is given up at once.
    void facebookPay(const Record&, DialogCallback callBack) override {
        if (callBack) callBack(Record{{"status", "cancelled"}});
    }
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
    void initEclipse(const std::string&) override {}
    void stopEclipse() override {}
    void eclipseEvent(const std::string&, int) override {}
    void eclipseEventRevenue(const std::string&, double) override {}
    void eclipseSocialEvent(const std::string&, int, const Record&) override {}
    void initializeSound() override {}
    void cacheMoreApps() override {}
    void cacheInter(const std::string&) override {}
    void showMoreApps(std::function<void()>) override {}
    void showInter(const std::string&, std::function<void()>) override {}
    void extendAccessTokenIfNeeded() override {}
    void clearNotification() override {}
    void sendNotification(double, const std::string&, bool, std::function<void()>) override {}
    void registerNotifications() override {}
    void activateKeepAwake(bool) override {}
    void addTouchInputMode(ScreenObject*, GestureCallback, const std::string&) override {}
    void removeTouchInputMode(ScreenObject*, const std::string&) override {}
    void addActivateHandlers(std::function<void()>, std::function<void()>) override {}
    void removeActivateHandlers(std::function<void()>, std::function<void()>) override {}
    void initPayments(const std::vector<std::string>&, PaymentsCallback) override {}
    void buyIOSItem(const std::string&) override {}
    void initImageCache() override {}
    void closeApp() override {}

private:
    PlatformServices m_services;
    ScreenObject* m_root = nullptr;
    std::optional<std::string> m_browser;
};

} // namespace bingo
