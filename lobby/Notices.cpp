/*
 * Builds the notices from the "ui" library, fills their texts and takes them down through the
 * screen manager. One helper does the building, and the make functions leave registering to their
 * caller, while showLoadError and showAddress register too. A timed notice ends in the virtual
 * closePopUp, whether its timer or a caller closes it, so a subclass can add its own step there.
 * An error notice chooses between link, reconnect and plain close at the moment of the click. The
 * reconnect function is shared by all error notices and has to be installed before a coin change
 * can be sent again.
 */
#include "lobby/Notices.h"

#include <algorithm>
#include <cctype>

#include "framework/context/AppContext.h"
#include "framework/context/ScreenHooks.h"
#include "framework/dev/Dev.h"
#include "framework/display/LibraryContent.h"
#include "framework/locale/Locale.h"
#include "framework/screens/StagePlacement.h"
#include "framework/screens/UIManager.h"
#include "framework/ui/Button.h"
#include "runtime/core/Lifetime.h"
#include "runtime/display/TextField.h"
#include "service/FBManager.h"

namespace lobby {

namespace {

// The layer only tells where the art belongs; nothing is registered here. A standard exception on
// the way is logged under the class name and becomes null, so callers must test the result.
template <class T, class... Args>
std::shared_ptr<T> build(const char* className, const std::shared_ptr<rt::DisplayObjectContainer>& layer,
                         Args&&... args) {
    try {
        auto notice = fw::create<T>(fw::fromLibrary("ui", className, layer), std::forward<Args>(args)...);
        // Drawn for the phones' stage: on the web page's (and any other of
        // another size) its panel stands in the middle, its dimmer over all.
        if (const auto& art = notice->content())
            if (auto panel = art->getChildByName("panel")) fw::centrePanelOnStage(*art, *panel, art->getChildByName("dim").get());
        return notice;
    } catch (const std::exception& e) {
        fw::Dev::log(std::string("NOTICE ") + className + ": " + e.what());
        return nullptr;
    }
}

void putText(rt::DisplayObjectContainer* art, const char* name, const std::optional<std::string>& text) {
    if (!art || !text) return;
    if (auto field = art->getChildByNameAs<rt::TextField>(name)) field->setText(*text);
}

// A local static exists from its first use, so the hook can be set before any notice is made.
ErrorScreen::Reconnect& reconnectHook() {
    static ErrorScreen::Reconnect hook;
    return hook;
}

} // namespace

bool isWebAddress(const std::string& url) {
    std::string lower = url.substr(0, 8);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    const bool http = lower.rfind("http://", 0) == 0 && url.size() > 7;
    const bool https = lower.rfind("https://", 0) == 0 && url.size() > 8;
    return (http || https) && url.find_first_of(" \t\r\n\"<>") == std::string::npos;
}

// --- TimedNotice -------------------------------------------------------

void TimedNotice::closePopUpInMilliseconds(double ms) {
    // A second call replaces the running timer, so the last time given counts from that call.
    auto& loop = fw::AppContext::current("a timed notice").loop();
    if (m_timer) loop.cancelTimer(*m_timer);
    // The id is dropped before closing, because closing can lead to destroy, which would otherwise
    // cancel a timer that has already fired.
    m_timer = loop.setTimeout(ms, rt::owned(lifetime(), std::function<void()>([this] {
                                  m_timer.reset();
                                  closePopUp();
                              })));
}

void TimedNotice::closePopUp() {
    if (m_closed) return;
    // Set before the removal, so a further call during or after it returns at once.
    m_closed = true;
    auto self = std::static_pointer_cast<fw::BaseUIScreen>(shared_from_this());
    fw::UIManager::i()->removePopupScreen(self);
}

void TimedNotice::setText(const std::optional<std::string>& text) { putText(content().get(), "text", text); }

void TimedNotice::destroy() {
    // The context may already be gone when the screen is torn down; then there is no loop to ask
    // and the id is just forgotten.
    if (m_timer && fw::AppContext::exists()) fw::AppContext::current().loop().cancelTimer(*m_timer);
    m_timer.reset();
    fw::BingoUIScreen::destroy();
}

// --- AssetFail ---------------------------------------------------------

std::shared_ptr<AssetFail> AssetFail::make(std::optional<std::string> text, double closeMs) {
    return build<AssetFail>("serverRestart", fw::UIManager::i()->overlayContainer, std::move(text), closeMs);
}

// A null notice is not registered but is still returned, so the caller can tell that nothing was
// shown.
std::shared_ptr<AssetFail> AssetFail::showLoadError(const std::string& what) {
    auto notice = make("Error loading " + what, 5000);
    if (notice) fw::UIManager::i()->addPopUpScreen(notice);
    return notice;
}

void AssetFail::init() {
    TimedNotice::init();
    // Without a text the art keeps its own wording and nothing goes to the error log.
    if (m_text) {
        setText(m_text);
        if (svc::FBManager::exists())
            if (const auto& client = svc::FBManager::instance().client())
                client->errorLog().writeError("Asset load error", *m_text, "", {});
    }
    // With 0, the default of make, no timer starts and the notice stays until something else
    // closes it.
    if (m_closeMs > 0) closePopUpInMilliseconds(m_closeMs);
}

// --- ServerRestart -----------------------------------------------------

std::shared_ptr<ServerRestart> ServerRestart::make(std::optional<std::string> text, std::function<void()> onClose) {
    return build<ServerRestart>("serverRestart", fw::UIManager::i()->overlayContainer, std::move(text),
                                std::move(onClose));
}

void ServerRestart::init() {
    TimedNotice::init();
    setText(m_text);
}

// Overrides the timed close, so the callback runs for a timer as well as for a direct call. It is
// moved out first: a callback that itself closes the notice finds it empty and does not run twice.
// It runs while closed() is still false, before the notice is removed.
void ServerRestart::closePopUp() {
    if (closed()) return;
    auto callback = std::move(m_onClose);
    m_onClose = {};
    if (callback) callback();
    TimedNotice::closePopUp();
}

void ServerRestart::destroy() {
    // A notice destroyed without closePopUp drops its callback unrun.
    m_onClose = {};
    TimedNotice::destroy();
}

// --- ErrorScreen -------------------------------------------------------

void ErrorScreen::setReconnect(Reconnect reconnect) { reconnectHook() = std::move(reconnect); }

std::shared_ptr<ErrorScreen> ErrorScreen::make(std::optional<std::string> text, std::optional<std::string> link,
                                               std::optional<std::string> coinChange, std::string reason) {
    return build<ErrorScreen>("errorMessage", fw::UIManager::i()->popupContainer, std::move(text), std::move(link),
                              std::move(coinChange), std::move(reason));
}

// No link and no coin change are passed, so a click on the close button goes straight to close.
std::shared_ptr<ErrorScreen> ErrorScreen::makeFrom(const char* art, std::optional<std::string> text) {
    return build<ErrorScreen>(art, fw::UIManager::i()->popupContainer, std::move(text), std::nullopt, std::nullopt,
                              std::string());
}

void ErrorScreen::init() {
    fw::BingoUIScreen::init();
    putText(content().get(), "text_1", m_text);
    m_closeBtn = addButton("closeBtn", [this](rt::Event&) { onCloseClick(); });
}

// The link goes first: with both a link and a coin change, the change is not sent. Only the plain
// case closes at once; the link case leaves the popup up, and the reconnect case closes it once
// the session is joined.
void ErrorScreen::onCloseClick() {
    if (m_link) {
        // The popup stays: the player may open the link again.
        if (!isWebAddress(*m_link)) {
            fw::Dev::log("ERROR SCREEN: not a web address, not opened: " + *m_link);
            return;
        }
        if (const auto& open = fw::ScreenHooks::current().openUrl) open(*m_link, "_blank");
        return;
    }
    if (m_coinChange) {
        const auto& reconnect = reconnectHook();
        if (!reconnect) {
            fw::Dev::log("ERROR SCREEN: no session to reconnect; the coin change waits");
            return;
        }
        // Disabled before the reconnect starts, so that further clicks do not send the same coin
        // change again.
        if (m_closeBtn) m_closeBtn->setEnabled(false);
        // Joining may come after the popup is gone, so the callback holds it weakly and also
        // checks that it was not destroyed.
        std::weak_ptr<ErrorScreen> weak = std::static_pointer_cast<ErrorScreen>(shared_from_this());
        reconnect(*m_coinChange, m_reason, [weak] {
            if (auto self = weak.lock(); self && !self->destroyed()) self->close();
        });
        return;
    }
    close();
}

void ErrorScreen::close() {
    fw::UIManager::i()->removePopupScreen(std::static_pointer_cast<fw::BaseUIScreen>(shared_from_this()));
}

void ErrorScreen::destroy() {
    m_closeBtn.reset();
    fw::BingoUIScreen::destroy();
}

void AddressNotice::init() {
    ErrorScreen::init();
    const auto* manager = fw::UIManager::i();
    if (!manager->popupScreens()) return;
    for (const auto& popup : *manager->popupScreens()) {
        const auto& art = popup ? popup->content() : nullptr;
        // Popups that are already hidden are left out of the list; otherwise destroy would show
        // them although they were hidden before. Art on another layer stays untouched.
        if (!art || !art->visible() || art->parent() != manager->popupContainer.get()) continue;
        art->setVisible(false);
        m_hidden.push_back(art);
    }
}

void AddressNotice::destroy() {
    // The pointers are weak, so a popup released in the meantime is skipped.
    for (const auto& hidden : m_hidden)
        if (auto art = hidden.lock()) art->setVisible(true);
    m_hidden.clear();
    ErrorScreen::destroy();
}

std::shared_ptr<ErrorScreen> showAddress(const std::string& url) {
    // The address goes in as the text and not as the link, so the close button closes the notice
    // instead of trying to open the address again.
    auto notice = build<AddressNotice>("errorMessage", fw::UIManager::i()->popupContainer, std::optional<std::string>(url),
                                       std::optional<std::string>(), std::optional<std::string>(), std::string());
    if (!notice) return nullptr;
    // The English title stands when there is no context, no locale or no such string.
    std::string title = "Open in your browser";
    if (fw::AppContext::exists() && fw::AppContext::current("the address notice").hasLocale())
        title = fw::Locale::i()->getString("IDS_TAVI_OPEN_IN_BROWSER").value_or(title);
    putText(notice->content().get(), "title", title);
    fw::UIManager::i()->addPopUpScreen(notice);
    return notice;
}

// --- WaitingServer and RestartGame --------------------------------------

std::shared_ptr<WaitingServer> WaitingServer::make() {
    return build<WaitingServer>("waitingServer", fw::UIManager::i()->popupContainer);
}

void WaitingServer::init() {
    fw::BingoUIScreen::init();
    if (content())
        if (auto connecting = content()->getChildByName("connectingBtn")) connecting->setVisible(true);
}

std::shared_ptr<RestartGame> RestartGame::make() {
    return build<RestartGame>("restartGame", fw::UIManager::i()->popupContainer);
}

} // namespace lobby
