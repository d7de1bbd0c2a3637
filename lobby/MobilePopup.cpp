/*
 * Shows an announcement over the lobby and carries out the action of its button. shouldOpen()
 * decides from the frequency words and a record of ids whether it is due, open() builds the popup
 * and lists it with the screen manager, and init() fills it from the announcement's XML and starts
 * loading its picture. The popup ends through close() or press(); both take it off the list and
 * then let the lobby continue, and m_closed keeps that to one time.
 */
#include "lobby/MobilePopup.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "framework/dev/Dev.h"
#include "framework/display/LibraryContent.h"
#include "framework/screens/StagePlacement.h"
#include "framework/screens/UIManager.h"
#include "framework/ui/Button.h"
#include "lobby/Notices.h"
#include "runtime/display/TextField.h"
#include "runtime/core/EmptyHook.h"
#include "runtime/core/Wiring.h"
#include "runtime/store/ConfinedPath.h"

namespace lobby {

namespace {

std::string lower(std::string text) {
    // The lambda takes an unsigned char because tolower() is undefined for negative values, which
    // a plain char can hold for non-ASCII bytes.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

void timedNotice(const std::string& text, double ms) {
    if (auto notice = AssetFail::make(text, ms)) fw::UIManager::i()->addPopUpScreen(notice);
}

// The whole text has to be a number that fits: "12" gives 12, while "12a", " 12", an empty text or
// an overflowing one gives 0.
std::int32_t wholeNumber(const std::string& text) {
    std::int32_t value = 0;
    auto [stop, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && stop == text.data() + text.size() ? value : 0;
}

void run(const std::function<void()>& step, const char* hook) { rt::callHook(step, std::string("announcement: ") + hook); }

} // namespace

// The record is changed in place and not saved here. With id 7 and "Once", an empty record gives
// true and becomes [7], and the next call gives false. "Always" gives true each time but lists the
// id once, and wins if both words appear. With neither word the answer is false and no id is
// added.
bool MobilePopup::shouldOpen(std::int64_t id, const std::string& frequency, nlohmann::json& record) {
    if (!record.is_array()) record = nlohmann::json::array();
    // The type is tested before the value is read, so entries that are not whole numbers are
    // skipped instead of throwing.
    const bool listed = std::any_of(record.begin(), record.end(), [id](const nlohmann::json& v) {
        return v.is_number_integer() && v.get<std::int64_t>() == id;
    });
    const std::string words = lower(frequency);
    const bool always = words.find("always") != std::string::npos;
    if (!always && words.find("once") == std::string::npos) return false;
    if (!listed) record.push_back(id);
    return always || !listed;
}

std::shared_ptr<MobilePopup> MobilePopup::open(MobilePopupServices services) {
    auto* manager = fw::UIManager::i();
    std::shared_ptr<MobilePopup> popup;
    try {
        popup = fw::create<MobilePopup>(fw::fromLibrary(kLibrary, kClass, manager->popupContainer), std::move(services));
    } catch (const std::exception& e) {
        // A popup that cannot be built leaves a timed notice, and the caller gets null.
        timedNotice(std::string("Error loading MobilePopup\n\n0 ") + e.what(), kArtNoticeMs);
        return nullptr;
    }
    // On the popup list like every other window over the lobby, so what
    // asks whether a popup is open (the entry popups, the tutorial, the
    // daily spinner) waits for it rather than coming over it.
    manager->addPopUpScreen(popup);
    return popup;
}

void MobilePopup::init() {
    fw::BingoUIScreen::init();
    // Drawn for the phones' stage: on another it stands whole in the middle.
    if (auto panel = content()->getChildByName("panel"))
        fw::centrePanelOnStage(*content(), *panel, content()->getChildByName("background").get());
    const rt::XmlNode data = m_services.announcement ? m_services.announcement() : rt::XmlNode();
    // Without an announcement the popup keeps its art as drawn, and no button or picture is set
    // up.
    if (!data) return;
    const std::string title = data.child("title") ? data.child("title").text() : std::string();
    if (auto field = content()->getChildByNameAs<rt::TextField>("title"); field && !title.empty()) {
        field->setText(title);
    } else {
        // An empty title is treated like a missing one, and its background goes too so that no
        // bare strip remains.
        for (const char* name : {"title", "titleBg"})
            if (auto part = content()->getChildByName(name)) part->setVisible(false);
    }
    const rt::XmlNode button = data.child("button");
    const std::string type = button ? button.attribute("type") : std::string();
    m_link = button ? button.attribute("href") : std::string();
    m_room = data.child("room") ? wholeNumber(data.child("room").attribute("id")) : 0;
    if (!type.empty()) {
        // The prefix turns the XML's short type into the form that runAction() compares with.
        // Without a type there is nothing to run, so the button is hidden.
        m_action = MobilePopupButtonActionType::kPrefix + type;
        if (auto made = addButton("btn", [this](rt::Event&) { press(); })) made->setText(button.text());
    } else if (auto btn = content()->getChildByName("btn")) {
        btn->setVisible(false);
    }
    m_assetPath = data.child("asset") ? data.child("asset").attribute("url") : std::string();
    auto holder = content()->getChildByNameAs<rt::DisplayObjectContainer>("panelContainer");
    // Captures the path by value and not this, so the loader can still report a failure after the
    // popup is gone.
    const auto failed = [path = m_assetPath](const std::string& error) {
        timedNotice("Error loading Asset from CDN " + path + "\n\n" + error, kAssetNoticeMs);
    };
    // The address comes from downloaded data: it must stay a path inside the content store.
    const std::string pathError = rt::confined::nameError(rt::confined::percentDecoded(m_assetPath));
    // The check looks at the decoded address, because "%2e%2e%2f" shows itself as "../" only after
    // decoding.
    if (!pathError.empty()) return failed(pathError);
    if (!holder) return failed("the popup's art has no panelContainer");
    if (!m_services.loadAsset) {
        rt::emptyHook("announcement: loadAsset");
        return failed("no content loader");
    }
    auto life = weak_from_this();
    m_services.loadAsset(
        m_assetPath, holder,
        [this, life] {
            // The order matters: expired() must be asked before m_closed, which can only be read
            // while the popup exists. The second test covers a popup that is closed but still held
            // by someone.
            if (life.expired() || m_closed) return;
            if (auto spinner = content()->getChildByName("loadingAnimation")) spinner->setVisible(false);
        },
        failed);
}

void MobilePopup::close() {
    if (m_closed) return;
    takeDown();
    if (m_services.lobbyContinue) m_services.lobbyContinue();
}

void MobilePopup::takeDown() {
    // Set before the removal, so a close() or press() that the removal might set off returns at
    // once.
    m_closed = true;
    auto self = std::static_pointer_cast<fw::BaseUIScreen>(shared_from_this());
    fw::UIManager::i()->removePopupScreen(self);
}

void MobilePopup::press() {
    if (m_closed) return;
    // The screen list may hold the last owning pointer. This one keeps the popup alive after
    // takeDown(), as the action and the services are still read from its members.
    auto keep = shared_from_this();
    takeDown();
    // Runs after the popup has left the list, so a window opened by the action does not find this
    // one still there. The lobby continues only after that.
    runAction();
    if (m_services.lobbyContinue) m_services.lobbyContinue();
}

void MobilePopup::runAction() {
    namespace A = MobilePopupButtonActionType;
    const MobilePopupServices& s = m_services;
    if (m_action == A::ENTER_ROOM) {
        if (s.playRoom) s.playRoom(m_room);
        if (s.showTopBar) s.showTopBar();
        if (s.hideTopSettings) s.hideTopSettings();
    } else if (m_action == A::SHOW_SPECIAL_ROOMS_IN_CAROUSEL) {
        run(s.gotoSpecialRooms, "gotoSpecialRooms");
    } else if (m_action == A::SHOW_JEWEL_ROOMS_IN_CAROUSEL) {
        run(s.gotoJewelRooms, "gotoJewelRooms");
    } else if (m_action == A::ENTER_TOURNAMENT_ROOM) {
        run(s.gotoTournamentRoom, "gotoTournamentRoom");
    } else if (m_action == A::SHOW_COINS_IN_STORE) {
        run(s.openCoins, "openCoins");
    } else if (m_action == A::SHOW_TICKETS_IN_STORE) {
        run(s.openTickets, "openTickets");
    } else if (m_action == A::SHOW_POWERUPS_IN_STORE) {
        run(s.openPowerUps, "openPowerUps");
    } else if (m_action == A::SHOW_PROFILE) {
        run(s.openProfile, "openProfile");
    } else if (m_action == A::SHOW_INVITE_POPUP) {
        run(s.openInvite, "openInvite");
    } else if (m_action == A::SHOW_GIFTING_POPUP) {
        run(s.openGifting, "openGifting");
    } else if (m_action == A::OPEN_URL) {
        // The link comes from the announcement's data, so anything that is not a web address is
        // logged and goes no further. The popup is already down by then, and press() still lets
        // the lobby continue.
        if (!isWebAddress(m_link)) return fw::Dev::log("announcement: not a web address, not opened: " + m_link);
        if (s.openUrl) s.openUrl(m_link);
    }
    // The prize wheel's action and unknown words only close the popup.
}

} // namespace lobby
