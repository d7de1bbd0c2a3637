/*
 * Runs the lobby's team board, a band that slides between an open and a closed place and carries
 * the friends list, the daily bonus figures, the weekly part and, on the web, the store, invite
 * and gift buttons. make builds it and records it as the current board; init wires whichever parts
 * the art has and then waits for the friends unless they are already loaded. updateFriends is the
 * one refresh path, saving the team count before the widgets read it. Opening and closing both end
 * in slideTo, and the arrow's frame label, set when a slide ends, tells pressArrow which way to go
 * next.
 */
#include "social/screens/TeamBoard.h"

#include <cmath>

#include "bonus/DailyBonus.h"
#include "framework/context/AppContext.h"
#include "framework/dev/Dev.h"
#include "framework/display/LibraryContent.h"
#include "framework/screens/TabletArtScale.h"
#include "framework/screens/UIManager.h"
#include "framework/util/Utils.h"
#include "runtime/core/EmptyHook.h"
#include "runtime/display/Event.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextField.h"
#include "runtime/tween/Tweener.h"
#include "service/FBManager.h"
#include "service/GuestPopups.h"
#include "service/Guest.h"

namespace social {

namespace {

// The slot is weak, so it never keeps a board alive: once the last owner lets go, current()
// answers null.
std::weak_ptr<TeamBoard>& currentSlot() {
    static std::weak_ptr<TeamBoard> board;
    return board;
}

// Null while no login manager exists, so callers test the result before using it.
svc::FBManager* login() { return svc::FBManager::exists() ? &svc::FBManager::instance() : nullptr; }

// A field that is missing, or is not a text field, is passed over, which lets the same code serve
// art with different parts.
void setText(const std::shared_ptr<rt::DisplayObject>& field, const std::string& value) {
    if (auto text = std::dynamic_pointer_cast<rt::TextField>(field)) text->setText(value);
}

std::shared_ptr<rt::DisplayObject> childOf(const std::shared_ptr<rt::DisplayObjectContainer>& parent, const char* name) {
    return parent ? parent->getChildByName(name) : nullptr;
}

void detach(const std::shared_ptr<rt::DisplayObject>& object) {
    if (object && object->parent()) object->parent()->removeChild(*object);
}

} // namespace

// Names the hooks left unset. A hook absent from this list goes unreported, so a new one has to be
// added here as well.
std::vector<std::string> TeamBoardHooks::missingSlots() const {
    return rt::unsetSlots("team board",
                          {RT_SLOT(*this, daily), RT_SLOT(*this, weekly), RT_SLOT(*this, topBar),
                           RT_SLOT(*this, openDailyResume), RT_SLOT(*this, newTutorialShowing),
                           RT_SLOT(*this, openPowerUpShop), RT_SLOT(*this, openInviteDialog),
                           RT_SLOT(*this, openSendGifts), RT_SLOT(*this, openBonusTutorial), RT_SLOT(*this, signIn),
                           RT_SLOT(*this, slotMachineAllowed), RT_SLOT(*this, openSlotMachine),
                           RT_SLOT(*this, discoPlayable), RT_SLOT(*this, openFriendProfile),
                           RT_SLOT(*this, openOwnProfile), RT_SLOT(*this, sendNudge), RT_SLOT(*this, nudgedToday),
                           RT_SLOT(*this, portalInvite), RT_SLOT(*this, showLoading), RT_SLOT(*this, hideLoading),
                           RT_SLOT(*this, track), RT_SLOT(*this, lobbyIsCurrent), RT_SLOT(*this, showWeekly),
                           RT_SLOT(*this, updateWeekly), RT_SLOT(*this, offerRunning), RT_SLOT(*this, openOffer)});
}

// ---- the daily team-bonus widget ----

Daily::Daily(std::shared_ptr<rt::DisplayObjectContainer> content, const TeamBoardHooks& hooks)
    : m_content(std::move(content)), m_hooks(hooks) {
    updateDaily();
}

DailyFigures Daily::figures() const {
    DailyFigures f;
    bonus::DailyBonus* store = m_hooks.daily;
    // Without a store the figures keep their default values, and the widget still draws them. The
    // same holds for a received or next bonus that the store does not have.
    if (!store) return f;
    f.active = store->activeTeamMates();
    if (const auto received = store->receivedBonus()) f.receivedTickets = received->tickets;
    if (const auto next = store->nextBonus()) {
        f.nextTickets = next->tickets;
        f.nextTeamMates = next->teamMates;
    }
    return f;
}

void Daily::updateDaily() {
    if (!m_content) return;
    const DailyFigures f = figures();
    if (auto time = std::dynamic_pointer_cast<rt::TextField>(childOf(m_content, "time_txt")))
        time->setHtmlText(dailyTimeText(f, m_hooks.mobile ? 20 : 13));
    setText(childOf(m_content, "team_txt"), dailyTeamText(f));
    if (auto bar = std::dynamic_pointer_cast<rt::MovieClip>(childOf(m_content, "dailyBar"))) {
        // The frame is worked out from the bar's own frame count, so the code does not fix the
        // length of the art.
        bar->gotoAndStop(dailyBarFrame(f, bar->totalFrames()));
        setText(bar->getChildByName("tickets_txt"), dailyTicketsText(f));
    }
}

// The resume opens whether or not a bonus is due, but the callback goes with it only when today's
// bonus is still to be received. After a false answer the callback never runs: the tutorial is
// showing, the hook is empty, or the bonus was already received.
bool Daily::showBonus(std::function<void()> callback) {
    if (m_hooks.newTutorialShowing && m_hooks.newTutorialShowing()) return false;
    const bool due = m_hooks.daily && !m_hooks.daily->hasReceivedTodayBonus();
    if (!m_hooks.openDailyResume) {
        rt::emptyHook("team board: openDailyResume");
        return false;
    }
    m_hooks.openDailyResume(due ? std::move(callback) : std::function<void()>{});
    return due;
}

// ---- the download indicator ----

DownLoadingContent::DownLoadingContent(std::shared_ptr<rt::DisplayObjectContainer> content) : m_content(std::move(content)) {
    if (!m_content) return;
    if (auto d = childOf(m_content, "downloading")) d->setVisible(true);
    if (auto c = childOf(m_content, "completeDown")) c->setVisible(false);
    if (svc::Guest::downloadAll() && svc::Guest::isDownloading()) completeDownloading();
}

void DownLoadingContent::completeDownloading() {
    if (!m_content) return;
    if (auto c = childOf(m_content, "completeDown")) c->setVisible(true);
    if (auto d = childOf(m_content, "downloading")) d->setVisible(false);
    m_complete = true;
}

// Works once: destroy drops the content, and every later call on this object then returns at its
// first test.
void DownLoadingContent::checkDownload() {
    if (!m_content) return;
    svc::Guest::setRoomLoad(true);
    svc::Guest::setIsDownloading(false);
    destroy();
}

void DownLoadingContent::destroy() {
    if (!m_content) return;
    detach(m_content);
    m_content->setVisible(false);
    m_content.reset();
}

// ---- the board ----

std::shared_ptr<TeamBoard> TeamBoard::make(rt::DisplayObjectContainer& layer, TeamBoardHooks hooks) {
    if (hooks.showLoading) hooks.showLoading();
    // Copied before the hooks are moved into the board, so the loading cover comes off after a
    // failed build too.
    const auto hide = hooks.hideLoading;
    const char* symbol = hooks.mobile ? "leaderBoardMb" : "leaderBoard";
    std::shared_ptr<TeamBoard> board;
    try {
        auto props = fw::fromLibrary(LIBRARY, symbol,
                                     std::static_pointer_cast<rt::DisplayObjectContainer>(layer.shared_from_this()));
        board = fw::create<TeamBoard>(std::move(props), std::move(hooks));
        // Set only after the build succeeds; a build that throws leaves current() as it was and
        // make returns null.
        currentSlot() = board;
    } catch (const std::exception& e) {
        fw::Dev::log(std::string("Error creating TeamBoard: ") + e.what() + "\n" + "\n Class: " + symbol);
    }
    if (hide) hide();
    return board;
}

std::shared_ptr<TeamBoard> TeamBoard::current() { return currentSlot().lock(); }

TeamBoard::TeamBoard(fw::PropertySet props, TeamBoardHooks hooks) : fw::BingoUIScreen(std::move(props)), m_hooks(std::move(hooks)) {}

std::shared_ptr<rt::DisplayObject> TeamBoard::part(const std::string& name) const {
    return content() ? content()->getChildByName(name) : nullptr;
}

std::shared_ptr<rt::MovieClip> TeamBoard::clipPart(const std::string& name) const {
    return std::dynamic_pointer_cast<rt::MovieClip>(part(name));
}

// Over the lobby, which stands in the middle of the wide phone's stage.
double TeamBoard::restX() const { return (m_hooks.mobile ? 0 : -11) + fw::widePhoneOffset(); }

// The y of the board at rest, also the target of each slide. On the web it is 383 open and 530
// closed. For scaled phone art on a tablet, the 280 of travel grows with the art: with an offset
// of 30 and a scale of 2, open is 30 and closed is 30 + 560 = 590.
double TeamBoard::restY(bool open) const {
    if (m_hooks.mobile) {
        if (!m_hooks.retinaTablet) return open ? 0 : 280;
        // Phone art on the tablet's stage rests where the phone's does on
        // the phones' stage set in the tablet's middle, in its own scale:
        // its band stays above the band below that stage, clear of the
        // bar's buttons. Art drawn for the tablet keeps its own place.
        const double scale = content() ? content()->scaleY() : 1;
        if (scale == 1) return open ? 0 : 580;
        const double top = fw::tabletArtScale().yOffset;
        return open ? top : top + 280 * scale;
    }
    return open ? 383 : 530;
}

// The label changes only when a slide ends, so during a slide it still names the state the board
// is leaving. Art without an arrow gives an empty label, which counts as closed.
std::string TeamBoard::arrowFrame() const {
    auto arrow = clipPart("myTeamArrowBtn");
    return arrow ? arrow->currentLabel() : std::string();
}

// Removes the part from the board instead of hiding it. part() cannot find it afterwards, so a
// second call does nothing, and whoever wants it back must hold a pointer.
void TeamBoard::takeOff(const std::string& name) { detach(part(name)); }

void TeamBoard::cue(TopBarCue c) {
    if (m_hooks.topBar) m_hooks.topBar(c);
}

void TeamBoard::setActiveText() {
    setText(part("activeTeammates_txt"), std::to_string(m_hooks.daily ? m_hooks.daily->activeTeamMates() : 0));
}

void TeamBoard::init() {
    fw::BingoUIScreen::init();
    content()->setX(restX());
    // The board starts closed and is put there directly, without a slide and without the cues a
    // slide sends.
    content()->setY(restY(false));
    if (auto slots = clipPart("slots_btn")) {
        if (m_hooks.slotMachineAllowed && m_hooks.slotMachineAllowed())
            addButtonInstance(slots, [this](rt::Event&) {
                if (m_hooks.openSlotMachine) m_hooks.openSlotMachine();
            });
        else
            slots->setVisible(false);
    }
    if (auto offer = clipPart("starterPackBtn")) {
        // The board's offer button opens the offer the top bar's opens; with
        // no offer running it is off the board, as when an offer ends.
        if (m_hooks.offerRunning && m_hooks.offerRunning())
            addButtonInstance(offer, [this](rt::Event&) {
                if (m_hooks.openOffer) m_hooks.openOffer();
            });
        else
            takeOff("starterPackBtn");
    }
    // Switches off only the board's own surface; the buttons on it keep taking presses.
    if (auto* own = dynamic_cast<rt::InteractiveObject*>(content().get())) own->setMouseEnabled(false);
    if (auto arrow = clipPart("myTeamArrowBtn")) {
        // pressArrow reads this label, so it has to match the closed place set above.
        arrow->gotoAndStop("up");
        arrow->setButtonMode(true);
        addClickHandler(*arrow, [this](rt::Event&) { pressArrow(); });
    }
    // The band's title tab ("My Team") reads as the board's handle: a press
    // on it does what the arrow does.
    if (auto handle = std::dynamic_pointer_cast<rt::Sprite>(part("myTeamTab"))) {
        handle->setButtonMode(true);
        // With the children switched off, a press on the tab's text counts as a press on the tab
        // itself.
        handle->setMouseChildren(false);
        addClickHandler(*handle, [this](rt::Event&) { pressArrow(); });
    }
    if (m_hooks.mobile) {
        // A click anywhere above the open board closes it.
        auto& stage = fw::AppContext::current("the team board").stage();
        auto arrow = part("myTeamArrowBtn");
        // The area stops short of the band by half the board's height and half the arrow's: a
        // stage of 640, a board of 400 and an arrow of 40 leave 640 - 200 - 20 = 420. The height
        // is read before the catcher is added, since the catcher would enlarge it.
        const double height = stage.stageHeight() - content()->height() / 2 - (arrow ? arrow->height() / 2 : 0);
        auto holder = rt::make<rt::Sprite>();
        // The fill is fully transparent but still gives the sprite an area that can be clicked.
        holder->graphics().beginFill(0x000000, 0);
        holder->graphics().drawRect(0, 0, stage.stageWidth(), std::max(0.0, height));
        holder->graphics().endFill();
        holder->setVisible(false);
        // At index 0 the catcher lies beneath the other parts, so they get their presses first.
        content()->addChildAt(holder, 0);
        m_catcher = holder;
        if (auto down = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(part("downloadingContent"))) {
            // The wrapper keeps the clip alive while it is off the board; setVisibleDownload puts
            // it back.
            m_downloading = std::make_unique<DownLoadingContent>(down);
            detach(down);
        }
    } else {
        wireWebButtons();
        setText(part("activeTeammates_txt"), "0");
        wireWebLayer();
    }
    if (auto tutorial = clipPart("tutorialBtn")) {
        m_tutorialBtn = addButtonInstance(tutorial, [this](rt::Event&) {
            if (m_hooks.openBonusTutorial) m_hooks.openBonusTutorial();
        });
        tutorial->setVisible(false);
    }
    m_friends = std::make_unique<FriendsList>(*this, m_hooks,
                                              std::dynamic_pointer_cast<rt::DisplayObjectContainer>(part("friendsList")));
    // Held here because the part is taken off at the end of init and on each closing; onShowTeam
    // needs this pointer to put it back.
    m_weeklyMc = part("weeklyMc");
    m_daily = std::make_unique<Daily>(std::dynamic_pointer_cast<rt::DisplayObjectContainer>(part("dailyMc")), m_hooks);
    takeOff("myTeamMask");
    addEventListener(HIDE_TEAM_EVENT, lifetime(), [this](rt::Event&) { onHideTeam(); });

    // With no login there is nothing to listen to, and m_friendsok stays false until something
    // calls updateFriends.
    if (!login() || !login()->friendLists().playerIOFriendsCompleted) {
        m_friendsok = false;
        if (login()) {
            auto& lists = login()->friendLists();
            // Each event ends only its own listener: the cached friends, when
            // they come first, fill the board, and the service's fill it again.
            lists.playerIOFriendsDispatcher.addListener(svc::PLAYERIO_FRIENDS_LOADED, m_serviceFriendsEvent, [this] {
                m_serviceFriendsEvent.reset();
                updateFriends();
            });
            lists.localFriendsDispatcher.addListener(svc::LOCAL_FRIENDS_LOADED, m_cachedFriendsEvent, [this] {
                m_cachedFriendsEvent.reset();
                updateFriends();
            });
        }
    } else {
        setActiveText();
        updateFriends();
    }
    if (auto info = part("infoBtn")) info->setVisible(false);
    if (m_hooks.mobile && m_hooks.showWeekly) m_hooks.showWeekly(false);
    if (auto black = part("black")) fw::Utils::relocate(*black, *fw::UIManager::i()->popupContainer);
    // Has to follow the lines that look the part up by name, here and in wireWebLayer, because
    // they would no longer find it.
    takeOff("weeklyMc");
    updateBlackout();
}

void TeamBoard::wireWebButtons() {
    auto info = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(part("userInfo"));
    // Looks the button up inside userInfo and answers null when either is missing, which is why
    // the gift button is tested before use. The reference to info is used only during this method;
    // the click handler keeps just the function moved into it.
    const auto button = [this, &info](const char* name, std::function<void()> fn) -> std::shared_ptr<fw::Button> {
        auto clip = std::dynamic_pointer_cast<rt::MovieClip>(childOf(info, name));
        return clip ? addButtonInstance(clip, [fn = std::move(fn)](rt::Event&) { fn(); }) : nullptr;
    };
    button("storeBtn", [this] {
        // The board starts closing before the cue and the shop, so it is already on its way down
        // when the shop opens.
        onHideTeam();
        cue(TopBarCue::StoreOpening);
        if (m_hooks.openPowerUpShop) m_hooks.openPowerUpShop();
        if (m_hooks.track)
            m_hooks.track("evt", {{"n", "page_displayed"}, {"s", login() ? login()->userId() : ""}, {"st1", "page"},
                                  {"st2", "store"}});
    });
    button("inviteBtn", [this] {
        // Portal players get the portal's own invitation, and the board stays open under it.
        if (login() && login()->isPortava()) {
            if (m_hooks.portalInvite) m_hooks.portalInvite();
            return;
        }
        onHideTeam();
        rt::callHook(m_hooks.openInviteDialog, "team board: openInviteDialog");
    });
    auto gift = button("giftBtn", [this] {
        onHideTeam();
        rt::callHook(m_hooks.openSendGifts, "team board: openSendGifts");
    });
    if (gift && login() && login()->isStandaloneWeb()) gift->setVisible(false);
}

// Chooses what the sign-in layer shows. It is hidden without a login, for a player who is neither
// a web guest nor has a web name, and for a portal player with a name. A portal guest gets the
// "new" frame and its sign-up button; the rest get the first frame with the sign-in button, and
// the weekly part is hidden.
void TeamBoard::wireWebLayer() {
    auto layer = clipPart("webLayer");
    if (!layer) return;
    svc::FBManager* l = login();
    const bool account = l && !l->qorWebName().empty();
    if (!l || !(l->isGuestWeb() || account)) return layer->setVisible(false);
    std::shared_ptr<rt::MovieClip> sign;
    if (l->isPortava()) {
        if (account) return layer->setVisible(false);
        // The frame is set before the button is looked up, as a clip's children can differ from
        // frame to frame.
        layer->gotoAndStop("new");
        sign = std::dynamic_pointer_cast<rt::MovieClip>(layer->getChildByName("signUpBtn"));
    } else {
        layer->gotoAndStop(1);
        if (auto weekly = part("weeklyMc")) weekly->setVisible(false);
        sign = std::dynamic_pointer_cast<rt::MovieClip>(layer->getChildByName("signInBtn"));
    }
    if (sign)
        addButtonInstance(sign, [this](rt::Event&) {
            if (m_hooks.signIn) m_hooks.signIn();
        });
}

void TeamBoard::updateFriends() {
    m_friendsok = true;
    // Saved first, because the daily widget and the active count below read the store's figure.
    if (m_hooks.daily) m_hooks.daily->saveActiveTeamMates();
    if (m_friends) m_friends->updateFriends();
    if (m_daily) m_daily->updateDaily();
    if (m_hooks.updateWeekly) m_hooks.updateWeekly();
    takeOff("myTeamMask");
    setActiveText();
}

// Players connected to the social network or on the standalone web toggle the board, and the medal
// display is cued to match. Anyone else can only close it, without that cue; on a closed board
// they get the guest popup, if there is one to show.
void TeamBoard::pressArrow() {
    svc::FBManager* l = login();
    // An open board always closes under its arrow, whoever opened it: only
    // the opening is kept for players with a team.
    if (arrowFrame() == "below" && !(l && (l->fbConneted() || l->isStandaloneWeb()))) {
        onHideTeam();
        return;
    }
    if (l && (l->fbConneted() || l->isStandaloneWeb())) {
        if (arrowFrame() == "below") {
            onHideTeam();
            cue(TopBarCue::MedalHudShown);
        } else {
            onShowTeam();
            cue(TopBarCue::MedalHudHidden);
        }
        return;
    }
    if (auto upsell = svc::GuestMyTeam::show()) fw::UIManager::i()->addPopUpScreen(upsell);
}

void TeamBoard::onShowTeam() {
    if (!content()) return;
    if (m_catcher) {
        m_catcher->setVisible(true);
        // The old listener is dropped before a new one is added, so opening twice in a row does
        // not leave two.
        m_catcherClick.reset();
        m_catcher->addEventListener(rt::MouseEvent::CLICK, m_catcherClick, [this](rt::Event&) { onHideTeam(); });
    }
    // The parent test keeps a repeated opening from adding the part again.
    if (m_weeklyMc && !m_weeklyMc->parent()) content()->addChild(m_weeklyMc);
    if (m_tutorialBtn) m_tutorialBtn->setVisible(!(login() && login()->isGuestWeb()));
    cue(TopBarCue::BoardOpening);
    // The web refreshes the list on every opening, mobile only on the first; later changes reach
    // mobile through updateFriends.
    if (m_friends && (!m_hooks.mobile || m_firstOpening)) m_friends->updateFriends();
    m_firstOpening = false;
    if (m_hooks.showWeekly) m_hooks.showWeekly(true);
    m_open = true;
    slideTo(true);
}

// Undoes what opening did and may be called on a closed board, as the store, invite and gift
// buttons do without asking. BoardClosed is not cued here but at the end of the slide.
void TeamBoard::onHideTeam() {
    if (!content()) return;
    if (m_catcher) {
        m_catcher->setVisible(false);
        m_catcherClick.reset();
    }
    takeOff("weeklyMc");
    if (m_tutorialBtn) m_tutorialBtn->setVisible(false);
    if (m_hooks.showWeekly) m_hooks.showWeekly(false);
    m_open = false;
    slideTo(false);
}

void TeamBoard::slideTo(bool open) {
    auto& tweener = fw::AppContext::current("the team board").tweener();
    // The tween holds the board's art weakly, so a running slide does not keep it alive; once it
    // is gone the getter gives 0 and the setter does nothing.
    std::weak_ptr<rt::DisplayObjectContainer> weak = content();
    // A slide still running is stopped first, or two tweens would write y at the same time when
    // the player reverses the board.
    tweener.killTweensOf(rt::TweenTarget(content()));
    rt::TweenOptions options;
    options.ease = rt::ease(rt::EaseFamily::Quint, rt::EaseMode::Out);
    // Tied to the board's lifetime because it uses this. The arrow turns only now, when the board
    // has arrived, and the top bar learns of a closing at the same moment.
    options.onComplete = rt::owned(lifetime(), std::function<void()>([this, open] {
        if (auto arrow = clipPart("myTeamArrowBtn")) arrow->gotoAndStop(open ? "below" : "up");
        if (!open) cue(TopBarCue::BoardClosed);
    }));
    tweener.to(rt::TweenTarget(content()), SLIDE_TIME,
               {rt::TweenProperty{[weak] { auto c = weak.lock(); return c ? c->y() : 0.0; },
                                  [weak](double v) { if (auto c = weak.lock()) c->setY(v); }, restY(open)}},
               std::move(options));
}

bool TeamBoard::showDailyBonus(std::function<void()> callback) {
    // The resume is asked for before the friends are considered, so it can open while they are
    // still loading; the answer is then false.
    const bool shown = m_daily && m_daily->showBonus(std::move(callback));
    return m_friendsok && shown;
}

// Only ever hides the holder, and only on the web; nothing here shows it again.
void TeamBoard::updateBlackout() {
    if (m_hooks.mobile) return;
    if (auto disco = part("holderDisco"); disco && m_hooks.discoPlayable && !m_hooks.discoPlayable())
        disco->setVisible(false);
}

void TeamBoard::hideStarterPackButton() { takeOff("starterPackBtn"); }

void TeamBoard::setVisibleDownload(bool visible) {
    // After checkDownload the indicator has no content left, and requests to show it are ignored
    // from then on.
    if (!m_downloading || !m_downloading->content() || !content()) return;
    if (visible && !m_downloading->content()->parent()) content()->addChild(m_downloading->content());
    if (!visible) detach(m_downloading->content());
}

void TeamBoard::destroy() {
    // The list was built on this board and its hooks, so it is released while both still exist.
    m_friends.reset();
    if (m_daily) m_daily->destroy();
    m_daily.reset();
    // Dropping the listeners keeps friends that arrive late from refreshing a board being taken
    // down.
    m_serviceFriendsEvent.reset();
    m_cachedFriendsEvent.reset();
    m_catcherClick.reset();
    if (content()) {
        // Done while content() can still be reached: the slide is stopped and the art leaves the
        // lobby before the base class runs its own destroy.
        fw::AppContext::current("the team board").tweener().killTweensOf(rt::TweenTarget(content()));
        detach(content());
    }
    if (m_downloading) m_downloading->destroy();
    m_downloading.reset();
    m_weeklyMc.reset();
    m_catcher.reset();
    m_tutorialBtn.reset();
    fw::BingoUIScreen::destroy();
}

LobbyBoard::~LobbyBoard() {
    // Other holders may keep the board object alive, so it is destroyed explicitly here instead of
    // just being released; the test avoids a second destroy.
    if (m_board && !m_board->destroyed()) m_board->destroy();
}

} // namespace social
