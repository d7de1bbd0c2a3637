/*
 * Draws the inbox as a column of rows and rebuilds the whole column after each change instead of
 * patching it. showMessages() empties the panel, drops messages this client cannot handle, asks
 * makeEntry() for a row per message and then refreshes the texts around the list. Rows call back
 * into the screen while they are being built, so a delete asked for during a pass is queued and
 * carried out after it, followed by another pass. The store stays the source of truth; the rows
 * and m_total are only derived from it.
 */
#include "social/screens/AMessenger.h"

#include <cmath>

#include "framework/locale/Locale.h"
#include "runtime/display/TextField.h"
#include "social/Gifts.h"
#include "social/screens/AMessageEntry.h"

namespace social {

namespace {

// An id without a translation is shown as the id itself.
std::string messengerText(const std::string& id) { return fw::Locale::i()->getString(id).value_or(id); }

// A missing field, or one that is not a text field, is passed over, so art may leave out any of
// these texts.
void setMessengerField(const std::shared_ptr<rt::DisplayObject>& field, const std::string& value) {
    if (auto text = std::dynamic_pointer_cast<rt::TextField>(field)) text->setText(value);
}

} // namespace

// Gives the names of the hooks left unset; the messenger's wiring holder calls it. A hook added to
// the struct is reported only once it is listed here too.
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

// The marker may stand anywhere in the kind and the item's key is all that follows it:
// "collection_lamp" asks itemKnown about "lamp". Without an itemKnown hook no collection item
// counts as handled.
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

AMessenger::AMessenger(fw::PropertySet props, InboxHooks hooks)
    : fw::BingoUIScreen(std::move(props)), m_hooks(std::move(hooks)) {}

std::shared_ptr<rt::DisplayObject> AMessenger::part(const std::string& name) const {
    return content() ? content()->getChildByName(name) : nullptr;
}

// The first row's y is read from the art before the panel is made on the same clip. showMessages()
// comes last because it places rows by that y and adds them to the panel.
void AMessenger::init() {
    fw::BingoUIScreen::init();
    if (auto panelClip = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(part("panel_mc"))) {
        if (auto first = panelClip->getChildByName("container_mc")) m_firstRowY = first->y();
        fw::PanelOptions options;
        options.autoDestroy = false;
        options.swipe = m_hooks.mobile;
        m_panel = fw::create<fw::Panel>(fw::PropertySet::withContent(panelClip), options);
    }
    showMessages();
}

void AMessenger::clean() {
    m_rows.clear();
    if (m_panel) m_panel->removeAll();
}

// Only the first "#" of the text gives way to the number, so "# new" with 3 becomes "3 new"; a
// text without "#" stays as it is.
void AMessenger::setTotal(std::size_t total) {
    m_total = total;
    std::string text = messengerText(unreadTextId(total));
    if (auto at = text.find('#'); at != std::string::npos) text.replace(at, 1, std::to_string(total));
    setMessengerField(part("unread_txt"), text);
    if (auto empty = part("emptyInboxText")) empty->setVisible(total == 0);
}

void AMessenger::showMessages() {
    if (!content() || !m_hooks.messages) return;
    clean();
    if (auto full = part("full_txt")) full->setVisible(false);
    Messages& store = *m_hooks.messages;
    if (!(m_hooks.disableOldVersionCheck && m_hooks.disableOldVersionCheck()) && store.messagesInbox()) {
        // The uids are gathered first and removed afterwards, so the loop never walks a list that
        // is being changed.
        std::vector<std::string> stale;
        for (const auto& m : *store.messagesInbox())
            if (store.compareVersion(m.version) && !handledKind(m.data, m_hooks.itemKnown)) stale.push_back(m.uid);
        for (const auto& uid : stale) store.remove(uid);
    }
    // A copy, so a removal from the store cannot disturb the loop below. An inbox that is not
    // there counts as an empty one.
    const std::vector<WrpMessage> list = store.messagesInbox().value_or(std::vector<WrpMessage>{});
    setTotal(list.size());
    m_building = true;
    std::vector<std::unique_ptr<AMessageEntry>> built;
    // Rows are added from the last message to the first, but each y comes from the list index.
    // With a first y of 10 and rows 40 high, messages 0, 1 and 2 stand at 10, 52 and 94 whatever
    // the building order.
    for (std::size_t i = list.size(); i-- > 0;) {
        auto row = makeEntry(list[i]);
        if (!row || !row->content()) continue;
        row->content()->setY(m_firstRowY + (row->content()->height() + 2) * static_cast<double>(i));
        if (m_panel) m_panel->addChild(row->content());
        built.push_back(std::move(row));
    }
    m_building = false;
    m_rows = std::move(built);
    // Fewer rows than messages means some gave no content, so the count is taken again from the
    // store.
    if (m_rows.size() != list.size()) setTotal(store.messagesInbox() ? store.messagesInbox()->size() : 0);
    setMessengerField(part("page_txt"), "Page 1/1");
    if (auto full = part("full_txt"); full && m_hooks.inboxSize)
        full->setVisible(static_cast<int>(m_total) == m_hooks.inboxSize());
    if (m_panel) m_panel->updateScroll();
    detectShowCollectAll();
    // The queue is moved to a local and cleared before the removals, so the nested pass starts
    // with an empty one. The nesting ends with the first pass in which no row asks to be deleted.
    if (!m_deferredDeletes.empty()) {
        auto uids = std::move(m_deferredDeletes);
        m_deferredDeletes.clear();
        for (const auto& uid : uids) store.remove(uid);
        showMessages();
    }
}

// Outside a pass the rebuild destroys every row, including one whose button led here, so a row
// must not touch its members after this call. The uid may belong to such a row too, and is
// therefore used before showMessages().
void AMessenger::deleteMessage(const std::string& uid) {
    // A row built in this pass asked: taken out once the pass is done.
    if (m_building) return m_deferredDeletes.push_back(uid);
    if (m_hooks.messages) m_hooks.messages->remove(uid);
    showMessages();
}

// A collected collection item counts as the player's achievement; tickets
// and coins as a received gift; power-ups report nothing.
void AMessenger::trackCollected(const WrpMessage& m) {
    if (!m_hooks.track) return;
    // Without the hook the level is reported as 0.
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
    // The ten-coins gift is reported as "coins" like the plain one, but its amount comes from
    // sendCoins. Amounts are fractional in the hook and rounded here, so 2.5 is sent as 3.
    const GiftAmounts a = m_hooks.amounts ? m_hooks.amounts() : GiftAmounts{};
    const double amount = tickets ? a.tickets : m.data == COINS ? a.coins : a.sendCoins;
    m_hooks.track("SOCIAL_RECEIVEGIFT", {{"gift_id", tickets ? "tickets" : "coins"},
                                         {"sender_id", m.from},
                                         {"currency_cd", tickets ? "TK" : "CN"},
                                         {"amount", std::llround(amount)},
                                         {"level_cd", level},
                                         {"flow", "source"}});
}

// Rows go before the panel that shows their content, and both before the base class takes down the
// screen.
void AMessenger::destroy() {
    m_rows.clear();
    if (m_panel && !m_panel->destroyed()) m_panel->destroy();
    m_panel.reset();
    fw::BingoUIScreen::destroy();
}

} // namespace social
