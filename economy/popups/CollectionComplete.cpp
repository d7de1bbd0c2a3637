/*
 * Pays out a completed collection and runs the popup that announces it. The static credit() does
 * the paying before the popup's base is built, because its result decides whether any art is
 * loaded; the constructor then takes that result over into the members. init() hooks onto the
 * pending ticket save and fills the art. Either button leads through finish() to
 * closeWhenConfirmed(), and closingSteps() runs once both the request to close and the
 * confirmation are there, in whichever order they come. A mystery room skips the art and goes
 * straight to closingSteps().
 */
#include "economy/popups/CollectionComplete.h"

#include "economy/Tickets.h"
#include "economy/XP.h"
#include "framework/controls/FlyReward.h"
#include "framework/dev/Dev.h"
#include "runtime/core/Lifetime.h"
#include "runtime/display/Event.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/TextField.h"
#include "service/PlayerioDataBackUp.h"
#include "service/TransWatch.h"

namespace eco {

namespace {
const PopupServices& kit() { return PopupKit::i(); }
} // namespace

// Parses up to the first underscore, so "12_gold" gives 12; without an underscore the whole entry
// is parsed. Text that is no number, or one too large for an int, makes stoi throw and ends as 0.
int CollectionComplete::roomOfEntry(const std::string& entry) {
    if (entry.empty()) return 0;
    try {
        return std::stoi(entry.substr(0, entry.find('_')));
    } catch (const std::exception&) {
        return 0;
    }
}

// "Gold Room" puts "Gold" in place of $X. A name without a space is used whole, since find() then
// returns npos.
std::string CollectionComplete::title(int roomId, const std::string& roomName) {
    if (roomId == 0) return localeText("IDS_TAVI_COLLECTION_COMPLETE_TITLE_NO_ROOM");
    return replaceAll(localeText("IDS_TAVI_COLLECTION_COMPLETE_TITLE"), "$X", roomName.substr(0, roomName.find(' ')));
}

CollectionComplete::Credit CollectionComplete::credit(int roomId) {
    Credit c;
    CollectionStore* store = kit().collections;
    // A room given by the caller wins over the store's. The store is asked here, ahead of
    // saveLastCompleted() below, so that the entry is read before it is acknowledged.
    c.room = roomId != 0 ? roomId : roomOfEntry(store ? store->getLastRoomCompleted() : "");
    // Kept before the tutorial replaces the room, so the mastered-room post still names the room
    // really completed.
    c.shareRoom = c.room;
    c.entry = svc::TransWatch::begin("Collection Complete", "ROOM: " + std::to_string(c.room));
    if (kit().tutorialShowing && kit().tutorialShowing()) c.room = 200;
    c.mystery = kit().isMysteryRoom && kit().isMysteryRoom(c.room);
    Tickets& tickets = *Tickets::i();
    // A mystery room keeps 0 tickets here, and a negative table value is raised to 0, so the later
    // tests for tickets > 0 cover both.
    if (!c.mystery) c.tickets = std::max<std::int64_t>(0, tickets.getGlimmoTicketsByRoom(c.room));
    // Read before addTickets(), because the backup wants the balance before and after: 50 with 10
    // credited is stored as 50 and 60.
    const std::int64_t starting = tickets.tickets();
    if (store) store->saveLastCompleted();
    c.confirm = std::make_shared<Confirmation>();
    if (c.tickets > 0) {
        // The save holds only a weak pointer: if the popup has gone by the time of the answer,
        // nothing happens. The `done` test lets a second answer pass without running the steps
        // twice.
        std::weak_ptr<Confirmation> confirm = c.confirm;
        tickets.addTickets(c.tickets, [confirm] {
            auto state = confirm.lock();
            if (!state || state->done) return;
            state->done = true;
            if (state->then) state->then();
        });
    } else {
        // With no tickets there is no save to wait for, so init() finds the confirmation already
        // there.
        c.confirm->done = true;
    }
    if (kit().track)
        kit().track("GAME_ACHIEVEMENT",
                    {{"currency_cd", "TK"},
                     {"amount", c.mystery && kit().mysteryTicketsReward ? kit().mysteryTicketsReward() : c.tickets},
                     {"level_cd", XP::i()->level()}, {"room_id", c.room},
                     {"achievement_id", "glimmo room " + std::to_string(c.room)}, {"achievment_type", "GLIMMO"},
                     {"flow", "source"}});
    if (!c.mystery)
        svc::PlayerioDataBackUp::backupOnCollectionComplete(std::to_string(c.room), static_cast<double>(starting),
                                                            static_cast<double>(starting + c.tickets));
    return c;
}

CollectionComplete::CollectionComplete(std::function<void()> closeCallback, int roomId)
    : CollectionComplete(credit(roomId), std::move(closeCallback)) {}

// The base is initialised before the members, so popupArt() has written c.artError by the time it
// is moved into m_artError. `c` is taken by value to give it a place to write to.
CollectionComplete::CollectionComplete(Credit c, std::function<void()> closeCallback)
    : RewardPopup(c.mystery ? fw::PropertySet{} : popupArt("ui_extras", "collectionComplete", &c.artError)),
      m_room(c.room), m_shareRoom(c.shareRoom), m_mystery(c.mystery), m_tickets(c.tickets), m_entry(std::move(c.entry)),
      m_artError(std::move(c.artError)), m_confirm(std::move(c.confirm)), m_closeCallBack(std::move(closeCallback)) {}

void CollectionComplete::init() {
    // The tickets' save may answer before or after the popup is shown.
    auto onConfirmed = [this] {
        m_confirmed = true;
        svc::TransWatch::end(m_entry, "successful");
        if (m_closeRequested) closingSteps();
    };
    // An answer that came before init() is handled at once; otherwise `then` is left for the
    // save's callback to run.
    if (m_confirm->done) onConfirmed();
    else m_confirm->then = rt::owned(lifetime(), std::function<void()>(onConfirmed));
    RewardPopup::init();
    if (m_mystery) {
        closingSteps();
        return;
    }
    if (!content()) {
        // Nothing to show and no button to press: the completion is credited
        // and acknowledged, so the popup closes (once the tickets are saved)
        // and whoever waits on it goes on.
        fw::Dev::log("Error creating collection complete: " + m_artError);
        // Makes a later pressContinue() or pressClose() do nothing.
        m_finished = true;
        closeWhenConfirmed();
        return;
    }
    const content::RoomData* room = kit().room ? kit().room(m_room) : nullptr;
    setText("text_room", title(m_room, room ? room->name : ""));
    Tickets& tickets = *Tickets::i();
    // A room with its own tickets shows the amount credited; any other shows what it adds to the
    // daily tickets, with a plus sign.
    if (tickets.getGlimmoTicketsByRoom(m_room) > 0) {
        setText("text_number", std::to_string(m_tickets));
        setText("text_extra", localeText("IDS_TAVI_COLLECTION_EXTRA_TICKETS"));
    } else {
        setText("text_number", "+" + std::to_string(tickets.getDaylyTicketsByRoom(m_room)));
        setText("text_extra", localeText("IDS_TAVI_COLLECTION_DAILY_EXTRA_TICKETS"));
    }
    if (auto box = clip("shareTickets")) {
        m_share = createChild<fw::CheckBox>(fw::PropertySet::withContent(box));
        m_share->uncheck();
    }
    const char* continueName = kit().mobile ? "shareBtn" : "continueBtn";
    // The art carries both continue buttons; only this build's shows.
    if (auto other = child(kit().mobile ? "continueBtn" : "shareBtn")) other->setVisible(false);
    m_continue = addButton(continueName, [this](rt::Event&) { pressContinue(); });
    if (auto button = clip(continueName))
        if (auto label = button->getChildByNameAs<rt::TextField>("text")) label->setText(localeText("IDS_TAVI_CONTINUE"));
    m_close = addButton("closeBtn", [this](rt::Event&) { pressClose(); });
}

void CollectionComplete::disableButtons() {
    if (m_continue) m_continue->setEnabled(false);
    if (m_close) m_close->setEnabled(false);
}

// The post goes out whether or not the box is ticked; the tick is only passed along as "explicit".
// Without a checkbox in the art there is no post.
void CollectionComplete::pressContinue() {
    if (m_finished) return;
    disableButtons();
    if (m_share && kit().post) kit().post("masteredRoom", {{"room", m_shareRoom}, {"explicit", m_share->isChecked()}});
    finish();
}

void CollectionComplete::pressClose() {
    if (m_finished) return;
    disableButtons();
    finish();
}

// On mobile, or with no tickets, closing is asked for at once. Otherwise the flying reward plays
// first and asks for it when done, through a weak pointer so that it does not keep the popup
// alive.
void CollectionComplete::finish() {
    m_finished = true;
    if (kit().mobile || m_tickets <= 0) {
        closeWhenConfirmed();
        return;
    }
    std::weak_ptr<CollectionComplete> self = std::static_pointer_cast<CollectionComplete>(shared_from_this());
    fw::UIManager::i()->addPopUpScreen(fw::create<fw::FlyReward>(0, static_cast<int>(m_tickets), 0, [self] {
        if (auto popup = self.lock()) popup->closeWhenConfirmed();
    }));
}

void CollectionComplete::closeWhenConfirmed() {
    if (closed()) return;
    // Remembered so that a confirmation arriving later can finish the closing from init()'s
    // handler.
    m_closeRequested = true;
    if (m_confirmed) closingSteps();
}

void CollectionComplete::closingSteps() {
    if (closed()) return;
    if (m_tickets > 0) {
        if (kit().refreshTopBar) kit().refreshTopBar();
        if (kit().track) {
            const int room = kit().currentRoomId ? kit().currentRoomId() : 0;
            kit().track("ticket_credit", {{"subtype1", "economy"}, {"subtype2", "collection"}, {"value", m_tickets},
                                          {"level", room}, {"data", nlohmann::json{{"xp", XP::i()->level()}}.dump()}});
        }
    }
    // The callback may release the last outside reference to this popup, and leave() still has to
    // run on it afterwards.
    auto keep = shared_from_this();
    if (m_closeCallBack) {
        // Moved out and cleared before the call, so a callback that comes back into this popup
        // cannot run it a second time.
        auto callback = std::move(m_closeCallBack);
        m_closeCallBack = nullptr;
        callback();
    } else if (kit().showRewards) {
        kit().showRewards();
    }
    // A mystery room's completion shows nothing: it leaves at once as well,
    // so it never joins the popup list.
    leave();
}

} // namespace eco
