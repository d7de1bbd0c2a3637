/*
 * Builds and moves the row of team slots: the player, the mates and the invites. An update reads
 * the mates from the login, ranks them, throws the old slots away and lays new ones side by side
 * in one holder, then shows a page by sliding that holder. Buttons slide it with a tween; on
 * devices a drag changes the page and a per-frame step eases the holder towards it. Both aim at
 * the same x, worked out from m_page, so a page change has to go through setPageState. Slots talk
 * back through the hooks and through events on the screen.
 */
#include "social/screens/TeamStrip.h"

#include <cmath>

#include "bonus/WeeklyBonus.h"
#include "framework/context/AppContext.h"
#include "framework/controls/DisplayUtil.h"
#include "framework/dev/Dev.h"
#include "framework/display/ClipUtil.h"
#include "framework/display/LibraryContent.h"
#include "framework/screens/UIManager.h"
#include "framework/time/TimeStamp.h"
#include "platform/Notifications.h"
#include "platform/Platform.h"
#include "runtime/display/Event.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextField.h"
#include "runtime/core/EmptyHook.h"
#include "runtime/core/Wiring.h"
#include "runtime/tween/Tweener.h"
#include "service/FBManager.h"
#include "service/Save.h"

namespace social {

namespace {
constexpr const char* kHideTeam = HIDE_TEAM_EVENT;

constexpr double kNudgeReenable = 3;
constexpr double kPageSlide = 0.3;
constexpr int kMovesPerPage = 20;
constexpr double kDragShare = 0.16, kDragMaxStep = 12;
// Both are one day: milliseconds for the notification's date, seconds for the time kept in the
// save.
constexpr double kNotifyAfterMs = 86400000, kNotifyAgainSeconds = 86400;

// Null as long as there is no login manager, so callers test the result before using it; a true
// connected() already covers that test.
svc::FBManager* login() { return svc::FBManager::exists() ? &svc::FBManager::instance() : nullptr; }
bool connected() { return login() && login()->fbConneted(); }

void setText(const std::shared_ptr<rt::DisplayObject>& field, const std::string& value) {
    if (auto text = std::dynamic_pointer_cast<rt::TextField>(field)) text->setText(value);
}

// Looks the label up first, so a clip without it stays on its present frame. The overload taking a
// number makes no such check.
void showFrame(const std::shared_ptr<rt::DisplayObject>& object, const std::string& label) {
    auto clip = std::dynamic_pointer_cast<rt::MovieClip>(object);
    if (!clip) return;
    for (const auto& l : clip->currentLabels())
        if (l.name == label) return clip->gotoAndStop(label);
}

void showFrame(const std::shared_ptr<rt::DisplayObject>& object, int frame) {
    if (auto clip = std::dynamic_pointer_cast<rt::MovieClip>(object)) clip->gotoAndStop(frame);
}

void setVisible(const std::shared_ptr<rt::DisplayObject>& object, bool on) {
    if (object) object->setVisible(on);
}

rt::Tweener& tweener() { return fw::AppContext::current("the team strip").tweener(); }

} // namespace

// Gives plain copies, which the ranking and the slots can use without holding on to the login's
// own friend records. Without a login the list is empty.
std::vector<TeamMate> teamMatesNow(const bonus::WeeklyBonus& weekly) {
    std::vector<TeamMate> out;
    if (!login()) return out;
    for (const auto& f : login()->friends()) {
        const bonus::FriendWeek week = bonus::friendWeekOf(f);
        out.push_back({f.uid(), f.firstName(), weekly.isInXDays(week.weeklyTime), weekly.currentFriendWeekBingos(week)});
    }
    return out;
}

// ---- one slot ----

TeamEntry::TeamEntry(fw::BaseUIScreen& screen, const TeamBoardHooks& hooks, Kind kind, const TeamMate* mate)
    : m_screen(screen), m_hooks(hooks), m_kind(kind), m_mate(mate ? *mate : TeamMate{}) {
    // A failure while building is logged and goes no further, so one bad slot does not stop the
    // strip. content() may then be null, which is why the strip tests it before each use.
    try {
        auto made = fw::fromLibrary("leaderBoard_extras", "userHolder").content.value_or(nullptr);
        m_content = std::dynamic_pointer_cast<rt::MovieClip>(made);
        if (!m_content) throw std::runtime_error("\"userHolder\" is not a timeline clip");
        m_content->gotoAndStop(kind == Kind::You ? "you" : kind == Kind::Friend ? "friend" : "invite");
        // Looked up after the frame is chosen, because the children of a timeline clip depend on
        // the frame it stands on.
        m_entry = m_content->getChildByNameAs<rt::DisplayObjectContainer>("entry");
        fw::ClipUtil::stopAllTimelines(m_content.get());
        if (kind == Kind::You) buildYou();
        else if (kind == Kind::Friend) buildFriend();
        else buildInvite();
    } catch (const std::exception& e) {
        fw::Dev::log(std::string("Error creando TeamEntry: ") + e.what());
    }
}

TeamEntry::~TeamEntry() {
    if (m_picture) m_picture->destroy();
}

std::shared_ptr<rt::DisplayObject> TeamEntry::part(const std::string& name) const {
    return m_entry ? m_entry->getChildByName(name) : nullptr;
}

// Empties the avatar first, so with an empty address the square stays blank instead of keeping
// what the art had in it.
void TeamEntry::loadPicture(const std::string& url) {
    auto avatar = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(part("avatar"));
    if (!avatar) return;
    fw::ClipUtil::removeChilds(avatar.get());
    const double side = m_hooks.mobile ? SIZE_MB : SIZE;
    // The picture fills the slot's square from its corner; the spinner waits in the square's middle.
    if (!url.empty()) m_picture = std::make_shared<fw::LoadingImage>(url, avatar, side, side, false, true);
}

void TeamEntry::buildYou() {
    showFrame(part("bingoSquare"), "normal");
    // The same figure that rebuild passes to rankTeam, so the number shown agrees with the slot's
    // place in the row.
    setText(part("text_place"), std::to_string(m_hooks.weekly ? m_hooks.weekly->boardWeekBingos() : 0));
    setText(part("name_text"), login() ? login()->firstName() : "");
    if (!m_hooks.mobile) showFrame(part("bg"), login() && login()->premium() ? "premium" : "normal");
    loadPicture(login() ? login()->getPictureUrl() : "");
    m_content->setButtonMode(true);
    m_screen.addClickHandler(*m_content, [this](rt::Event& e) { openProfile(e); });
}

void TeamEntry::buildFriend() {
    showFrame(part("bingoSquare"), "normal");
    setText(part("text_place"), std::to_string(m_mate.weekBingos));
    setText(part("name_text"), m_mate.firstName);
    loadPicture(login() ? login()->getPictureUrl(m_mate.uid, "square") : "");
    // On devices a mate's slot takes no click of its own and only its nudge button reacts; the
    // player's own slot opens the profile on both builds.
    if (!m_hooks.mobile) {
        m_content->setButtonMode(true);
        m_screen.addClickHandler(*m_content, [this](rt::Event& e) { openProfile(e); });
    }
    if (auto clip = std::dynamic_pointer_cast<rt::MovieClip>(part("nudgeBtn")))
        m_nudge = m_screen.addButtonInstance(clip, [this](rt::Event&) { pressNudge(); });
    if (m_nudge && login() && login()->isStandaloneWeb()) m_nudge->setVisible(false);
    if (m_hooks.nudgedToday && m_hooks.nudgedToday(m_mate.uid)) {
        // The flag is kept besides hiding the button because setPageState makes slots visible
        // again on each page change and then hides the marked nudges once more.
        m_nudgeAutoHide = true;
        hideNudge();
    }
    auto avatar = part("avatar");
    // An inactive mate is greyed and shows no count, in line with rankTeam, which ignores that
    // count when sorting. The active branch sets each of these properties back explicitly instead
    // of relying on the state the art comes in.
    if (!m_mate.active) {
        showFrame(part("bg"), 2);
        if (avatar) avatar->setFilters({fw::DisplayUtil::desaturateFilter()});
        setVisible(part("text_place"), false);
        setVisible(part("bingoSquare"), false);
    } else {
        showFrame(part("bg"), 1);
        if (avatar) avatar->setFilters({});
        setVisible(part("text_place"), true);
        setVisible(part("bingoSquare"), true);
    }
}

void TeamEntry::buildInvite() {
    showFrame(part("bg"), 2);
    auto clip = std::dynamic_pointer_cast<rt::MovieClip>(part("inviteBtn"));
    if (!clip) return;
    m_invite = m_screen.addButtonInstance(clip, [this](rt::Event&) {
        // On web the portal's own invitation replaces the dialog even when its hook is unset, in
        // which case nothing opens. The strip's invite button on devices differs: without the
        // portal hook it falls back to the dialog.
        if (!m_hooks.mobile && login() && login()->isPortava()) {
            if (m_hooks.portalInvite) m_hooks.portalInvite();
        } else {
            rt::callHook(m_hooks.openInviteDialog, "team board: openInviteDialog");
        }
        // The board closes behind the dialog when the lobby is on show.
        if (!m_hooks.lobbyIsCurrent || m_hooks.lobbyIsCurrent()) m_screen.dispatchEvent(kHideTeam);
    });
}

void TeamEntry::hideNudge() {
    if (m_nudge) m_nudge->setVisible(false);
}

void TeamEntry::pressNudge() {
    if (!m_nudge) return;
    // Disabled before the gift is sent, so that a second press cannot send another while the first
    // is under way. The button comes back on the timer or when the send reports, whichever is
    // first, so a send that never reports cannot leave it dead.
    m_nudge->setEnabled(false);
    // Held weakly because the slot, and its button with it, can be dropped by a rebuild before the
    // timer runs out.
    std::weak_ptr<fw::Button> weak = m_nudge;
    const auto enable = [weak] {
        if (auto b = weak.lock()) b->setEnabled(true);
    };
    tweener().delayedCall(kNudgeReenable, enable, rt::TweenTarget(m_life));
    if (!m_hooks.sendNudge) return rt::emptyHook("team board: sendNudge");
    // The callback uses this, and the report may arrive after a rebuild has destroyed the slot, so
    // it is tied to the slot's m_life.
    m_hooks.sendNudge(m_mate.uid, rt::owned(m_life, std::function<void()>([this, enable] {
        enable();
        if (m_hooks.nudgedToday && m_hooks.nudgedToday(m_mate.uid)) {
            m_nudgeAutoHide = true;
            hideNudge();
        }
    })));
}

void TeamEntry::openProfile(rt::Event& event) {
    // A press on the nudge button also reaches the slot around it. Walking up from the event's
    // target finds that case, so nudging a mate does not open the profile as well.
    for (rt::DisplayObject* t = dynamic_cast<rt::DisplayObject*>(event.target()); t; t = t->parent())
        if (t->name() == "nudgeBtn") return;
    if (auto* manager = fw::UIManager::i(); manager && manager->hasPopupScreen()) return;
    if (m_kind == Kind::Friend) {
        if (m_hooks.openFriendProfile) m_hooks.openFriendProfile(m_mate.uid);
    } else if (m_hooks.openOwnProfile) {
        m_hooks.openOwnProfile();
    }
}

// ---- the strip ----

FriendsList::FriendsList(fw::BaseUIScreen& screen, const TeamBoardHooks& hooks,
                         std::shared_ptr<rt::DisplayObjectContainer> content)
    : m_screen(screen), m_hooks(hooks), m_layout(hooks.mobile ? StripLayout::device() : StripLayout::web()),
      m_content(std::move(content)) {
    // Without content the strip stays empty: no holder, no buttons and no listeners. The other
    // methods therefore test the holder and each button.
    if (!m_content) return;
    m_holder = m_content->getChildByNameAs<rt::DisplayObjectContainer>("holder");
    const auto make = [this](const char* name, std::function<void()> fn) -> std::shared_ptr<fw::Button> {
        auto clip = m_content->getChildByNameAs<rt::MovieClip>(name);
        return clip ? m_screen.addButtonInstance(clip, [fn = std::move(fn)](rt::Event&) { fn(); }) : nullptr;
    };
    if (m_layout.mobile) {
        m_invite = make("inviteBtn", [this] {
            if (login() && login()->isPortava() && m_hooks.portalInvite) m_hooks.portalInvite();
            else rt::callHook(m_hooks.openInviteDialog, "team board: openInviteDialog");
        });
        m_gift = make("giftBtn", [this] {
            rt::callHook(m_hooks.openSendGifts, "team board: openSendGifts");
        });
    }
    m_prev = make("prevBtn", [this] { showPage(m_page - 1); });
    m_next = make("nextBtn", [this] { showPage(m_page + 1); });
    if (!m_layout.mobile) {
        m_prevSkip = make("prevSkipBtn", [this] { showPage(m_page - m_layout.slotsPerPage); });
        m_nextSkip = make("nextSkipBtn", [this] { showPage(m_page + m_layout.slotsPerPage); });
    }
    // Has to come before the rebuild below, which ends by setting the page buttons from the real
    // page; the other way round this call would enable them all again.
    enableButtons(connected());
    if (!m_layout.mobile && connected() && m_hooks.weekly) {
        auto mates = teamMatesNow(*m_hooks.weekly);
        // An empty list counts only once the friends have finished loading; before that the strip
        // waits for updateFriends instead of showing a player without a team. The login needs no
        // test here, as connected() has just been true.
        if (!mates.empty() || login()->friendLists().fbFriendsCompleted) rebuild(mates);
    }
    if (m_layout.mobile) {
        m_content->addEventListener(rt::MouseEvent::MOUSE_DOWN, m_life, [this](rt::Event& e) {
            if (auto* m = dynamic_cast<rt::MouseEvent*>(&e)) dragDown(m->stageX);
        });
        m_content->addEventListener(rt::MouseEvent::MOUSE_MOVE, m_life, [this](rt::Event& e) {
            if (auto* m = dynamic_cast<rt::MouseEvent*>(&e)) dragMove(m->stageX);
        });
        // Listens on the stage, since the finger may be lifted outside the strip and the drag
        // would otherwise never end.
        fw::AppContext::current("the team strip").stage().addEventListener(rt::MouseEvent::MOUSE_UP, m_life,
                                                                           [this](rt::Event&) { dragUp(); });
        m_content->addEventListener(rt::Event::ENTER_FRAME, m_life, [this](rt::Event&) { dragStep(); });
    }
}

FriendsList::~FriendsList() {
    // The holder is shared and may outlive the strip, so its running slide is stopped here and its
    // slots are taken off.
    if (m_holder) tweener().killTweensOf(rt::TweenTarget(m_holder));
    if (m_holder) fw::ClipUtil::removeChilds(m_holder.get());
}

void FriendsList::enableButtons(bool on) {
    for (auto* b : {&m_invite, &m_gift}) if (*b) (*b)->setEnabled(on);
    for (auto* b : {&m_prev, &m_next, &m_prevSkip, &m_nextSkip}) if (*b) (*b)->setEnabled(on);
}

void FriendsList::updateFriends() {
    enableButtons(connected());
    // A portal account with a web name gets its strip even without the social connection. In the
    // remaining cases the slots already there are left as they are.
    const bool portalAccount = login() && login()->isPortava() && !login()->qorWebName().empty();
    if ((connected() || portalAccount) && m_hooks.weekly) rebuild(teamMatesNow(*m_hooks.weekly));
}

void FriendsList::rebuild(const std::vector<TeamMate>& mates) {
    if (!m_holder) return;
    m_slots.clear();
    fw::ClipUtil::removeChilds(m_holder.get());
    const std::int64_t own = m_hooks.weekly ? m_hooks.weekly->boardWeekBingos() : 0;
    const std::vector<int> ranked = rankTeam(mates, own, m_layout.slotsPerPage);
    // Counts one invite slot only, so the invites that merely fill the first page add no pages.
    // Two mates and the player make 4 positions; on web the row holds 7 slots, 4 of them invites,
    // and page 0 is the only one.
    m_positions = static_cast<int>(ranked.size()) + 1;
    m_holder->setX(m_layout.basePosition);
    const auto place = [this](std::unique_ptr<TeamEntry> slot) {
        if (slot->content()) {
            // The slot's index is the row's size before it is added, so m_slots must grow only
            // after this. A slot without content is still added and leaves a gap of one width,
            // which keeps the later ones in their places.
            slot->content()->setX(m_layout.slotWidth * static_cast<double>(m_slots.size()));
            m_holder->addChild(slot->content());
        }
        m_slots.push_back(std::move(slot));
    };
    for (int index : ranked) {
        if (index == kPlayerSlot) {
            place(std::make_unique<TeamEntry>(m_screen, m_hooks, TeamEntry::Kind::You));
        } else {
            place(std::make_unique<TeamEntry>(m_screen, m_hooks, TeamEntry::Kind::Friend, &mates[index]));
            if (mates[index].active) notifyPlaying(mates[index]);
        }
    }
    for (int i = inviteSlots(static_cast<int>(ranked.size()), m_layout.slotsPerPage); i > 0; --i)
        place(std::make_unique<TeamEntry>(m_screen, m_hooks, TeamEntry::Kind::Invite));
    // The web strip stays on its page across an update, and showPage pulls it back if the row has
    // become shorter; devices start again from the player's first page.
    showPage(m_layout.mobile ? 0 : m_page);
}

// Sets the page without moving the holder and expects a page already limited. showPage adds the
// tween, while a drag leaves the movement to dragStep.
void FriendsList::setPageState(int page) {
    for (auto& slot : m_slots) {
        if (slot->content()) slot->content()->setVisible(true);
        if (slot->hasNudgeAutoHide()) slot->hideNudge();
    }
    m_page = page;
    const PageButtons b = pageButtons(page, m_positions, m_layout);
    if (m_prev) m_prev->setEnabled(b.prev);
    if (m_next) m_next->setEnabled(b.next);
    if (m_prevSkip) m_prevSkip->setEnabled(b.prevSkip);
    if (m_nextSkip) m_nextSkip->setEnabled(b.nextSkip);
}

void FriendsList::showPage(int page) {
    page = limitPage(page, m_positions, m_layout);
    setPageState(page);
    if (!m_holder) return;
    std::weak_ptr<rt::DisplayObjectContainer> weak = m_holder;
    // Stops the slide still running, so that quick presses do not leave two tweens pulling the
    // holder to different places. Web page 2 ends at 40.5 - 73 x 2 = -105.5.
    tweener().killTweensOf(rt::TweenTarget(m_holder));
    tweener().to(rt::TweenTarget(m_holder), kPageSlide,
                 {rt::TweenProperty{[weak] { auto h = weak.lock(); return h ? h->x() : 0.0; },
                                    [weak](double v) { if (auto h = weak.lock()) h->setX(v); },
                                    m_layout.basePosition - m_layout.slotWidth * page}});
}

void FriendsList::dragDown(double x) {
    m_lastX = x;
    m_down = true;
}

void FriendsList::dragMove(double x) {
    if (!m_down) return;
    const double move = x - m_lastX;
    m_lastX = x;
    if (move == 0) return;
    // Only every twentieth move event turns the page, and by one slot at most, however fast the
    // finger goes. Dragging 8 to the right on that event takes page 3 to page 2, and on page 0 the
    // limit holds it there.
    if (++m_moves < kMovesPerPage) return;
    m_moves = 0;
    const double step = std::abs(move) > 1 ? (move > 0 ? 1 : -1) : move;
    setPageState(limitPage(static_cast<int>(std::trunc(m_page - step)), m_positions, m_layout));
}

void FriendsList::dragUp() {
    m_down = false;
    m_moves = 0;
}

void FriendsList::dragStep() {
    if (!m_holder || m_slots.empty()) return;
    const double target = m_layout.basePosition - m_page * m_layout.slotWidth;
    // Covers 16 % of the remaining way per frame, at most 12. A page of 132 starts at the cap,
    // since 132 x 0.16 is about 21; from 50 away the step is 8, and it shrinks as the holder gets
    // near.
    const double step = std::clamp((target - m_holder->x()) * kDragShare, -kDragMaxStep, kDragMaxStep);
    if (step != 0) m_holder->setX(m_holder->x() + step);
}

// One reminder per connection at most: the stored time moves a day past it.
void FriendsList::notifyPlaying(const TeamMate& mate) {
    svc::Save* save = svc::Save::i();
    if (!save || !login()) return;
    const nlohmann::json stored = save->getAttribute("friendPlayingNotificationTime", 0);
    // A stored value that is not a number counts as 0, so the reminder is not held back by it.
    const double until = stored.is_number() ? std::floor(stored.get<double>()) : 0;
    const double connection = login()->connectTimeStamp();
    // With a connection at 1000000 the save gets 1086400. A later connection at 1050000 stops
    // here, and one at 1086401 sends again.
    if (until >= connection) return;
    const std::string text = "Your friend " + mate.firstName + " played Bingo Glimmo!";
    // The date lies one day from now: the clock's seconds are turned into milliseconds before the
    // day is added.
    bingo::Notifications record(fw::TimeStamp::utcTime() * 1000 + kNotifyAfterMs, text,
                                bingo::Notifications::TEAMMATE_PLAYING);
    bingo::Platform::sendNotification(m_life, record.date(), record.text(), record.canBeSent(), record.getOnSendCallback());
    save->setAttribute("friendPlayingNotificationTime", connection + kNotifyAgainSeconds);
}

} // namespace social
