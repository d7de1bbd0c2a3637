/*
 * Puts up three modal popups: a campaign's offer, its reward, and a fixed one for another game.
 * Each static open() goes through openPopup(), which builds the screen on a library clip, adds it
 * to the popup layer, and turns a thrown error into a log line, a timed notice and a null result.
 * The two campaign popups share prepare() for frame and picture, and close() for leaving;
 * CometCrossPromoPopUp keeps its own versions of both. Service callbacks may be unset and are
 * tested before use, and picture callbacks hold a weak pointer because a load can finish after its
 * popup is gone.
 */
#include "crm/CrossPromotionPopups.h"

#include <algorithm>
#include <cctype>

#include "crm/CrossPromotionManager.h"
#include "framework/dev/Dev.h"
#include "framework/display/ClipUtil.h"
#include "framework/display/LibraryContent.h"
#include "framework/screens/UIManager.h"
#include "framework/ui/Button.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/TextField.h"
#include "runtime/core/EmptyHook.h"
#include "runtime/core/Wiring.h"
#include "runtime/store/ConfinedPath.h"

namespace crm {

namespace {

// "a|b|c" into its parts; missing parts read "".
std::vector<std::string> partsOf(const std::string& text, std::size_t count) {
    std::vector<std::string> parts;
    std::size_t from = 0;
    // Stops one part short of count, so the last part keeps whatever bars remain: "Win|5|x" with
    // count 2 gives "Win" and "5|x". With count 3, a plain "Win" breaks out at once and resize()
    // pads it to "Win", "", "". Callers can therefore index up to count - 1 without checking.
    while (parts.size() + 1 < count) {
        const auto bar = text.find('|', from);
        if (bar == std::string::npos) break;
        parts.push_back(text.substr(from, bar - from));
        from = bar + 1;
    }
    parts.push_back(from <= text.size() ? text.substr(from) : std::string());
    parts.resize(count);
    return parts;
}

// A null holder or a missing field is skipped quietly, so callers can try a text in several places
// and only the ones present are filled.
void setText(const std::shared_ptr<rt::DisplayObjectContainer>& holder, const char* name, const std::string& text) {
    if (auto field = holder ? holder->getChildByNameAs<rt::TextField>(name) : nullptr) field->setText(text);
}

std::shared_ptr<rt::MovieClip> clipAt(const std::shared_ptr<rt::DisplayObjectContainer>& holder, const char* name) {
    return holder ? holder->getChildByNameAs<rt::MovieClip>(name) : nullptr;
}

// Shows the frame of that label when the clip has it, else logs.
void showLabel(const std::shared_ptr<rt::MovieClip>& clip, const std::string& label) {
    if (!clip) return;
    // Labels may be absent from the art; catching here keeps one missing frame from failing the
    // whole popup.
    try {
        clip->gotoAndStop(label);
    } catch (const std::exception& e) {
        fw::Dev::log("cross-promotion: " + label + ": " + e.what());
    }
}

// Any type other than 1 or 2 ends up as tickets, including the 0 that callers pass when the
// campaign names no reward type.
const char* rewardLabel(std::int64_t type) {
    if (type == 1) return "coins";
    if (type == 2) return "powerUps";
    return "tickets";
}

// Pairs the frame label to show on the "GettingRewards" clip with the name of the animated child
// looked up on that frame. The spellings have to match the names in the art, so they can't be
// tidied here alone.
struct RewardClip {
    const char* label;
    const char* child;
};
RewardClip rewardClip(std::int64_t type) {
    if (type == 1) return {"geting_coins", "gettingCoins"};
    if (type == 2) return {"geting_powerUps", "gettingPowerUps"};
    return {"geting_ticets", "gettingTickets"};
}

// The notice is a separate argument because the services, which hold it too, are moved into the
// popup: by the time the catch block runs, the caller's copy may already be emptied. Each open()
// copies it out first for that reason.
template <typename Popup, typename... Args>
std::shared_ptr<Popup> openPopup(const char* library, const char* cls, const std::string& failure,
                                 const std::function<void(const std::string&, double)>& notice, double ms,
                                 Args&&... args) {
    auto* manager = fw::UIManager::i();
    try {
        auto popup = fw::create<Popup>(fw::fromLibrary(library, cls, manager->popupContainer), std::forward<Args>(args)...);
        manager->addPopUpScreen(popup);
        return popup;
    } catch (const std::exception& e) {
        fw::Dev::log("cross-promotion: " + failure + ": " + e.what());
        if (notice) notice(failure, ms);
        return nullptr;
    }
}

} // namespace

bool campaignLinkOpens(const std::string& url) {
    std::string scheme = url.substr(0, 8);
    // The unsigned char parameter matters: std::tolower is undefined for negative values, which a
    // plain char above 127 can be.
    std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
    return scheme == "https://" && url.size() > scheme.size() && url.find_first_of(" \t\r\n\"'<>\\") == std::string::npos;
}

void CrossPromotionPopup::prepare(int frame, const std::string& picture) {
    if (auto clip = std::dynamic_pointer_cast<rt::MovieClip>(content())) clip->gotoAndStop(frame);
    const bool mobile = m_services.mobile && m_services.mobile();
    if (mobile) {
        // A tall phone keeps "backgroundIphone5" and loses "background"; other phones do the
        // reverse. Off mobile, neither is removed.
        const bool tall = m_services.iphone5 && m_services.iphone5();
        if (auto unused = content()->getChildByName(tall ? "background" : "backgroundIphone5"))
            content()->removeChild(*unused);
    }
    auto holder = content()->getChildByNameAs<rt::DisplayObjectContainer>("bg");
    // The picture's name comes from the campaign: it stays inside its folder.
    const std::string refused = rt::confined::nameError(rt::confined::percentDecoded(picture));
    if (!holder || !m_services.loadPicture || !refused.empty()) {
        fw::Dev::log("cross-promotion: the picture is not loaded: " +
                     (refused.empty() ? std::string("nothing loads it") : refused));
        return;
    }
    if (m_services.showOverlay) m_services.showOverlay();
    // Set before the load starts, so a loader that answers at once still finds the flag and takes
    // the overlay down.
    m_overlay = true;
    // The picture takes the place of the art's own, at its size.
    const double width = holder->width(), height = holder->height();
    for (int i = 0; i < holder->numChildren(); ++i) holder->getChildAt(i)->setVisible(false);
    auto life = weak_from_this();
    // Runs after success and failure alike. The weak pointer is tested before any member is
    // touched, because this may be gone by then. Clearing m_overlay first means the overlay is
    // hidden once, whether the load or close() gets there first.
    const auto done = [this, life] {
        if (life.expired() || !m_overlay) return;
        m_overlay = false;
        if (m_services.hideOverlay) m_services.hideOverlay();
    };
    m_services.loadPicture(kPictureFolder + picture, holder, width, height, done,
                           [done, picture](const std::string& error) {
                               fw::Dev::log("cross-promotion: " + picture + " did not load: " + error);
                               done();
                           });
}

void CrossPromotionPopup::close() {
    if (m_closed) return;
    m_closed = true;
    // Closing in the middle of a load has to take the overlay down here; the late answer then
    // finds m_overlay false and does nothing.
    if (m_overlay && m_services.hideOverlay) m_services.hideOverlay();
    m_overlay = false;
    // Holds a reference of its own, so the popup outlives its removal from the manager and the
    // service calls after it can still use members.
    auto self = std::static_pointer_cast<fw::BaseUIScreen>(shared_from_this());
    fw::UIManager::i()->removePopupScreen(self);
    // The lobby is told only after the popup has left the layer, and only when the main menu is
    // the current screen.
    if (m_services.mainMenuCurrent && m_services.mainMenuCurrent() && m_services.lobbyContinue)
        m_services.lobbyContinue();
}

std::shared_ptr<CrossPromotionOffer> CrossPromotionOffer::open(CrossPromotionManager& manager, double expirySeconds,
                                                               CrossPromotionPopupServices services) {
    auto notice = services.notice;
    return openPopup<CrossPromotionOffer>(kLibrary, kClass, "Error loading CrossPromotion Offer", notice, kNoticeMs,
                                          manager, expirySeconds, std::move(services));
}

void CrossPromotionOffer::init() {
    fw::BingoUIScreen::init();
    const CrossPromotionFields& f = m_manager.fields();
    prepare(1, f.promotionImageURL);
    if (auto offer = content()->getChildByName("offer1")) {
        // Switches off mouse input for the offer art and for its children. The two settings belong
        // to different base types, hence the separate casts.
        if (auto interactive = std::dynamic_pointer_cast<rt::InteractiveObject>(offer)) interactive->setMouseEnabled(false);
        if (auto holder = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(offer)) holder->setMouseChildren(false);
    }
    // The texts stand on the clip itself or inside its offer part.
    auto offer = content()->getChildByNameAs<rt::DisplayObjectContainer>("offer1");
    // offer may be null when the clip has no such part; setText() and clipAt() accept that, so the
    // loop needs no check.
    for (const auto& holder : {content(), offer}) {
        setText(holder, "txt_earn", f.ruleText);
        const auto texts = partsOf(f.rewardText, 2);
        setText(holder, "txt_title", texts[0]);
        setText(holder, "txt_prize1", texts[1]);
        setText(holder, "txt_expires", expiryText(m_expiry));
        showLabel(clipAt(holder, "holder_prize1"), rewardLabel(f.rewardType.value_or(0)));
    }
    addButton("continueBtn", [this](rt::Event&) { play(); });
    addButton("closeBtn", [this](rt::Event&) { close(); });
}

// The popup closes whether or not the address was opened: a refused link is only logged, and the
// player isn't left with a button that does nothing.
void CrossPromotionOffer::play() {
    if (closed()) return;
    const std::string& url = m_manager.fields().gameURL;
    if (!campaignLinkOpens(url)) fw::Dev::log("cross-promotion: not an https address, not opened: " + url);
    else if (m_services.openUrl) m_services.openUrl(url);
    close();
}

std::shared_ptr<CrossPromotionRewardPopup> CrossPromotionRewardPopup::open(CrossPromotionManager& manager,
                                                                           CrossPromotionPopupServices services) {
    auto notice = services.notice;
    return openPopup<CrossPromotionRewardPopup>(kLibrary, kClass, "Error loading Cross Promotion Reward Popup", notice,
                                                kNoticeMs, manager, std::move(services));
}

void CrossPromotionRewardPopup::init() {
    fw::BingoUIScreen::init();
    const CrossPromotionFields& f = m_manager.fields();
    // Frame 2 is selected first, because "offer2" and the parts inside it are looked up on the
    // clip afterwards.
    prepare(2, f.rewardImageURL);
    auto offer = content()->getChildByNameAs<rt::DisplayObjectContainer>("offer2");
    const auto texts = partsOf(f.rewardAfterCompletionText, 3);
    setText(offer, "txt_title", texts[0]);
    setText(offer, "txt_collect", texts[1]);
    setText(offer, "txt_prize2", texts[2]);
    const RewardClip reward = rewardClip(f.rewardType.value_or(0));
    auto getting = clipAt(offer, "GettingRewards");
    // The label is shown before the child is fetched, since the children of a timeline clip depend
    // on its current frame. The animation is then parked on frame 1 until collect() plays it.
    showLabel(getting, reward.label);
    m_animation = clipAt(getting, reward.child);
    if (m_animation) m_animation->gotoAndStop(1);
    addButton("continueBtn", [this](rt::Event&) { collect(); });
    // The close button collects as well, so dismissing the popup does not forfeit the reward.
    addButton("closeBtn", [this](rt::Event&) { collect(); });
}

void CrossPromotionRewardPopup::collect() {
    if (closed()) return;
    // Taken and saved at the first press, so a quit during the animation
    // loses nothing; the service is told after the record is written.
    m_manager.collectReward();
    auto life = weak_from_this();
    const auto finished = [this, life] {
        if (!life.expired()) close();
    };
    // With no animation, or one of a single frame, there is nothing to wait for and the popup
    // closes at once.
    if (!m_animation || m_animation->totalFrames() <= 1) return finished();
    fw::ClipUtil::playOnce(m_animation, [finished](rt::MovieClip&) { finished(); });
}

std::shared_ptr<CometCrossPromoPopUp> CometCrossPromoPopUp::open(Services services) {
    auto notice = services.notice;
    return openPopup<CometCrossPromoPopUp>(kLibrary, kClass, "Error loading New version Popup", notice, kNoticeMs,
                                           std::move(services));
}

void CometCrossPromoPopUp::init() {
    fw::BingoUIScreen::init();
    setText(content(), "title", "New Game!");
    if (auto button = addButton("btn", [this](rt::Event&) { press(); })) button->setText("Play Now!");
    addButton("backBtn", [this](rt::Event&) { close(); });
    auto holder = content()->getChildByNameAs<rt::DisplayObjectContainer>("panelContainer");
    const std::string path = m_services.picture;
    // Touches this without a check, which suits the direct calls inside init(); the asynchronous
    // error path below tests the weak pointer before calling it.
    const auto failed = [this, path](const std::string& error) {
        if (m_services.notice) m_services.notice("Error loading Asset from CDN " + path + "\n\n" + error, kNoticeMs);
    };
    const std::string refused = rt::confined::nameError(rt::confined::percentDecoded(path));
    if (!refused.empty()) return failed(refused);
    if (!holder) return failed("the popup's art has no panelContainer");
    if (!m_services.loadPicture) {
        rt::emptyHook("cross-promotion: loadPicture");
        return failed("no content loader");
    }
    auto life = weak_from_this();
    m_services.loadPicture(
        path, holder, 0, 0,
        [this, life] {
            if (life.expired() || m_closed) return;
            if (auto spinner = content()->getChildByName("loadingAnimation")) spinner->setVisible(false);
        },
        [life, failed](const std::string& error) {
            if (!life.expired()) failed(error);
        });
}

void CometCrossPromoPopUp::press() {
    if (m_closed) return;
    // The viewed mark is stored before the link is tried, so it is set even when there is no link
    // to open.
    if (m_services.markViewed) m_services.markViewed();
    if (m_services.openUrl && !m_services.link.empty()) m_services.openUrl(m_services.link);
    else fw::Dev::log("cross-promotion: no attribution link is set; the other game's page is not opened");
    close();
}

// Works like the campaign popups' close, but has no overlay to lower and does not resume the
// lobby's queue.
void CometCrossPromoPopUp::close() {
    if (m_closed) return;
    m_closed = true;
    auto self = std::static_pointer_cast<fw::BaseUIScreen>(shared_from_this());
    fw::UIManager::i()->removePopupScreen(self);
}

} // namespace crm
