/*
 * Opens the message centre popup, at once or after polling until the friends and messages are
 * ready, and runs its collect-all pass. open() hands the hooks either straight to build() or to a
 * WaitingInbox that only the poll timers keep alive; two static weak slots say whether an inbox is
 * open or awaited. A collect-all walks gift by gift through asynchronous answers, gathers the
 * gifts to return in m_returns and sends them when the walk ends. Closing goes through m_closed,
 * which lets the popup be removed once however many paths ask for it.
 */
#include "social/screens/Inbox.h"

#include <algorithm>

#include "framework/context/AppContext.h"
#include "framework/dev/Dev.h"
#include "social/screens/PopupPlace.h"
#include "framework/display/ClipUtil.h"
#include "framework/display/LibraryContent.h"
#include "framework/screens/UIManager.h"
#include "runtime/core/EmptyHook.h"
#include "runtime/core/Wiring.h"
#include "runtime/display/MovieClip.h"
#include "runtime/tween/Tweener.h"
#include "service/FBManager.h"
#include "social/GiftCollect.h"
#include "social/GiftSender.h"
#include "social/Gifts.h"
#include "social/screens/InboxEntry.h"

namespace social {

// An inbox asked for and waiting for the friends and the messages. Its
// polls hold it; it goes with them (also when their loop goes).
struct WaitingInbox {
    InboxHooks hooks;
};

namespace {

// Weak, so the slot never keeps a removed popup alive; current() yields null once the last owner
// lets go.
std::weak_ptr<Inbox>& currentSlot() {
    static std::weak_ptr<Inbox> inbox;
    return inbox;
}

std::weak_ptr<WaitingInbox>& waitingSlot() {
    static std::weak_ptr<WaitingInbox> waiting;
    return waiting;
}

// An unset friendsCompleted or a null messages counts as not ready, so the poll goes on instead of
// building an inbox without its data.
bool readyToBuild(const InboxHooks& hooks) {
    return hooks.friendsCompleted && hooks.friendsCompleted() && hooks.messages && hooks.messages->messagesInbox();
}

// Any kind other than the two named gets the coin clip, an empty string included. The names must
// match those init() takes from the art, as they are the keys of m_clips.
const char* clipOf(const std::string& kind) {
    if (kind == "tickets") return "gettingTicket";
    if (kind == "power_ups") return "gettingPowerUp";
    return "gettingCoin";
}

} // namespace

// Returns the inbox already open, or null while one is awaited; in both cases the new hooks are
// dropped and the first caller's stay in force. The closed() test matters because a closed popup
// can still be held by somebody, and current() would then find it.
std::shared_ptr<Inbox> Inbox::open(InboxHooks hooks) {
    if (auto open = current(); open && !open->closed()) return open;
    if (waiting()) return nullptr;
    if (hooks.showLoading) hooks.showLoading();
    if (readyToBuild(hooks)) return build(std::move(hooks));
    auto pending = std::make_shared<WaitingInbox>(WaitingInbox{std::move(hooks)});
    waitingSlot() = pending;
    // The local pointer is moved into the poll, so from here the timer's callback is the owner and
    // waiting() turns false if that callback is dropped.
    waitThenBuild(std::move(pending));
    return nullptr;
}

bool Inbox::waiting() { return !waitingSlot().expired(); }

void Inbox::waitThenBuild(std::shared_ptr<WaitingInbox> pending) {
    fw::AppContext::current("the inbox").loop().setTimeout(POLL_MS, [pending] {
        if (!readyToBuild(pending->hooks)) return waitThenBuild(pending);
        // Cleared before build(), since this callback still holds the WaitingInbox and waiting()
        // would otherwise stay true while the popup is made.
        waitingSlot().reset();
        build(std::move(pending->hooks));
    });
}

std::shared_ptr<Inbox> Inbox::build(InboxHooks hooks) {
    // Copied before the hooks are moved into the new inbox; the catch block needs both after the
    // originals may have been emptied.
    const auto fail = hooks.assetFail;
    const auto hideLoading = hooks.hideLoading;
    std::shared_ptr<Inbox> inbox;
    try {
        inbox = fw::create<Inbox>(fw::fromLibrary(LIBRARY, "inbox", fw::UIManager::i()->popupContainer), std::move(hooks));
    } catch (const std::exception& e) {
        fw::Dev::log(std::string("Error loading Inbox: ") + e.what());
        // init() hides the overlay on the normal path; a failure may come before that, so it is
        // hidden here as well.
        if (hideLoading) hideLoading();
        if (fail) fail("Error loading Inbox", 5000);
        return nullptr;
    }
    currentSlot() = inbox;
    placePopup(*inbox);
    fw::UIManager::i()->addPopUpScreen(inbox);
    return inbox;
}

std::shared_ptr<Inbox> Inbox::current() { return currentSlot().lock(); }

Inbox::Inbox(fw::PropertySet props, InboxHooks hooks) : AMessenger(std::move(props), std::move(hooks)) {}

std::unique_ptr<AMessageEntry> Inbox::makeEntry(const WrpMessage& message) {
    // The false overrides InboxEntry's default of true for canDelete.
    return std::make_unique<InboxEntry>(message, *this, false);
}

void Inbox::init() {
    // Beneath the popups already shown.
    if (auto* parent = content()->parent()) parent->setChildIndex(*content(), 0);
    // The shadow must not take clicks meant for what lies under it.
    if (auto shadow = std::dynamic_pointer_cast<rt::InteractiveObject>(part("panelShadow"))) shadow->setMouseEnabled(false);
    if (m_hooks.hideLoading) m_hooks.hideLoading();
    AMessenger::init();
    m_close = addButton("closeBtn", [this](rt::Event&) { onClose(); });
    if (auto mask = part("inboxMask")) mask->setVisible(false);
    // The clips leave the display list here and live on in m_clips, so nothing shows until
    // showAnimation() puts one back. A clip missing from the art simply gets no entry.
    for (const char* name : {"gettingTicket", "gettingPowerUp", "gettingCoin"})
        if (auto clip = std::dynamic_pointer_cast<rt::MovieClip>(part(name))) {
            m_clips[name] = clip;
            content()->removeChild(*clip);
        }
    m_collectAll = addButton("collectAllBtn", [this](rt::Event&) { collectAll(); });
    detectShowCollectAll();
    m_tabs = std::make_unique<SocialTabs>(
        *this, content(), [this](const std::string&) { closeCurrentTab(); }, TAB_ID, m_hooks.openTab);
}

// Uses the same test as collectNext(), an unread message of type "gift", so the button is on only
// when the walk would find something to ask for.
bool Inbox::collectAllEnabled() const {
    if (!m_hooks.messages || !m_hooks.messages->messagesInbox()) return false;
    for (const auto& m : *m_hooks.messages->messagesInbox())
        if (m.type == "gift" && !m.read) return true;
    return false;
}

void Inbox::detectShowCollectAll() {
    if (m_collectAll) m_collectAll->setEnabled(!m_collecting && collectAllEnabled());
}

// The counters are refreshed when the clip ends, or at once when there is no clip to wait for.
void Inbox::showAnimation(const std::string& kind) {
    const auto found = m_clips.find(clipOf(kind));
    if (found == m_clips.end() || !content()) {
        if (m_hooks.refreshCounters) m_hooks.refreshCounters();
        return;
    }
    auto clip = found->second;
    // A clip still on the stage is already playing. Two ticket gifts in quick succession therefore
    // share one run, and the refresh at its end serves both.
    if (clip->parent()) return;
    content()->addChild(clip);
    std::weak_ptr<fw::Component> alive = shared_from_this();
    fw::ClipUtil::playOnce(clip, [this, alive, clip](rt::MovieClip&) {
        if (alive.expired() || destroyed()) return;
        if (clip->parent()) clip->parent()->removeChild(*clip);
        if (m_hooks.refreshCounters) m_hooks.refreshCounters();
    });
}

// The walk goes over a copy of the list, so messages removed meanwhile are
// neither skipped nor collected twice; one gift's answer comes before the next is asked.
void Inbox::collectAll() {
    if (m_collecting || !m_hooks.messages || !m_hooks.messages->messagesInbox()) return;
    // Set before the button is updated, so detectShowCollectAll() disables it for the whole walk;
    // it also turns away a second call.
    m_collecting = true;
    m_returns.clear();
    detectShowCollectAll();
    auto walk = std::make_shared<std::vector<WrpMessage>>(*m_hooks.messages->messagesInbox());
    collectNext(walk, 0);
}

// Skips to the next unread gift from index at, asks for it and continues from the answer. With
// [help, gift, read gift, gift] it asks for index 1, then is called with 2, skips to 3, and ends
// when called with 4. The shared pointer keeps the copied list alive between answers.
void Inbox::collectNext(std::shared_ptr<std::vector<WrpMessage>> walk, std::size_t at) {
    while (at < walk->size() && ((*walk)[at].type != "gift" || (*walk)[at].read)) ++at;
    if (at >= walk->size()) return finishCollectAll();
    if (!m_hooks.collect) {
        rt::emptyHook("inbox: collect");
        return finishCollectAll();
    }
    const WrpMessage message = (*walk)[at];
    std::weak_ptr<fw::Component> alive = shared_from_this();
    m_hooks.collect->collect(message, [this, alive, walk, at, message](CollectOutcome outcome) {
        // An answer arriving after the popup is destroyed ends the walk, as the members used below
        // are gone.
        if (alive.expired() || destroyed()) return;
        if (outcome == CollectOutcome::Collected) {
            showAnimation(message.data);
            trackCollected(message);
            // The item may have finished a collection: its popup comes at once.
            if (Gifts::isCollection(message.data) && m_hooks.completedCollections) m_hooks.completedCollections();
            const bool giveBack = !Gifts::isCollection(message.data) && m_hooks.gifts &&
                                  !m_hooks.gifts->wasSentToday(message.from);
            // Senders are grouped by gift kind in order of first appearance: tickets from A,
            // power_ups from B and tickets from C give tickets to [A, C] and power_ups to [B],
            // hence two sends instead of three.
            if (giveBack) {
                auto list = std::find_if(m_returns.begin(), m_returns.end(),
                                         [&message](const auto& r) { return r.first == message.data; });
                if (list == m_returns.end()) list = m_returns.insert(m_returns.end(), {message.data, {}});
                list->second.push_back(message.from);
            }
        }
        // Other outcomes leave the message in the store, and the walk still moves on to the next
        // gift.
        if (outcome == CollectOutcome::Collected || outcome == CollectOutcome::Unknown)
            m_hooks.messages->remove(message.uid);
        collectNext(walk, at + 1);
    });
}

void Inbox::finishCollectAll() {
    m_collecting = false;
    for (const auto& [kind, to] : m_returns) {
        fw::Dev::log("Sending all gifts type " + kind + " to " + std::to_string(to.size()) + " recipients");
        if (m_hooks.sender) m_hooks.sender->sendGiftTo(kind, to);
    }
    m_returns.clear();
    showMessages();
    if (m_hooks.lobbyCollectionsChanged) m_hooks.lobbyCollectionsChanged();
}

// The wait leaves the last row's outcome visible for a moment. The player may close the popup
// meanwhile, so m_closed is tested again when the delay ends.
void Inbox::checkCloseWindow() {
    if (total() != 0) return;
    std::weak_ptr<fw::Component> alive = shared_from_this();
    fw::AppContext::current("the inbox").tweener().delayedCall(
        AUTO_CLOSE, [this, alive] {
            if (!alive.expired() && !destroyed() && !m_closed) onClose();
        },
        rt::TweenTarget(lifetime()));
}

void Inbox::onClose() {
    if (m_closed) return;
    // With a placement to show, the popup stays open and m_closed stays false until done is
    // called; closePopup() then makes its own check.
    if (m_hooks.mobile && !m_hooks.amazon && m_hooks.contentPlacement) {
        std::weak_ptr<fw::Component> alive = shared_from_this();
        m_hooks.contentPlacement("close_mail", [this, alive] {
            if (!alive.expired() && !destroyed()) closePopup();
        });
        return;
    }
    closePopup();
}

void Inbox::closePopup() {
    if (m_closed) return;
    // Copied first because removing the popup may destroy it, and the two calls come after the
    // removal.
    auto lobbyAnimations = m_hooks.lobbyAnimations;
    auto closeTopSettings = m_hooks.closeTopSettings;
    closeCurrentTab();
    if (lobbyAnimations) lobbyAnimations();
    if (closeTopSettings) closeTopSettings();
}

void Inbox::closeCurrentTab() {
    if (m_closed) return;
    // Set before the removal, so a repeated call returns early and open() no longer takes this
    // popup for the current one.
    m_closed = true;
    if (m_hooks.messages) m_hooks.messages->clearNewMessages();
    fw::UIManager::i()->removePopupScreen(std::static_pointer_cast<Inbox>(shared_from_this()));
}

// The tabs are destroyed while the popup they were built on still stands; the base class goes
// last.
void Inbox::destroy() {
    if (m_tabs) m_tabs->destroy();
    m_tabs.reset();
    m_clips.clear();
    m_close.reset();
    m_collectAll.reset();
    AMessenger::destroy();
}

} // namespace social
