#include "social/screens/Inbox.h"

#include <cmath>

#include "framework/context/AppContext.h"
#include "framework/dev/Dev.h"
#include "social/screens/PopupPlace.h"
#include "framework/display/ClipUtil.h"
#include "framework/display/LibraryContent.h"
#include "framework/locale/Locale.h"
#include "framework/screens/UIManager.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/TextField.h"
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

std::weak_ptr<Inbox>& currentSlot() {
    static std::weak_ptr<Inbox> inbox;
    return inbox;
}

std::weak_ptr<WaitingInbox>& waitingSlot() {
    static std::weak_ptr<WaitingInbox> waiting;
    return waiting;
}

bool readyToBuild(const InboxHooks& hooks) {
    return hooks.friendsCompleted && hooks.friendsCompleted() && hooks.messages && hooks.messages->messagesInbox();
}

std::string localeText(const std::string& id) { return fw::Locale::i()->getString(id).value_or(id); }

void setText(const std::shared_ptr<rt::DisplayObject>& field, const std::string& value) {
    if (auto text = std::dynamic_pointer_cast<rt::TextField>(field)) text->setText(value);
}

const char* clipOf(const std::string& kind) {
    if (kind == "tickets") return "gettingTicket";
    if (kind == "power_ups") return "gettingPowerUp";
    return "gettingCoin";
}

} // namespace

std::vector<std::string> InboxHooks::missingSlots() const {
    return rt::unsetSlots("inbox", {RT_SLOT(*this, messages), RT_SLOT(*this, gifts), RT_SLOT(*this, collect),
                                    RT_SLOT(*this, sender), RT_SLOT(*this, amounts), RT_SLOT(*this, itemKnown),
                                    RT_SLOT(*this, itemCount), RT_SLOT(*this, disableOldVersionCheck),
                                    RT_SLOT(*this, inboxSize), RT_SLOT(*this, friendName), RT_SLOT(*this, pictureUrl),
                                    RT_SLOT(*this, refreshCounters), RT_SLOT(*this, contentPlacement),
                                    RT_SLOT(*this, lobbyAnimations), RT_SLOT(*this, closeTopSettings),
                                    RT_SLOT(*this, showLoading), RT_SLOT(*this, hideLoading),
                                    RT_SLOT(*this, friendsCompleted), RT_SLOT(*this, assetFail), RT_SLOT(*this, track),
                                    RT_SLOT(*this, openTab), RT_SLOT(*this, itemRoomName), RT_SLOT(*this, itemPicture),
                                    RT_SLOT(*this, playerLevel), RT_SLOT(*this, lobbyCollectionsChanged),
                                    RT_SLOT(*this, completedCollections)});
}

bool handledKind(const std::string& kind, const std::function<bool(const std::string&)>& itemKnown) {
    if (kind == "tickets" || kind == "power_ups" || kind == "coins" || kind == "send_ten_coins") return true;
    const std::string marker = "collection_";
    const auto at = kind.find(marker);
    return at != std::string::npos && itemKnown && itemKnown(kind.substr(at + marker.size()));
}

std::string unreadTextId(std::size_t total) {
    return total == 0 ? "IDS_TAVI_NO_UNREAD_MESSAGES_SINGULAR"
           : total == 1 ? "IDS_TAVI_UNREAD_MESSAGES_SINGULAR"
                        : "IDS_TAVI_UNREAD_MESSAGES_PLURAL";
}

std::shared_ptr<Inbox> Inbox::open(InboxHooks hooks) {
    if (auto open = current(); open && !open->closed()) return open;
    if (waiting()) return nullptr;
    if (hooks.showLoading) hooks.showLoading();
    if (readyToBuild(hooks)) return build(std::move(hooks));
    auto pending = std::make_shared<WaitingInbox>(WaitingInbox{std::move(hooks)});
    waitingSlot() = pending;
    waitThenBuild(std::move(pending));
    return nullptr;
}

bool Inbox::waiting() { return !waitingSlot().expired(); }

void Inbox::waitThenBuild(std::shared_ptr<WaitingInbox> pending) {
    fw::AppContext::current("the inbox").loop().setTimeout(POLL_MS, [pending] {
        if (!readyToBuild(pending->hooks)) return waitThenBuild(pending);
        waitingSlot().reset();
        build(std::move(pending->hooks));
    });
}

std::shared_ptr<Inbox> Inbox::build(InboxHooks hooks) {
    const auto fail = hooks.assetFail;
    const auto hideLoading = hooks.hideLoading;
    std::shared_ptr<Inbox> inbox;
    try {
        inbox = fw::create<Inbox>(fw::fromLibrary(LIBRARY, "inbox", fw::UIManager::i()->popupContainer), std::move(hooks));
    } catch (const std::exception& e) {
        fw::Dev::log(std::string("Error loading Inbox: ") + e.what());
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

Inbox::Inbox(fw::PropertySet props, InboxHooks hooks) : fw::BingoUIScreen(std::move(props)), m_hooks(std::move(hooks)) {}

std::shared_ptr<rt::DisplayObject> Inbox::part(const std::string& name) const {
    return content() ? content()->getChildByName(name) : nullptr;
}

void Inbox::init() {
    fw::BingoUIScreen::init();
    // Beneath the popups already shown.
    if (auto* parent = content()->parent()) parent->setChildIndex(*content(), 0);
    if (auto shadow = std::dynamic_pointer_cast<rt::InteractiveObject>(part("panelShadow"))) shadow->setMouseEnabled(false);
    if (m_hooks.hideLoading) m_hooks.hideLoading();
    if (auto panelClip = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(part("panel_mc"))) {
        if (auto first = panelClip->getChildByName("container_mc")) m_firstRowY = first->y();
        fw::PanelOptions options;
        options.autoDestroy = false;
        options.swipe = m_hooks.mobile;
        m_panel = fw::create<fw::Panel>(fw::PropertySet::withContent(panelClip), options);
    }
    m_close = addButton("closeBtn", [this](rt::Event&) { onClose(); });
    if (auto mask = part("inboxMask")) mask->setVisible(false);
    for (const char* name : {"gettingTicket", "gettingPowerUp", "gettingCoin"})
        if (auto clip = std::dynamic_pointer_cast<rt::MovieClip>(part(name))) {
            m_clips[name] = clip;
            content()->removeChild(*clip);
        }
    m_collectAll = addButton("collectAllBtn", [this](rt::Event&) { collectAll(); });
    m_tabs = std::make_unique<SocialTabs>(
        *this, content(), [this](const std::string&) { closeCurrentTab(); }, TAB_ID, m_hooks.openTab);
    showMessages();
}

void Inbox::showMessages() {
    if (!content() || !m_hooks.messages) return;
    m_rows.clear();
    if (m_panel) m_panel->removeAll();
    if (auto full = part("full_txt")) full->setVisible(false);
    Messages& store = *m_hooks.messages;
    if (!(m_hooks.disableOldVersionCheck && m_hooks.disableOldVersionCheck()) && store.messagesInbox()) {
        std::vector<std::string> stale;
        for (const auto& m : *store.messagesInbox())
            if (store.compareVersion(m.version) && !handledKind(m.data, m_hooks.itemKnown)) stale.push_back(m.uid);
        for (const auto& uid : stale) store.remove(uid);
    }
    const std::vector<WrpMessage> list = store.messagesInbox().value_or(std::vector<WrpMessage>{});
    const auto setTotal = [this](std::size_t total) {
        m_total = total;
        setText(part("unread_txt"), [&] {
            std::string t = localeText(unreadTextId(total));
            if (auto at = t.find('#'); at != std::string::npos) t.replace(at, 1, std::to_string(total));
            return t;
        }());
        if (auto empty = part("emptyInboxText")) empty->setVisible(total == 0);
    };
    setTotal(list.size());
    m_building = true;
    std::vector<std::unique_ptr<InboxEntry>> built;
    for (std::size_t i = list.size(); i-- > 0;) {
        auto row = std::make_unique<InboxEntry>(list[i], *this, false);
        if (!row->content()) continue;
        row->content()->setY(m_firstRowY + (row->content()->height() + 2) * static_cast<double>(i));
        if (m_panel) m_panel->addChild(row->content());
        built.push_back(std::move(row));
    }
    m_building = false;
    m_rows = std::move(built);
    if (m_rows.size() != list.size()) setTotal(store.messagesInbox() ? store.messagesInbox()->size() : 0);
    setText(part("page_txt"), "Page 1/1");
    if (auto full = part("full_txt"); full && m_hooks.inboxSize)
        full->setVisible(static_cast<int>(m_total) == m_hooks.inboxSize());
    if (m_panel) m_panel->updateScroll();
    detectShowCollectAll();
    if (!m_deferredDeletes.empty()) {
        auto uids = std::move(m_deferredDeletes);
        m_deferredDeletes.clear();
        for (const auto& uid : uids) store.remove(uid);
        showMessages();
    }
}

void Inbox::deleteMessage(const std::string& uid) {
    // A row built in this pass asked: taken out once the pass is done.
    if (m_building) return m_deferredDeletes.push_back(uid);
    if (m_hooks.messages) m_hooks.messages->remove(uid);
    showMessages();
}

bool Inbox::collectAllEnabled() const {
    if (!m_hooks.messages || !m_hooks.messages->messagesInbox()) return false;
    for (const auto& m : *m_hooks.messages->messagesInbox())
        if (m.type == "gift" && !m.read) return true;
    return false;
}

void Inbox::detectShowCollectAll() {
    if (m_collectAll) m_collectAll->setEnabled(!m_collecting && collectAllEnabled());
}

void Inbox::showAnimation(const std::string& kind) {
    const auto found = m_clips.find(clipOf(kind));
    if (found == m_clips.end() || !content()) {
        if (m_hooks.refreshCounters) m_hooks.refreshCounters();
        return;
    }
    auto clip = found->second;
    if (clip->parent()) return;
    content()->addChild(clip);
    std::weak_ptr<fw::Component> alive = shared_from_this();
    fw::ClipUtil::playOnce(clip, [this, alive, clip](rt::MovieClip&) {
        if (alive.expired() || destroyed()) return;
        if (clip->parent()) clip->parent()->removeChild(*clip);
        if (m_hooks.refreshCounters) m_hooks.refreshCounters();
    });
}

// A collected collection item counts as the player's achievement; tickets
// and coins as a received gift; power-ups report nothing.
void Inbox::trackCollected(const WrpMessage& m) {
    if (!m_hooks.track) return;
    const int level = m_hooks.playerLevel ? m_hooks.playerLevel() : 0;
    if (Gifts::isCollection(m.data)) {
        m_hooks.track("GAME_ACHIEVEMENT", {{"level_cd", level},
                                           {"room_id", -1},
                                           {"achievement_id", Gifts::extractCollection(m.data)},
                                           {"achievment_type", "GIFT"}});
        return;
    }
    const bool tickets = m.data == TICKETS;
    if (!tickets && m.data != COINS && m.data != SEND_TEN_COINS) return;
    const GiftAmounts a = m_hooks.amounts ? m_hooks.amounts() : GiftAmounts{};
    const double amount = tickets ? a.tickets : m.data == COINS ? a.coins : a.sendCoins;
    m_hooks.track("SOCIAL_RECEIVEGIFT", {{"gift_id", tickets ? "tickets" : "coins"},
                                         {"sender_id", m.from},
                                         {"currency_cd", tickets ? "TK" : "CN"},
                                         {"amount", std::llround(amount)},
                                         {"level_cd", level},
                                         {"flow", "source"}});
}

// The walk goes over a copy of the list, so messages removed meanwhile are
// neither skipped nor collected twice; one gift's answer comes before the next is asked.
void Inbox::collectAll() {
    if (m_collecting || !m_hooks.messages || !m_hooks.messages->messagesInbox()) return;
    m_collecting = true;
    m_returns.clear();
    detectShowCollectAll();
    auto walk = std::make_shared<std::vector<WrpMessage>>(*m_hooks.messages->messagesInbox());
    collectNext(walk, 0);
}

void Inbox::collectNext(std::shared_ptr<std::vector<WrpMessage>> walk, std::size_t at) {
    while (at < walk->size() && ((*walk)[at].type != "gift" || (*walk)[at].read)) ++at;
    if (at >= walk->size()) return finishCollectAll();
    if (!m_hooks.collect) {
        fw::Dev::standIn("gift collection");
        return finishCollectAll();
    }
    const WrpMessage message = (*walk)[at];
    std::weak_ptr<fw::Component> alive = shared_from_this();
    m_hooks.collect->collect(message, [this, alive, walk, at, message](CollectOutcome outcome) {
        if (alive.expired() || destroyed()) return;
        if (outcome == CollectOutcome::Collected) {
            showAnimation(message.data);
            trackCollected(message);
            // The item may have finished a collection: its popup comes at once.
            if (Gifts::isCollection(message.data) && m_hooks.completedCollections) m_hooks.completedCollections();
            const bool giveBack = !Gifts::isCollection(message.data) && m_hooks.gifts &&
                                  !m_hooks.gifts->wasSentToday(message.from);
            if (giveBack) {
                auto list = std::find_if(m_returns.begin(), m_returns.end(),
                                         [&message](const auto& r) { return r.first == message.data; });
                if (list == m_returns.end()) list = m_returns.insert(m_returns.end(), {message.data, {}});
                list->second.push_back(message.from);
            }
        }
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

void Inbox::checkCloseWindow() {
    if (m_total != 0) return;
    std::weak_ptr<fw::Component> alive = shared_from_this();
    fw::AppContext::current("the inbox").tweener().delayedCall(
        AUTO_CLOSE, [this, alive] {
            if (!alive.expired() && !destroyed() && !m_closed) onClose();
        },
        rt::TweenTarget(lifetime()));
}

void Inbox::onClose() {
    if (m_closed) return;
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
    auto lobbyAnimations = m_hooks.lobbyAnimations;
    auto closeTopSettings = m_hooks.closeTopSettings;
    closeCurrentTab();
    if (lobbyAnimations) lobbyAnimations();
    if (closeTopSettings) closeTopSettings();
}

void Inbox::closeCurrentTab() {
    if (m_closed) return;
    m_closed = true;
    if (m_hooks.messages) m_hooks.messages->clearNewMessages();
    fw::UIManager::i()->removePopupScreen(std::static_pointer_cast<Inbox>(shared_from_this()));
}

void Inbox::destroy() {
    if (m_tabs) m_tabs->destroy();
    m_tabs.reset();
    m_rows.clear();
    if (m_panel && !m_panel->destroyed()) m_panel->destroy();
    m_panel.reset();
    m_clips.clear();
    m_close.reset();
    m_collectAll.reset();
    fw::BingoUIScreen::destroy();
}

} // namespace social
