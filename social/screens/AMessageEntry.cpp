/*
 * Drives one row of the inbox. The constructor binds the buttons, and rowLook decides from the
 * message and the number of items owned which of them show, with which icon and text. The button
 * handlers then collect, answer or delete the message through the screen and its hooks. Answers
 * that come later hold the screen and a copy of the message instead of the row, check that the
 * screen still lives, and find the row again by uid.
 */
#include "social/screens/AMessageEntry.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "framework/context/AppContext.h"
#include "framework/dev/Dev.h"
#include "framework/locale/Locale.h"
#include "framework/time/TimeStamp.h"
#include "platform/Notifications.h"
#include "platform/Platform.h"
#include "runtime/core/EmptyHook.h"
#include "runtime/core/Wiring.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/TextField.h"
#include "runtime/tween/Tweener.h"
#include "service/FBManager.h"
#include "service/Save.h"
#include "social/GiftCollect.h"
#include "social/GiftSender.h"
#include "social/Gifts.h"
#include "social/screens/AMessenger.h"
#include "social/screens/DeleteConfirm.h"

namespace social {

namespace {

constexpr double kSenderRetry = 1;
// Both are one day: the first in milliseconds for the notification's date, the second in seconds
// for the time kept in the save.
constexpr double kReminderAfterMs = 86400000, kReminderAgainSeconds = 86400;

// Without a locale, or without a text for it, the id itself is shown.
std::string entryText(const std::string& id) {
    auto* locale = fw::Locale::i();
    return locale ? locale->getString(id).value_or(id) : id;
}

// The search goes on behind the inserted text, so a `to` that contains `from` is not replaced
// again. `from` must not be empty, as an empty string is found at every position.
std::string entryReplaced(std::string text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

std::string entryUpper(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return s;
}

// Cuts the collection prefix and one "_" after it, if there is one. The prefix is cut by length
// without being compared, so the kind must already be known as a collection; a bare prefix gives
// an empty key.
std::string entryItemKey(const std::string& kind) {
    const std::string prefix = COLLECTION;
    return kind.size() > prefix.size() ? kind.substr(prefix.size() + (kind[prefix.size()] == '_' ? 1 : 0)) : "";
}

// The label is looked up first, so a clip that lacks it stays on its present frame.
void entryShowFrame(const std::shared_ptr<rt::DisplayObject>& object, const std::string& label) {
    auto clip = std::dynamic_pointer_cast<rt::MovieClip>(object);
    if (!clip) return;
    for (const auto& l : clip->currentLabels())
        if (l.name == label) return clip->gotoAndStop(label);
}

// The amount of one gift of the kind ("#" in its text).
double entryAmountOf(const GiftAmounts& a, const std::string& kind) {
    if (kind == "tickets") return a.tickets;
    if (kind == "power_ups") return a.powerUps;
    if (kind == "coins") return a.coins;
    // Any other kind, "send_ten_coins" among them, takes the sendCoins amount.
    return a.sendCoins;
}

// Rounds to the nearest whole number before the cast, which alone would cut 2.6 to 2.
std::string entryWhole(double v) { return std::to_string(static_cast<long long>(std::llround(v))); }

} // namespace

std::string roomPart(const std::string& roomName) { return roomName.empty() ? std::string() : "from " + roomName; }

// `owned` matters only for a help request for a collection item: the player must hold at least two
// to give one away. With 1 the row offers tickets instead; with 2 it offers the item and a delete
// button.
RowLook rowLook(const WrpMessage& m, std::int64_t owned) {
    RowLook look;
    const bool collection = Gifts::isCollection(m.data);
    const std::string word = collection ? "COLLECTION" : entryUpper(m.data);
    look.sendLabel = m.data == "power_ups" ? "Send Power Up" : "Send Gift Back";
    look.icon = collection ? "item" : m.data == "tickets" || m.data == "power_ups" ? m.data : "coins";
    if (m.type == "help") {
        if (collection && owned < 2) {
            look.textId = "IDS_TAVI_MESSAGES_RECEIVED_REQUEST_COLLECTION_TICKET";
            look.send = true;
            look.sendLabel = "Send Tickets Back";
            look.icon = "tickets";
        } else {
            look.textId = "IDS_TAVI_MESSAGES_RECEIVED_REQUEST_" + word;
            look.sendBack = look.remove = true;
        }
        return look;
    }
    // A gift of kind "coins" takes the text id ending in "RECEIVED_COINS". It shows the collect
    // button until it is read, then the send button.
    look.textId = "IDS_TAVI_MESSAGES_RECEIVED_" + word;
    (m.read ? look.send : look.collect) = true;
    return look;
}

// The row keeps a copy of the message but only a reference to the screen, which must therefore
// outlive it.
AMessageEntry::AMessageEntry(const WrpMessage& message, AMessenger& screen, bool canDelete,
                             std::shared_ptr<rt::DisplayObjectContainer> content)
    : m_message(message), m_screen(screen), m_collection(Gifts::isCollection(message.data)),
      m_content(std::move(content)) {
    if (!m_content) return;
    const InboxHooks& h = m_screen.hooks();
    showSender();
    if (m_message.data.empty()) {
        // Nothing to show or collect: the message goes.
        m_screen.deleteMessage(m_message.uid);
        return;
    }
    // A clip missing from the content gives a null button, which is why each button is tested
    // before use.
    const auto button = [this](const char* name, std::function<void()> fn) -> std::shared_ptr<fw::Button> {
        auto clip = std::dynamic_pointer_cast<rt::MovieClip>(part(name));
        return clip ? m_screen.addButtonInstance(clip, [fn = std::move(fn)](rt::Event&) { fn(); }) : nullptr;
    };
    m_collect = button("collectBtn", [this] { collect(); });
    m_send = button("sendBtn", [this] { sendGiftBack(); });
    m_delete = button("closeBackBtn", [this] { pressDelete(); });
    m_sendBack = button("sendBackBtn", [this] { sendGiftBack(); });

    const std::string key = m_collection ? entryItemKey(m_message.data) : "";
    // Without the itemCount hook the player counts as owning none, so a request for an item is
    // answered with tickets.
    const std::int64_t owned = m_collection && h.itemCount ? h.itemCount(key) : 0;
    const RowLook look = rowLook(m_message, owned);
    if (m_collect) m_collect->setVisible(look.collect);
    if (m_send) {
        m_send->setVisible(look.send);
        m_send->setFieldText(look.sendLabel, "txt_value");
        // A message with the uid "0" can show its send button, but the button stays disabled.
        m_send->setEnabled(m_message.uid != "0");
    }
    if (m_sendBack) m_sendBack->setVisible(look.sendBack);
    if (m_delete) m_delete->setVisible(look.remove);
    entryShowFrame(part("icon"), look.icon);
    if (look.icon == "item") showItemPicture(key);

    std::string text = entryText(look.textId);
    if (!m_collection) text = entryReplaced(text, "#", entryWhole(entryAmountOf(h.amounts ? h.amounts() : GiftAmounts{}, m_message.data)));
    else {
        text = entryReplaced(text, "[ROOM]", roomPart(h.itemRoomName ? h.itemRoomName(key) : std::string()));
        // An item of no room leaves no gap where its room would be.
        while (!text.empty() && text.back() == ' ') text.pop_back();
    }
    // The name goes in last, so a "#" or "[ROOM]" within it is left alone. showSender has to run
    // before this, as it fills m_senderName.
    setMessageText(entryReplaced(text, "[NAME]", m_senderName));

    // With canDelete false the message stays, whatever its version.
    if (canDelete && h.messages && h.messages->compareVersion(m_message.version)) m_screen.deleteMessage(m_message.uid);
}

AMessageEntry::~AMessageEntry() {
    // Either picture may be null: it is made only when both its holder and its address were found.
    for (auto* p : {&m_picture, &m_itemPicture})
        if (*p) (*p)->destroy();
}

void AMessageEntry::showItemPicture(const std::string& key) {
    const std::string url = m_screen.hooks().itemPicture ? m_screen.hooks().itemPicture(key) : std::string();
    auto icon = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(part("icon"));
    auto holder = icon ? icon->getChildByNameAs<rt::DisplayObjectContainer>("imageHolder") : nullptr;
    if (holder && !url.empty()) m_itemPicture = std::make_shared<fw::LoadingImage>(url, holder, 38, 38, false);
}

std::shared_ptr<rt::DisplayObject> AMessageEntry::part(const std::string& name) const {
    return m_content ? m_content->getChildByName(name) : nullptr;
}

std::string AMessageEntry::text() const {
    auto field = std::dynamic_pointer_cast<rt::TextField>(part("message_txt"));
    return field ? field->text() : std::string();
}

void AMessageEntry::setMessageText(const std::string& text) {
    if (auto field = std::dynamic_pointer_cast<rt::TextField>(part("message_txt"))) field->setText(text);
}

// The sender's name and picture; a sender not (yet) among the team is looked up again every second.
void AMessageEntry::showSender() {
    const InboxHooks& h = m_screen.hooks();
    // exists() is tested before instance() is used. Until the friend lists are complete the name
    // counts as unknown, which leads to another try below.
    const bool loaded = svc::FBManager::exists() && svc::FBManager::instance().friendLists().playerIOFriendsCompleted;
    const std::string name = loaded && h.friendName ? h.friendName(m_message.from) : "";
    if (!name.empty()) {
        m_senderName = name;
        if (auto field = std::dynamic_pointer_cast<rt::TextField>(part("friend_name"))) field->setText(name);
    }
    // This method runs again on each retry, so a picture already made is not loaded a second time.
    if (!m_picture && loaded && h.pictureUrl) {
        auto image = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(part("image"));
        auto holder = image ? image->getChildByNameAs<rt::DisplayObjectContainer>("imageHolder") : nullptr;
        const std::string url = h.pictureUrl(m_message.from);
        if (holder && !url.empty()) m_picture = std::make_shared<fw::LoadingImage>(url, holder, 40, 40, false);
    }
    // The callback captures this, so the delayed call is tied to the row's own m_life.
    if (name.empty())
        fw::AppContext::current("the inbox").tweener().delayedCall(kSenderRetry, [this] { showSender(); },
                                                                   rt::TweenTarget(m_life));
}

void AMessageEntry::collect() {
    const InboxHooks& h = m_screen.hooks();
    // Disabled before the request goes out, so a second press cannot ask for the same gift while
    // the answer is pending.
    if (m_collect) m_collect->setEnabled(false);
    if (!h.collect) return rt::emptyHook("inbox: collect");
    // The row may be gone when the service answers: the screen rebuilds its rows.
    AMessenger* screen = &m_screen;
    std::weak_ptr<fw::Component> alive = screen->shared_from_this();
    const WrpMessage message = m_message;
    h.collect->collect(message, [screen, alive, message](CollectOutcome outcome) {
        // The weak pointer must be asked first, since `screen` is a raw pointer; destroyed() then
        // covers a screen that is closed but still held somewhere.
        if (alive.expired() || screen->destroyed()) return;
        const InboxHooks& hooks = screen->hooks();
        if (outcome == CollectOutcome::Collected) {
            screen->showAnimation(message.data);
            screen->trackCollected(message);
            // Stays null when the row is no longer listed; the reminder is then skipped, while the
            // rest still runs from the copied message.
            AMessageEntry* row = nullptr;
            for (const auto& r : screen->rows())
                if (r->message().uid == message.uid) row = r.get();
            // Only a credited gift reminds the player to come back; an item is no credit.
            if (row && !Gifts::isCollection(message.data)) row->scheduleReminder();
            // A credited gift is answered with one of the same kind, unless this friend was
            // already sent one today. Collection items and "send_ten_coins" are not answered.
            const bool giveBack = !Gifts::isCollection(message.data) && message.data != "send_ten_coins" &&
                                  hooks.gifts && !hooks.gifts->wasSentToday(message.from);
            if (giveBack && hooks.sender) hooks.sender->sendGiftTo(message.data, {message.from});
            // Deleting comes after the last use of `row`, since the screen may drop the row with
            // its message.
            screen->deleteMessage(message.uid);
            // A new item counts on the lobby's room entry; only collect all looks for a completed collection.
            if (Gifts::isCollection(message.data) && hooks.lobbyCollectionsChanged) hooks.lobbyCollectionsChanged();
        } else if (outcome == CollectOutcome::Unknown) {
            // The service holds no such gift: it can never be paid.
            screen->deleteMessage(message.uid);
        } else {
            // Over the day's cap (it stays listed for a later day) or refused.
            for (const auto& r : screen->rows())
                if (r->message().uid == message.uid) {
                    // Only the daily cap changes the row's text. In both cases the collect button
                    // is enabled again, so the player can retry.
                    if (outcome == CollectOutcome::MaximumReached) {
                        const std::string id = message.data == "tickets" ? "IDS_TAVI_MAX_TICKETS_TEXT"
                                               : message.data == "power_ups" ? "IDS_TAVI_MAX_POWER_UPS_TEXT"
                                                                             : "IDS_TAVI_MAX_COINS_TEXT";
                        r->setMessageText(entryText(id));
                    }
                    if (r->m_collect) r->m_collect->setEnabled(true);
                }
        }
        // Runs after every outcome, since the list or a row's state may have changed.
        screen->checkCloseWindow();
        screen->detectShowCollectAll();
    });
}

void AMessageEntry::scheduleReminder() {
    svc::Save* save = svc::Save::i();
    if (!save || !svc::FBManager::exists()) return;
    const nlohmann::json stored = save->getAttribute("giftsNotificationTime", 0);
    // A stored value that is not a number counts as 0, so the reminder is due.
    const double until = stored.is_number() ? stored.get<double>() : 0;
    const double connection = svc::FBManager::instance().connectTimeStamp();
    // Allows one reminder per day: a connection at 1000 stores 87400, and connections up to that
    // time schedule nothing more.
    if (until >= connection) return;
    bingo::Notifications record(fw::TimeStamp::utcTime() * 1000 + kReminderAfterMs,
                                "Your friends sent you gifts yesterday! Maybe today they sent you some more?",
                                bingo::Notifications::GIFT_RECEIVED);
    bingo::Platform::sendNotification(m_life, record.date(), record.text(), record.canBeSent(), record.getOnSendCallback());
    save->setAttribute("giftsNotificationTime", connection + kReminderAgainSeconds);
}

// Answers the message and then deletes it. What is sent depends on the type: a gift is returned in
// kind, a help request gets what was asked for or tickets in its place.
void AMessageEntry::sendGiftBack() {
    const InboxHooks& h = m_screen.hooks();
    const std::string key = m_collection ? entryItemKey(m_message.data) : "";
    const auto send = [&h](const std::string& kind, const std::string& to) {
        if (h.sender) h.sender->sendGiftTo(kind, {to});
        else rt::emptyHook("inbox: sender");
    };
    if (m_message.type == "gift") {
        // The row stays listed here and says that this friend already got a gift today; nothing is
        // sent or deleted.
        if (!m_collection && h.gifts && h.gifts->wasSentToday(m_message.from)) {
            setMessageText(entryReplaced(entryText("IDS_TAVI_MESSAGES_SEND_GIFT_TODAY"), "$X", m_senderName));
            return;
        }
        // A collection item is not sent back for a gift of one; its message is only deleted.
        if (!m_collection) send(m_message.data, m_message.from);
    } else if (m_collection && (h.itemCount ? h.itemCount(key) : 0) < 2) {
        // The same limit of two as in rowLook, but with the count read anew, as it may have
        // changed since the row was drawn.
        send("tickets", m_message.from);
    } else {
        send(m_message.data, m_message.from);
    }
    m_screen.deleteMessage(m_message.uid);
}

void AMessageEntry::pressDelete() {
    const InboxHooks& h = m_screen.hooks();
    AMessenger* screen = &m_screen;
    std::weak_ptr<fw::Component> alive = screen->shared_from_this();
    const std::string uid = m_message.uid;
    // Shared by the direct path and the dialog. It holds the uid and not the row, which may be
    // gone by the time the player answers.
    const auto confirmed = [screen, alive, uid] {
        if (alive.expired() || screen->destroyed()) return;
        screen->deleteMessage(uid);
        screen->checkCloseWindow();
    };
    // Without the messages hook, or with the confirmation switched off, the message is deleted at
    // once.
    if (!h.messages || !h.messages->showDeleteConfirm()) return confirmed();
    Messages* messages = h.messages;
    DeleteConfirm::show([messages, confirmed](bool ticked) {
        // A ticked box switches the confirmation off for later deletes; this delete goes ahead
        // either way.
        if (ticked) messages->setShowDeleteConfirm(false);
        confirmed();
    });
}

} // namespace social
