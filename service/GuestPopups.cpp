/*
 * Builds the guest popups from library symbols and turns their clicks into calls on the functions
 * in the one shared GuestGate. In the two start-up popups a click runs a login, loads the player's
 * own record, hands it over marked and lets the start-up continue. The feature popups use
 * switchGuestToSocialPlayer() instead, which leaves the session first and rejoins it when the
 * login reports an error. The start-up popups tie their callbacks to their own Lifetime, while the
 * switch has one that outlasts its popup. The gate must be filled before a popup's buttons are
 * used.
 */
#include "service/GuestPopups.h"

#include <algorithm>

#include "framework/assets/Assets.h"
#include "framework/controls/CheckBox.h"
#include "framework/controls/CheckBoxGroup.h"
#include "framework/dev/Dev.h"
#include "framework/display/Component.h"
#include "framework/display/LibraryContent.h"
#include "framework/screens/UIManager.h"
#include "framework/ui/Button.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/TextField.h"
#include "service/Guest.h"
#include "service/GuestLoginRules.h"
#include "service/GuestMerge.h"

namespace svc {

namespace {

// The popups of the "upsell" library have no device variants.
fw::PropertySet upsellContent(const std::string& symbol) {
    auto made = fw::Assets::getLibraryClass("upsell", symbol, false).create();
    auto content = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(made);
    // A symbol that is missing or is no container ends here as an exception. The show() functions
    // catch it, log it and return null, so callers must expect a null popup.
    if (!content) throw fw::ComponentError(fw::Component::missingResourceText(symbol, made.get()));
    fw::PropertySet props = fw::PropertySet::withContent(content);
    props.parent = fw::UIManager::i()->popupContainer;
    return props;
}

// The popup must already be owned by a shared_ptr, since shared_from_this() throws otherwise. Code
// after close() should not count on the popup still having its content.
void close(fw::BaseUIScreen& popup) {
    fw::UIManager::i()->removePopupScreen(std::static_pointer_cast<fw::BaseUIScreen>(popup.shared_from_this()));
}

void removeChild(const std::shared_ptr<rt::DisplayObjectContainer>& content, const std::string& name) {
    if (!content) return;
    if (auto child = content->getChildByName(name)) content->removeChild(*child);
}

// Calling an empty std::function throws, so optional gate functions go through here. The popups
// call connect and loadOwnRecord directly, so those two must be set.
void call(const std::function<void()>& fn) {
    if (fn) fn();
}

template <class T, class... Args>
std::shared_ptr<T> showPopup(const char* what, fw::PropertySet props, Args&&... args) {
    auto popup = fw::create<T>(std::move(props), std::forward<Args>(args)...);
    fw::UIManager::i()->addPopUpScreen(popup);
    (void)what;
    return popup;
}

} // namespace

// Callbacks that run later ask for the gate again instead of keeping copies of its functions, so
// they see what it holds at that moment.
GuestGate& guestGate() {
    static GuestGate gate;
    return gate;
}

// Anything but a JSON object is replaced by an empty one, because setting a key on an array or a
// string would throw. {"xp":5} becomes {"xp":5,"loadedFBManager":true}; no data or a null gives
// just the mark.
nlohmann::json markedPlayerObject(const std::optional<nlohmann::json>& data) {
    nlohmann::json out = data && data->is_object() ? *data : nlohmann::json::object();
    out["loadedFBManager"] = true;
    return out;
}

// ---- GuestPlay

std::shared_ptr<GuestPlay> GuestPlay::show() {
    try {
        return showPopup<GuestPlay>("GuestPlay", upsellContent("guestPlay"));
    } catch (const std::exception& e) {
        fw::Dev::log(std::string("GuestPlay: ") + e.what());
        return nullptr;
    }
}

void GuestPlay::init() {
    fw::BingoUIScreen::init();
    // Without a close button the player has to pick one of the two ways on.
    removeChild(content(), "closeBtn");
    m_fbConnetBtn = addButton("fbConnetBtn", [this](rt::Event&) { connect(); });
    m_notNowBtn = addButton("notNowBtn", [this](rt::Event&) {
        auto& gate = guestGate();
        if (!gate.amazon && gate.contentRequest) gate.contentRequest("facebook_notnow");
        close(*this);
        GuestLogin::show();
    });
}

void GuestPlay::setButtons(bool on) {
    if (m_fbConnetBtn) m_fbConnetBtn->setEnabled(on);
    if (m_notNowBtn) m_notNowBtn->setEnabled(on);
}

void GuestPlay::cancelTimer() {
    if (m_timer && guestGate().loop) guestGate().loop->cancelTimer(m_timer);
    m_timer = 0;
}

// Runs for a click and again for each retry, so it first drops the timer of the previous attempt.
// Both answers cancel the timer as well; otherwise it could turn the buttons back on while the
// record is loading.
void GuestPlay::connect() {
    auto& gate = guestGate();
    setButtons(false);
    call(gate.showLoading);
    call(gate.markUpsell);
    cancelTimer();
    // A login that never answers would leave the buttons off for good, so they come back after 10
    // seconds while the login itself stays pending.
    if (gate.loop) m_timer = gate.loop->setTimeout(REENABLE_MS, m_life.guard([this] {
        m_timer = 0;
        setButtons(true);
    }));
    gate.connect(
        m_life, [this] {
            cancelTimer();
            loadRecord();
        },
        [this](const std::string& type) {
            cancelTimer();
            setButtons(true);
            // On iOS a cancelled login starts over at once, which turns the buttons off again.
            // Elsewhere the player is left with the two buttons.
            if (type == "cancel" && guestGate().ios) connect();
        },
        "");
}

// A failed load is asked for again without limit, since the login has already succeeded and the
// start-up cannot go on without an answer. A player without a record counts as loaded and is
// handed over with the mark alone.
void GuestPlay::loadRecord() {
    auto& gate = guestGate();
    gate.loadOwnRecord(
        m_life,
        [this](std::optional<nlohmann::json> data) {
            auto& g = guestGate();
            // The data is handed over before the start-up continues, so the next step finds it in
            // place. The popup closes last because closing it ends m_life.
            call([&] { if (g.handOver) g.handOver(markedPlayerObject(data)); });
            call(g.continueStartup);
            close(*this);
        },
        [this] { loadRecord(); });
}

void GuestPlay::destroy() {
    cancelTimer();
    m_life.reset();
    m_fbConnetBtn.reset();
    m_notNowBtn.reset();
    fw::BingoUIScreen::destroy();
}

// ---- GuestLogin

std::shared_ptr<GuestLogin> GuestLogin::show() {
    try {
        return showPopup<GuestLogin>("GuestLogin", upsellContent("guestLogin"));
    } catch (const std::exception& e) {
        fw::Dev::log(std::string("GuestLogin: ") + e.what());
        return nullptr;
    }
}

void GuestLogin::init() {
    fw::BingoUIScreen::init();
    auto& gate = guestGate();
    removeChild(content(), "closeBtn");
    // The prompt is kept because both the first click and play() compare the field's text with it.
    // Without a text lookup the id itself serves as the prompt.
    m_prompt = gate.text ? gate.text("IDS_TAVI_TYPE_GUEST") : "IDS_TAVI_TYPE_GUEST";
    m_guestTxt = content()->getChildByNameAs<rt::TextField>("guestTxt");
    if (m_guestTxt) {
        m_guestTxt->setType(rt::TextFieldType::Input);
        m_guestTxt->setText(m_prompt);
        // The first click into the untouched prompt clears it.
        m_fieldClick = m_guestTxt->addEventListener(rt::MouseEvent::MOUSE_DOWN, m_life, [this](rt::Event&) {
            if (m_guestTxt && m_guestTxt->text() == m_prompt) {
                m_guestTxt->setText("");
                m_guestTxt->removeEventListener(m_fieldClick);
            }
        });
    }
    auto box = [this](const char* name) -> std::shared_ptr<fw::CheckBox> {
        auto clip = content()->getChildByNameAs<rt::MovieClip>(name);
        return clip ? fw::create<fw::CheckBox>(fw::PropertySet::withContent(clip)) : nullptr;
    };
    m_female = box("showCheckFemale");
    m_male = box("showCheckMale");
    // The popup opens with female chosen, so one gender is set even if the player touches neither
    // box.
    if (m_female) m_female->check();
    if (m_male) m_male->uncheck();
    m_group = fw::CheckBoxGroup::make(false);
    if (m_female) m_group->add(m_female);
    if (m_male) m_group->add(m_male);
    m_errorPopUp = content()->getChildByName("errorPopUp");
    // The panel is taken off the popup but kept in m_errorPopUp. Whether it has a parent is the
    // record of whether an error is showing.
    if (m_errorPopUp) content()->removeChild(*m_errorPopUp);
    m_fbConnetBtn = addButton("fbConnetBtn", [this](rt::Event&) { connectSocial(); });
    m_playBtn = addButton("playBtn", [this](rt::Event&) { play(); });
}

std::optional<std::string> GuestLogin::shownError() const {
    if (!m_errorPopUp || !m_errorPopUp->parent()) return std::nullopt;
    auto panel = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(m_errorPopUp);
    auto text = panel ? panel->getChildByNameAs<rt::TextField>("text") : nullptr;
    // An empty string means the panel is up but has no text field, unlike nullopt, which means no
    // panel is showing.
    return text ? text->text() : std::string();
}

void GuestLogin::showError(const std::string& message, bool hideLater) {
    if (!m_errorPopUp) return;
    auto panel = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(m_errorPopUp);
    if (auto text = panel ? panel->getChildByNameAs<rt::TextField>("text") : nullptr) text->setText(message);
    content()->addChild(m_errorPopUp);
    auto* loop = guestGate().loop;
    // The timer of an earlier message must not hide a newer one. With errors at 0 and 2000 ms the
    // panel goes at 5000 ms, not at 3000. A message with hideLater off stays until another one
    // replaces it.
    if (m_hideTimer && loop) loop->cancelTimer(m_hideTimer);
    m_hideTimer = 0;
    if (hideLater && loop) m_hideTimer = loop->setTimeout(ERROR_MS, m_life.guard([this] {
        m_hideTimer = 0;
        hideError();
    }));
}

void GuestLogin::hideError() {
    if (m_errorPopUp && m_errorPopUp->parent()) content()->removeChild(*m_errorPopUp);
}

void GuestLogin::setButtons(bool on) {
    if (m_fbConnetBtn) m_fbConnetBtn->setEnabled(on);
    if (m_playBtn) m_playBtn->setEnabled(on);
}

// Name and gender are stored only after the check has passed and before the login starts. A
// refused entry changes nothing but the error panel, and the buttons stay on.
void GuestLogin::play() {
    auto& gate = guestGate();
    const std::string name = m_guestTxt ? m_guestTxt->text() : "";
    const bool female = m_female && m_female->isChecked();
    const bool male = m_male && m_male->isChecked();
    if (auto problem = guestLoginProblem(name, m_prompt, female, male, gate.isBadWord)) {
        showError(*problem, true);
        return;
    }
    Guest::setName(name);
    Guest::setGender(female ? "Female" : "Male");
    startConnect(name);
}

// Only this path sets the upsell mark; playing on as a guest does not. The empty name is what
// tells connect to use the social network.
void GuestLogin::connectSocial() {
    call(guestGate().markUpsell);
    startConnect("");
}

void GuestLogin::startConnect(const std::string& guestName) {
    auto& gate = guestGate();
    setButtons(false);
    call(gate.showLoading);
    gate.connect(
        m_life, [this] { loadRecord(); },
        [this](const std::string& type) {
            call(guestGate().hideLoading);
            setButtons(true);
            // A cancelled login was the player's own choice and gets no message; only "failed"
            // shows one.
            if (type == "failed") showError("Connection problem", false);
        },
        guestName);
}

void GuestLogin::loadRecord() {
    guestGate().loadOwnRecord(
        m_life,
        [this](std::optional<nlohmann::json> data) {
            auto& g = guestGate();
            if (g.handOver) g.handOver(markedPlayerObject(data));
            // Unlike GuestPlay, this popup does not close itself here. It passes itself to the
            // start-up, before the next step runs, and leaves the closing to it.
            if (g.setGuestScreen) g.setGuestScreen(std::static_pointer_cast<fw::BaseUIScreen>(shared_from_this()));
            call(g.continueStartup);
        },
        [this] { loadRecord(); });
}

void GuestLogin::destroy() {
    if (m_hideTimer && guestGate().loop) guestGate().loop->cancelTimer(m_hideTimer);
    m_life.reset();
    if (m_group) m_group->destroy();
    m_group.reset();
    m_female.reset();
    m_male.reset();
    m_guestTxt.reset();
    m_errorPopUp.reset();
    m_fbConnetBtn.reset();
    m_playBtn.reset();
    fw::BingoUIScreen::destroy();
}

// ---- Register

std::shared_ptr<Register> Register::show(const std::string& variant) {
    try {
        return showPopup<Register>("Register",
                                   fw::fromLibrary("ingameUI", "createAccount", fw::UIManager::i()->popupContainer),
                                   variant);
    } catch (const std::exception& e) {
        fw::Dev::log(std::string("Register: ") + e.what());
        return nullptr;
    }
}

void Register::init() {
    fw::BingoUIScreen::init();
    auto& gate = guestGate();
    if (auto clip = std::dynamic_pointer_cast<rt::MovieClip>(content())) {
        // The artwork has a frame for each variant: "coins" asks for the frame "coins", or
        // "coins_new" on the portal. gotoAndStop() runs only for a label that exists, so an
        // unknown variant leaves the clip where it is.
        const std::string frame = m_variant + (gate.portava ? "_new" : "");
        for (const auto& label : clip->currentLabels())
            if (label.name == frame) clip->gotoAndStop(frame);
    }
    m_signUpBtn = addButton("signUpBtn", [](rt::Event&) {
        // The amounts are saved first because registration leaves the game's page, and nothing
        // after it can be relied on to run. The sign-in button keeps the same order.
        call(guestGate().saveGuest);
        call(guestGate().registerWeb);
    });
    // On the portal m_signInBtn stays null.
    if (!gate.portava)
        m_signInBtn = addButton("signInBtn", [](rt::Event&) {
            call(guestGate().saveGuest);
            call(guestGate().registerFacebook);
        });
    m_closeBtn = addButton("closeBtn", [this](rt::Event&) {
        call(guestGate().saveGuest);
        close(*this);
        call(guestGate().restartLobby);
    });
}

void Register::destroy() {
    m_signUpBtn.reset();
    m_signInBtn.reset();
    m_closeBtn.reset();
    fw::BingoUIScreen::destroy();
}

// ---- GuestParent

namespace {

// The switch outlives the popup that started it: every popup closes as it begins.
rt::Lifetime& switchLife() {
    static rt::Lifetime life;
    return life;
}

} // namespace

void switchGuestToSocialPlayer(std::function<void(const std::string& type)> failed) {
    auto& gate = guestGate();
    // Checked before the overlay, the mark and the disconnect, so a refusal has nothing to undo.
    if (!gate.connect) {
        // Told as a failed login, so whoever asked gives its buttons back.
        fw::Dev::log("guest switch: no login; the guest stays");
        if (failed) failed("failed");
        return;
    }
    call(gate.showLoading);
    call(gate.markUpsell);
    call(gate.disconnectSession);
    gate.connect(
        switchLife(), [] { call(guestGate().switchToSocialPlayer); },
        [failed = std::move(failed)](const std::string& type) {
            // The session is rejoined before the caller hears of the error. The loading overlay is
            // left up on purpose: the caller may try again at once, so hiding it is the caller's
            // task.
            call(guestGate().rejoinSession);
            if (failed) failed(type);
        },
        "");
}

// Creates the popup without adding it to the manager here, unlike showPopup(). The definition sits
// in this source file, so other files cannot instantiate it.
template <class T>
std::shared_ptr<T> GuestParent::build(const char* symbol) {
    try {
        auto popup = fw::create<T>(upsellContent(symbol));
        call(guestGate().hideLoading);
        return popup;
    } catch (const std::exception& e) {
        fw::Dev::log(std::string(symbol) + ": " + e.what());
        return nullptr;
    }
}

std::shared_ptr<GuestGift> GuestGift::show() { return build<GuestGift>("guestGift"); }
std::shared_ptr<GuestPowerUp> GuestPowerUp::show() { return build<GuestPowerUp>("guestPowerUp"); }
std::shared_ptr<GuestMyTeam> GuestMyTeam::show() { return build<GuestMyTeam>("guestMyTeam"); }

// Does not use build() because its constructor also takes the callback.
std::shared_ptr<GuestShared> GuestShared::show(std::function<void()> callback) {
    try {
        auto popup = fw::create<GuestShared>(upsellContent("guestShare"), std::move(callback));
        call(guestGate().hideLoading);
        return popup;
    } catch (const std::exception& e) {
        fw::Dev::log(std::string("guestShare: ") + e.what());
        return nullptr;
    }
}

void GuestParent::init() {
    fw::BingoUIScreen::init();
    // The lambdas call virtual methods, so a subclass changes a button by overriding its handler
    // and need not wire it again.
    m_fbConnetBtn = addButton("fbConnetBtn", [this](rt::Event&) { onConnectClick(); });
    m_closeBtn = addButton("closeBtn", [this](rt::Event&) { onCloseClick(); });
}

void GuestParent::setButtons(bool on) {
    if (m_fbConnetBtn) m_fbConnetBtn->setEnabled(on);
    if (m_closeBtn) m_closeBtn->setEnabled(on);
}

// Closes every popup before the login starts, so an error normally finds this one gone and takes
// the branch that lets the guest play on.
void GuestParent::onConnectClick() {
    auto& gate = guestGate();
    UpSell::setMerging(true);
    setButtons(false);
    if (gate.inRoom && gate.inRoom()) call(gate.leaveRoom);
    // Holds this popup while the manager closes every popup, this one included.
    auto self = std::static_pointer_cast<GuestParent>(shared_from_this());
    fw::UIManager::i()->removeAllPopupScreens();
    self->startSocialLogin();
}

void GuestParent::startSocialLogin() {
    // A weak pointer, so a pending login does not keep a closed popup alive.
    std::weak_ptr<GuestParent> weak = std::static_pointer_cast<GuestParent>(shared_from_this());
    switchGuestToSocialPlayer([weak](const std::string& type) {
        call(guestGate().showTopBarButtons);
        auto popup = weak.lock();
        const auto& open = fw::UIManager::i()->popupScreens();
        // The object may outlive its place on screen, so being alive is not enough: it must still
        // have content and be in the manager's list. Only then may a cancel restart the login or a
        // failure turn its buttons on.
        if (!popup || !popup->content() || !open || std::find(open->begin(), open->end(), popup) == open->end()) {
            // The popup closed as the login began: the guest plays on.
            UpSell::setMerging(false);
            call(guestGate().hideLoading);
            return;
        }
        if (type == "cancel") {
            popup->startSocialLogin();
        } else if (type == "failed") {
            UpSell::setMerging(false);
            call(guestGate().hideLoading);
            popup->setButtons(true);
        }
    });
}

void GuestParent::onCloseClick() { close(*this); }

void GuestParent::destroy() {
    m_fbConnetBtn.reset();
    m_closeBtn.reset();
    fw::BingoUIScreen::destroy();
}

// Does not close the popups itself, so an error can find this one still open: a cancel then asks
// for the login again.
void GuestShared::onConnectClick() {
    auto self = std::static_pointer_cast<GuestParent>(shared_from_this());
    call(guestGate().leaveRoom);
    startSocialLogin();
}

void GuestShared::onCloseClick() {
    // Runs a copy because the callback may lead to destroy(), which empties m_callback, and a
    // std::function must not be cleared while it is running.
    auto callback = m_callback;
    if (callback) callback();
    close(*this);
}

void GuestShared::destroy() {
    m_callback = {};
    GuestParent::destroy();
}

// ---- UpsellFacebook

std::shared_ptr<UpsellFacebook> UpsellFacebook::show() {
    // Set before the popup is built, so showing() is already true during its creation; the catch
    // takes it back.
    s_showing = true;
    try {
        auto popup = showPopup<UpsellFacebook>("UpsellFacebook", upsellContent("upsellFacebook"));
        popup->m_hasContent = true;
        return popup;
    } catch (const std::exception& e) {
        s_showing = false;
        fw::Dev::log(std::string("Error creating UpsellFacebook:\n") + e.what());
        return nullptr;
    }
}

void UpsellFacebook::init() {
    fw::BingoUIScreen::init();
    m_continueBtn = addButton("continueBtn", [this](rt::Event&) { close(*this); });
}

void UpsellFacebook::destroy() {
    // m_hasContent is set only once show() has succeeded and is cleared here. A second destroy()
    // therefore cannot reset the flag while a newer popup is showing.
    if (m_hasContent) {
        m_continueBtn.reset();
        s_showing = false;
        m_hasContent = false;
    }
    fw::BingoUIScreen::destroy();
}

} // namespace svc
