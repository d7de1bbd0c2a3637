#pragma once
// The cross-promotion's popups, all drawn from the library "ui_extras": the
// offer and the reward popup of a campaign (two frames of the clip
// "cross_promotion"), and the fixed popup of the maker's other game
// ("MobilePopup" with its own title, button and picture).
#include <functional>
#include <memory>
#include <string>

#include "framework/screens/BingoUIScreen.h"

namespace rt {
class DisplayObjectContainer;
class MovieClip;
} // namespace rt

namespace crm {

class CrossPromotionManager;

struct CrossPromotionPopupServices {
    // Loads a content path into the holder, fitted into width x height
    // when they are above 0; `failed` gets the reason.
    std::function<void(const std::string& path, const std::shared_ptr<rt::DisplayObjectContainer>& holder,
                       double width, double height, std::function<void()> loaded,
                       std::function<void(const std::string& error)> failed)>
        loadPicture;
    // The loading overlay that stays up while a campaign picture loads.
    std::function<void()> showOverlay;
    std::function<void()> hideOverlay;
    // Opens an address in a new browser window (http(s) only reach it).
    std::function<void(const std::string& url)> openUrl;
    // After a close over the lobby: the lobby goes on with its queued popups.
    std::function<bool()> mainMenuCurrent;
    std::function<void()> lobbyContinue;
    std::function<bool()> mobile;
    std::function<bool()> iphone5;
    // A timed notice (a missing clip, a picture that did not load).
    std::function<void(const std::string& text, double ms)> notice;
};

// Whether a campaign's address may be opened: https only, with no blank or
// quote that would end the address early.
bool campaignLinkOpens(const std::string& url);

// Common to both campaign popups: the clip, its picture and its close.
class CrossPromotionPopup : public fw::BingoUIScreen {
public:
    static constexpr const char* kLibrary = "ui_extras";
    static constexpr const char* kClass = "cross_promotion";
    static constexpr double kNoticeMs = 5000;
    static constexpr const char* kPictureFolder = "content/facebook/buy/";

    CrossPromotionPopup(fw::PropertySet props, CrossPromotionManager& manager, CrossPromotionPopupServices services)
        : fw::BingoUIScreen(std::move(props)), m_manager(manager), m_services(std::move(services)) {}
    void close();
    bool closed() const { return m_closed; }

protected:
    // Shows the frame, drops the phone background that does not fit and
    // loads the campaign picture into "bg" behind the loading overlay.
    void prepare(int frame, const std::string& picture);
    void onBackClick() override { close(); }

    CrossPromotionManager& m_manager;
    CrossPromotionPopupServices m_services;

private:
    bool m_closed = false;
    bool m_overlay = false;
};

class CrossPromotionOffer : public CrossPromotionPopup {
public:
    const char* className() const override { return "CrossPromotionOffer"; }
    // On the popup layer; null, with the 5 s notice, when the art is missing.
    static std::shared_ptr<CrossPromotionOffer> open(CrossPromotionManager& manager, double expirySeconds,
                                                     CrossPromotionPopupServices services);
    CrossPromotionOffer(fw::PropertySet props, CrossPromotionManager& manager, double expirySeconds,
                        CrossPromotionPopupServices services)
        : CrossPromotionPopup(std::move(props), manager, std::move(services)), m_expiry(expirySeconds) {}
    // The continue button: the other game's page, then the close.
    void play();

protected:
    void init() override;

private:
    double m_expiry = 0;
};

class CrossPromotionRewardPopup : public CrossPromotionPopup {
public:
    const char* className() const override { return "CrossPromotionRewardPopup"; }
    static std::shared_ptr<CrossPromotionRewardPopup> open(CrossPromotionManager& manager,
                                                           CrossPromotionPopupServices services);
    using CrossPromotionPopup::CrossPromotionPopup;
    // Either button: the reward is taken (once) and its animation plays;
    // the popup closes when the animation ends.
    void collect();
    const std::shared_ptr<rt::MovieClip>& animation() const { return m_animation; }

protected:
    void init() override;

private:
    std::shared_ptr<rt::MovieClip> m_animation;
};

class CometCrossPromoPopUp : public fw::BingoUIScreen {
public:
    static constexpr const char* kLibrary = "ui_extras";
    static constexpr const char* kClass = "MobilePopup";
    static constexpr double kNoticeMs = 5000;
    const char* className() const override { return "CometCrossPromoPopUp"; }

    struct Services {
        // The game data's picture path ("" none) and the loader.
        std::string picture;
        decltype(CrossPromotionPopupServices::loadPicture) loadPicture;
        // The attribution link of the other game.
        std::string link;
        std::function<void(const std::string& url)> openUrl;
        // Stores "cometPromoViewed" = 1 and saves.
        std::function<void()> markViewed;
        std::function<void(const std::string& text, double ms)> notice;
    };
    static std::shared_ptr<CometCrossPromoPopUp> open(Services services);
    CometCrossPromoPopUp(fw::PropertySet props, Services services)
        : fw::BingoUIScreen(std::move(props)), m_services(std::move(services)) {}
    void press();
    void close();
    bool closed() const { return m_closed; }

protected:
    void init() override;
    void onBackClick() override { close(); }

private:
    Services m_services;
    bool m_closed = false;
};

} // namespace crm
