/*
 * Puts up a paged help popup from a library that may first have to be loaded. Opening shows a
 * loading indicator, gets the library and builds the screen, which reads its frame labels once,
 * filters them through the page rules and from then on works by an index into the kept labels.
 * Turning a page moves that index and redraws. The redraw sets the buttons and texts again,
 * because a change of frame can bring new children. The pending load callbacks and the screen
 * share one services object.
 */
#include "lobby/HelpScreen.h"

#include "framework/dev/Dev.h"
#include "framework/locale/Locale.h"
#include "framework/display/LibraryContent.h"
#include "framework/screens/StagePlacement.h"
#include "framework/screens/UIManager.h"
#include "framework/ui/Button.h"
#include "runtime/display/InteractiveObject.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/TextField.h"

namespace lobby {

namespace {

constexpr const char* kRoomPage = "checkRoom_";
// The length of "checkRoom_", 10 characters. The two constants have to change together, since
// roomOfPage cuts the label at this offset.
constexpr std::size_t kRoomPrefix = 10;

// Reads the number after the prefix and accepts it only when it runs to the end of the label:
// "checkRoom_12" gives 12, while "checkRoom_12b" stops after two of three characters and gives
// none. The caller has to check the prefix first.
std::optional<std::int32_t> roomOfPage(const std::string& label) {
    // stoi throws when there are no digits or when the number does not fit an int; both count as
    // no room.
    try {
        std::size_t used = 0;
        const int id = std::stoi(label.substr(kRoomPrefix), &used);
        if (used != label.size() - kRoomPrefix) return std::nullopt;
        return id;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

bool dropped(const std::string& label, const HelpPageRules& rules) {
    if (label.rfind(kRoomPage, 0) == 0) {
        const auto room = roomOfPage(label);
        // A page naming no room record is about no room the player can reach.
        if (!room) return true;
        // The document's mark counts on the web only. Without the callback the page goes on to the
        // next test.
        if (rules.web && rules.disabledInDocument && rules.disabledInDocument(*room)) return true;
        // Without the callback the room counts as absent from the list, so a room page stays only
        // on an active value of 1 or more; 0 and none both drop it.
        const auto active = rules.downloadableActive ? rules.downloadableActive(*room) : std::nullopt;
        return !active || *active < 1;
    }
    // The word may stand anywhere in the label. Without the callback the page stays.
    if (label.find("Earning") != std::string::npos)
        return rules.allNoPriceCollections && rules.allNoPriceCollections();
    return false;
}

void showPart(const std::shared_ptr<rt::DisplayObject>& object, bool visible) {
    if (object) object->setVisible(visible);
}

} // namespace

std::vector<std::string> keptHelpPages(const std::vector<std::string>& labels, const HelpPageRules& rules) {
    std::vector<std::string> kept;
    for (const auto& label : labels)
        if (!dropped(label, rules)) kept.push_back(label);
    return kept;
}

void HelpScreen::open(std::shared_ptr<const HelpServices> services) {
    if (services->showLoading) services->showLoading();
    // A library already requested is not loaded again: the screen is built within this call.
    if (services->libraryRequested && services->libraryRequested()) return build(services);
    fw::Dev::log("Loading Help Screen");
    if (!services->loadLibrary) {
        fw::Dev::log("Help screen load error: no loader for the help library");
        if (services->hideLoading) services->hideLoading();
        return;
    }
    // Both callbacks hold the shared pointer by value, so the services live on after this call
    // returns while the load is pending.
    services->loadLibrary([services] { build(services); },
                          [services](const std::string& error) {
                              fw::Dev::log("Help screen load error: " + error);
                              if (services->hideLoading) services->hideLoading();
                          });
}

void HelpScreen::build(const std::shared_ptr<const HelpServices>& services) {
    fw::Dev::log("Help Screen Loaded");
    // Hidden before the screen is created, so a failure below does not leave the indicator up.
    if (services->hideLoading) services->hideLoading();
    auto* manager = fw::UIManager::i();
    std::shared_ptr<HelpScreen> help;
    try {
        help = fw::create<HelpScreen>(fw::fromLibrary(kLibrary, kClass, manager->popupContainer), services);
    } catch (const std::exception& e) {
        fw::Dev::log(std::string("Error showing help screen: ") + e.what());
        return;
    }
    manager->addPopUpScreen(help);
}

std::shared_ptr<rt::DisplayObject> HelpScreen::part(const char* name) const {
    return content() ? content()->getChildByName(name) : nullptr;
}

void HelpScreen::init() {
    fw::BingoUIScreen::init();
    std::vector<std::string> labels;
    if (auto clip = std::dynamic_pointer_cast<rt::MovieClip>(content())) {
        // Keeps the clip from playing on through its frames; from here showPage alone moves it,
        // one label at a time.
        clip->stop();
        for (const auto& label : clip->currentLabels()) labels.push_back(label.name);
    }
    // m_page indexes this filtered list, not the clip's frames, so both are set before the first
    // showPage.
    m_pages = keptHelpPages(labels, m_services->rules);
    m_page = 0;
    addButton("nextBtn", [this](rt::Event&) { next(); });
    addButton("closeBtn", [this](rt::Event&) {
        fw::UIManager::i()->removePopupScreen(std::static_pointer_cast<fw::BaseUIScreen>(shared_from_this()));
    });
    if (m_services->mobile) {
        addButton("privacyBtn", [this](rt::Event&) {
            const std::string url = m_services->privacyUrl ? m_services->privacyUrl() : std::string();
            if (m_services->openUrl && !url.empty()) m_services->openUrl(url);
            else fw::Dev::log("help: no privacy policy address");
        });
        if (auto id = content()->getChildByNameAs<rt::TextField>("text_playerId"); id && m_services->playerId)
            id->setText(m_services->playerId());
    }
    showPage();
    scheduleTestNotifications();
}

// The frame is changed first and the parts are looked up afterwards, so that the visibility set
// below lands on the children of the page now shown. A label the clip refuses is logged, and the
// buttons are still brought up to date.
void HelpScreen::showPage() {
    if (m_pages.empty()) return;
    const std::string& label = m_pages[static_cast<std::size_t>(m_page)];
    if (auto clip = std::dynamic_pointer_cast<rt::MovieClip>(content())) {
        try {
            clip->gotoAndStop(label);
            // The page's own texts are new with its frame.
            if (const fw::Locale* locale = fw::Locale::i()) locale->localizeScreen(*clip);
            // Drawn for the web page's stage: on any other the page's panel
            // stands in the middle and its new shade covers the whole stage.
            fw::centreNamedPanelOnStage(clip.get(), "background");
        } catch (const std::exception& e) {
            fw::Dev::log("help: no page " + label + ": " + e.what());
        }
    }
    // With four pages last is 3: page 0 hides the back button and page 3 the next button. A single
    // page hides both.
    const int last = static_cast<int>(m_pages.size()) - 1;
    showPart(part("backBtn"), m_page != 0);
    showPart(part("nextBtn"), m_page != last);
    // The privacy button and the player's id (with its label) are a device's
    // only; every page of the art carries them, so the web hides them again
    // on each page it shows.
    showPart(part("privacyBtn"), m_services->mobile && m_page == 0);
    if (!m_services->mobile)
        for (const char* name : {"text_playerId", "playerLabel"}) showPart(part(name), false);
    showPart(part("continueBtn"), false);
    if (label != "Credits") return;
    if (auto title = std::dynamic_pointer_cast<rt::InteractiveObject>(part("text_title"))) title->setMouseEnabled(false);
    auto credits = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(part("text_credits"));
    if (!credits) return;
    // Neither the credits nor anything inside them takes the mouse, so they do not catch clicks
    // meant for what lies beneath.
    credits->setMouseEnabled(false);
    credits->setMouseChildren(false);
    auto holder = credits->getChildByNameAs<rt::DisplayObjectContainer>("creditsText");
    auto version = holder ? holder->getChildByNameAs<rt::TextField>("versionTxt") : nullptr;
    if (version && m_services->version) version->setText(m_services->version());
}

void HelpScreen::back() {
    if (m_page == 0) return;
    --m_page;
    showPage();
}

// Stops at the last page without wrapping. With no pages at all, 0 + 1 >= 0 holds and nothing
// happens.
void HelpScreen::next() {
    if (m_page + 1 >= static_cast<int>(m_pages.size())) return;
    ++m_page;
    showPage();
}

void HelpScreen::scheduleTestNotifications() {
    const HelpServices& s = *m_services;
    // The switch, the sender and the clock are all needed; the two blackout callbacks are optional
    // and fall back to 0 days and an empty name.
    if (!s.testNotifications || !s.testNotifications() || !s.sendNotification || !s.nowMs) return;
    // One clock reading serves all three, which puts them one, two and three minutes ahead in
    // milliseconds.
    const double now = s.nowMs();
    s.sendNotification(now + 60000, "Your friend Bingo Buddy just played Bingo Glimmo!");
    s.sendNotification(now + 120000, "Your friends sent you gifts yesterday! Maybe today they sent you some more?");
    const int days = s.blackoutDaysLeft ? s.blackoutDaysLeft() : 0;
    const std::string name = s.blackoutName ? s.blackoutName() : std::string();
    s.sendNotification(now + 180000,
                       "Hurry up! Just " + std::to_string(days) + " days left to play the " + name + "!");
}

void HelpScreen::destroy() {
    // An empty list also makes any later page turn harmless to the clip, as showPage returns at
    // once.
    m_pages.clear();
    fw::BingoUIScreen::destroy();
}

// The slots are listed by hand, so a callback added to HelpServices has to be added here to be
// reported. Those in the page rules are not listed; dropped has a fallback for each.
std::vector<std::string> HelpServices::missingSlots() const {
    return rt::unsetSlots("help", {RT_SLOT(*this, showLoading), RT_SLOT(*this, hideLoading),
                                   RT_SLOT(*this, libraryRequested), RT_SLOT(*this, loadLibrary),
                                   RT_SLOT(*this, playerId), RT_SLOT(*this, version), RT_SLOT(*this, privacyUrl),
                                   RT_SLOT(*this, openUrl), RT_SLOT(*this, testNotifications), RT_SLOT(*this, nowMs),
                                   RT_SLOT(*this, sendNotification), RT_SLOT(*this, blackoutDaysLeft),
                                   RT_SLOT(*this, blackoutName)});
}

} // namespace lobby
