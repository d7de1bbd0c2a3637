#pragma once
// The guest gate's popups on a device and the web guest's register popup,
// drawn in the "upsell" and "ingameUI" libraries:
// - GuestPlay: connect with the social network, or play on as a guest;
// - GuestLogin: a guest name and gender, or still the social network;
// - Register: the web guest's sign-up and sign-in;
// - UpsellFacebook: the thank-you after a device guest's first merge.
// What they start (the login, the record load, the start-up's next step)
// comes in through GuestGate, which the start-up fills.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "framework/screens/BingoUIScreen.h"
#include "runtime/core/Lifetime.h"
#include "runtime/core/Loop.h"

namespace rt {
class TextField;
}

namespace fw {
class CheckBox;
class CheckBoxGroup;
} // namespace fw

namespace svc {

struct GuestGate {
    rt::Loop* loop = nullptr;
    bool ios = false;
    bool amazon = false;
    bool portava = false;
    std::function<void()> showLoading;
    std::function<void()> hideLoading;
    // The login: a social-network login when the guest name is empty, the
    // device guest otherwise. Errors carry "cancel", "failed" or "".
    std::function<void(const rt::Lifetime& owner, std::function<void()> onConnect,
                       std::function<void(const std::string& type)> onError, const std::string& guestName)>
        connect;
    // Sets "upsell" in the device profile.
    std::function<void()> markUpsell;
    // The connected player's own record: its data (none without data), or the failure.
    std::function<void(const rt::Lifetime& owner, std::function<void(std::optional<nlohmann::json>)> loaded,
                       std::function<void()> failed)>
        loadOwnRecord;
    // Hands the marked player object to the identity manager.
    std::function<void(const nlohmann::json& data)> handOver;
    // The start-up's next step, and its guest-gate popup.
    std::function<void()> continueStartup;
    std::function<void(std::shared_ptr<fw::BaseUIScreen>)> setGuestScreen;
    std::function<bool(const std::string&)> isBadWord;
    std::function<std::string(const std::string& id)> text;
    std::function<void(const std::string& placement)> contentRequest;
    // Register's buttons: the guest's amounts, then the two paths.
    std::function<void()> saveGuest;
    std::function<void()> registerWeb;
    std::function<void()> registerFacebook;
    // The lobby's animation and popup sequence, when the lobby is current.
    std::function<void()> restartLobby;

    // The upsell switch of a device guest to the social-network player.
    std::function<bool()> inRoom;
    // The top bar's pause: leaves a room for the lobby (refunding a round not yet started).
    std::function<void()> leaveRoom;
    std::function<void()> disconnectSession;
    // After the social login: store the guest's amounts, sounds off, the save
    // and the coins on the new client, load the save, join a new session room,
    // merge the guest, redraw the top bar and hide the loading overlay.
    std::function<void()> switchToSocialPlayer;
    // The top bar's settings and room-list buttons, shown again after a failed switch.
    std::function<void()> showTopBarButtons;
    // The session room again, after a login that left the guest as it was.
    std::function<void()> rejoinSession;
};

// The gate the start-up filled.
GuestGate& guestGate();

// The device guest's switch to the social-network player in place: the
// loading overlay, the "upsell" mark, the social login, and on its success
// the switch of the game to that player (which outlives whatever started
// it). failed(type) runs after a "cancel" or "failed" answer.
void switchGuestToSocialPlayer(std::function<void(const std::string& type)> failed);

// The player object as the save adopts it: the record's data marked as
// loaded by the login, or only that mark.
nlohmann::json markedPlayerObject(const std::optional<nlohmann::json>& data);

class GuestPlay : public fw::BingoUIScreen {
public:
    static constexpr double REENABLE_MS = 10000;
    const char* className() const override { return "GuestPlay"; }
    static std::shared_ptr<GuestPlay> show();
    void destroy() override;
    std::shared_ptr<fw::Button> m_fbConnetBtn, m_notNowBtn;

protected:
    explicit GuestPlay(fw::PropertySet props) : fw::BingoUIScreen(std::move(props)) {}
    void init() override;

private:
    void connect();
    void loadRecord();
    void setButtons(bool on);
    void cancelTimer();
    rt::TimerId m_timer = 0;
    rt::Lifetime m_life;
};

class GuestLogin : public fw::BingoUIScreen {
public:
    static constexpr double ERROR_MS = 3000;
    const char* className() const override { return "GuestLogin"; }
    static std::shared_ptr<GuestLogin> show();
    void destroy() override;
    std::shared_ptr<fw::Button> m_fbConnetBtn, m_playBtn;
    std::shared_ptr<rt::TextField> m_guestTxt;
    std::shared_ptr<fw::CheckBox> m_female, m_male;
    std::shared_ptr<rt::DisplayObject> m_errorPopUp;
    // The message the error panel shows, none while it is off.
    std::optional<std::string> shownError() const;

protected:
    explicit GuestLogin(fw::PropertySet props) : fw::BingoUIScreen(std::move(props)) {}
    void init() override;

private:
    void play();
    void connectSocial();
    void startConnect(const std::string& guestName);
    void showError(const std::string& message, bool hideLater);
    void hideError();
    void setButtons(bool on);
    void loadRecord();
    std::string m_prompt;
    std::shared_ptr<fw::CheckBoxGroup> m_group;
    rt::ListenerId m_fieldClick = 0;
    rt::TimerId m_hideTimer = 0;
    rt::Lifetime m_life;
};

class Register : public fw::BingoUIScreen {
public:
    const char* className() const override { return "Register"; }
    // variant: "winnings", "coins" or "tickets".
    static std::shared_ptr<Register> show(const std::string& variant);
    void destroy() override;
    std::shared_ptr<fw::Button> m_signUpBtn, m_signInBtn, m_closeBtn;

protected:
    Register(fw::PropertySet props, std::string variant)
        : fw::BingoUIScreen(std::move(props)), m_variant(std::move(variant)) {}
    void init() override;

private:
    std::string m_variant;
};

// The upsell popups of the features that need the social network: a connect
// button that switches the device guest to the social-network player in
// place, and a close button.
class GuestParent : public fw::BingoUIScreen {
public:
    const char* className() const override { return "GuestParent"; }
    void destroy() override;
    std::shared_ptr<fw::Button> m_fbConnetBtn, m_closeBtn;

protected:
    explicit GuestParent(fw::PropertySet props) : fw::BingoUIScreen(std::move(props)) {}
    void init() override;
    virtual void onConnectClick();
    virtual void onCloseClick();
    // The social login with the switch's success and error handling.
    void startSocialLogin();
    void setButtons(bool on);
    template <class T> static std::shared_ptr<T> build(const char* symbol);
};

class GuestGift : public GuestParent {
public:
    const char* className() const override { return "GuestGift"; }
    static std::shared_ptr<GuestGift> show();
    explicit GuestGift(fw::PropertySet props) : GuestParent(std::move(props)) {}
};

class GuestPowerUp : public GuestParent {
public:
    const char* className() const override { return "GuestPowerUp"; }
    static std::shared_ptr<GuestPowerUp> show();
    explicit GuestPowerUp(fw::PropertySet props) : GuestParent(std::move(props)) {}
};

class GuestMyTeam : public GuestParent {
public:
    const char* className() const override { return "GuestMyTeam"; }
    static std::shared_ptr<GuestMyTeam> show();
    explicit GuestMyTeam(fw::PropertySet props) : GuestParent(std::move(props)) {}
};

class GuestShared : public GuestParent {
public:
    const char* className() const override { return "GuestShared"; }
    static std::shared_ptr<GuestShared> show(std::function<void()> callback = {});
    GuestShared(fw::PropertySet props, std::function<void()> callback)
        : GuestParent(std::move(props)), m_callback(std::move(callback)) {}
    void destroy() override;

protected:
    void onConnectClick() override;
    void onCloseClick() override;

private:
    std::function<void()> m_callback;
};

class UpsellFacebook : public fw::BingoUIScreen {
public:
    const char* className() const override { return "UpsellFacebook"; }
    static bool showing() { return s_showing; }
    // Built and shown; none without its symbol (and showing stays false).
    static std::shared_ptr<UpsellFacebook> show();
    void destroy() override;
    std::shared_ptr<fw::Button> m_continueBtn;

protected:
    explicit UpsellFacebook(fw::PropertySet props) : fw::BingoUIScreen(std::move(props)) {}
    void init() override;

private:
    static inline bool s_showing = false;
    bool m_hasContent = false;
};

} // namespace svc
