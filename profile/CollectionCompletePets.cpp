/*
 * Announces a completed pet or panda sub-collection in a popup and pays its tickets. Both popups
 * read their services from one shared context, which setContext() must store before a popup is
 * made. The pet popup credits in init(), taking the first pending pet of the completed list, while
 * the panda popup credits in its constructor. A press on either button goes through dismiss(),
 * which may let a reward fly first, to close(), where the callback runs and the popup leaves.
 */
#include "profile/CollectionCompletePets.h"

#include <optional>

#include "economy/Tickets.h"
#include "economy/collections/Collections.h"
#include "framework/controls/FlyReward.h"
#include "framework/controls/LoadingImage.h"
#include "framework/dev/Dev.h"
#include "framework/dev/SaveAccess.h"
#include "framework/util/StringUtil.h"
#include "runtime/display/Event.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/TextField.h"

namespace profile {

namespace {

// Built on first use and shared by both popups. An empty optional means that setContext() has not
// been called.
std::optional<CollectionCompleteContext>& stored() {
    static std::optional<CollectionCompleteContext> c;
    return c;
}

// The whole text must be consumed: "15" gives 15, but "15x" gives nothing. Text without a number,
// or with one too large for long long, makes stoll throw, which also ends as nothing.
std::optional<std::int64_t> wholeNumber(const std::string& text) {
    if (text.empty()) return std::nullopt;
    try {
        std::size_t used = 0;
        const long long v = std::stoll(text, &used);
        if (used == text.size()) return v;
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

fw::PropertySet art() { return eco::popupArt("ui_extras", "newCollectionCompletePuppy", nullptr); }

} // namespace

std::string petPicture(int pet) {
    // Pet 5 is odd and 5 / 2 + 1 = 3, so it gives "puppie3.png".
    return std::string("mobile/pets/") + (pet % 2 == 0 ? "kitten" : "puppie") + std::to_string(pet / 2 + 1) + ".png";
}

std::int64_t petTickets(const std::string& reward) {
    const std::vector<std::string> fields = fw::StringUtil::split(reward, ',');
    if (fields.size() < 2) return 0;
    // A reward of "7,20" yields 20; a negative second field yields 0, so a credit can't take
    // tickets away.
    return std::max<std::int64_t>(0, wholeNumber(fields[1]).value_or(0));
}

void CollectionCompletePopup::setContext(CollectionCompleteContext context) { stored() = std::move(context); }

const CollectionCompleteContext& CollectionCompletePopup::context() {
    // Before setContext() callers get null pointers here, which is why they test each service
    // before using it.
    static const CollectionCompleteContext none;
    return stored() ? *stored() : none;
}

CollectionCompletePopup::CollectionCompletePopup(std::function<void()> closeCallback)
    : eco::RewardPopup(art()), m_closeCallBack(std::move(closeCallback)) {}

void CollectionCompletePopup::makeButtons() {
    m_continue = addButton("continueBtn", [this](rt::Event&) { pressContinue(); });
    if (m_continue) m_continue->setText(eco::localeText("IDS_TAVI_CONTINUE"));
    m_close = addButton("closeBtn", [this](rt::Event&) { pressClose(); });
}

void CollectionCompletePopup::showPicture(const std::string& path) {
    auto holder = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(child("holder"));
    if (!holder || path.empty()) return;
    // At its own size, its corner at the holder's origin.
    m_picture = std::make_shared<fw::LoadingImage>(path, holder, 0, 0, false);
}

void CollectionCompletePopup::dismiss() {
    if (m_dismissed || closed()) return;
    // Set before the reward flies, because the popup stays open until the reward's callback runs;
    // a second press in between must not start another one.
    m_dismissed = true;
    if (m_continue) m_continue->setEnabled(false);
    if (m_close) m_close->setEnabled(false);
    if (context().mobile || m_tickets <= 0 || !fw::UIManager::i()) return close();
    // A weak reference, so that a pending reward does not keep the popup alive. If the popup is
    // gone by then, the callback does nothing.
    std::weak_ptr<CollectionCompletePopup> self = std::static_pointer_cast<CollectionCompletePopup>(shared_from_this());
    fw::UIManager::i()->addPopUpScreen(fw::create<fw::FlyReward>(0, static_cast<int>(m_tickets), 0, [self] {
        if (auto popup = self.lock()) popup->close();
    }));
}

void CollectionCompletePopup::destroy() {
    if (m_picture) m_picture->destroy();
    m_picture.reset();
    eco::RewardPopup::destroy();
}

// ---- the pet ----

CollectionCompletePuppies::CollectionCompletePuppies(int, bool, const std::vector<std::string>&, bool,
                                                     std::function<void()> closeCallback)
    : CollectionCompletePopup(std::move(closeCallback)) {}

void CollectionCompletePuppies::init() {
    CollectionCompletePopup::init();
    const CollectionCompleteContext& c = context();
    if (!content() || !c.collections) {
        fw::Dev::log("collection complete (pets): the popup cannot be made; nothing is credited");
        // The pending index has not moved yet, so a later popup can still announce and pay this
        // pet.
        return finishWith(m_closeCallBack);
    }
    makeButtons();
    const std::vector<int> pets = c.collections->lastCompletedPuppiesList();
    // Index of the first completed pet not yet announced. With pets {4, 7} and index 1, pet 7 is
    // shown and 2 is stored; the next popup finds 2 >= 2 and nothing pending.
    const std::int64_t next = c.collections->lastIdPuppy();
    if (next < 0 || next >= static_cast<std::int64_t>(pets.size())) {
        // Nothing pending: control goes straight back, nothing is granted.
        auto callback = std::move(m_closeCallBack);
        m_closeCallBack = nullptr;
        if (callback) callback();
        return;
    }
    m_pet = pets[static_cast<std::size_t>(next)];
    const eco::CollectionItemPtr first = c.collections->getCollectionPuppies(m_pet);
    // The pet counts as announced in the same save as its tickets: a popup
    // that is never dismissed does not pay the same pet again.
    c.collections->setLastIdPuppy(next + 1, false);
    if (!first) {
        fw::Dev::log("collection complete (pets): pet " + std::to_string(m_pet) + " has no first item; passed over");
        if (auto* save = fw::SaveAccess::current()) save->requestSave();
        return finishWith(m_closeCallBack);
    }
    m_tickets = petTickets(first->reward);
    // With nothing to add, the save is requested directly, since the advanced index must be stored
    // even when no tickets are paid.
    if (m_tickets > 0 && c.tickets) c.tickets->addTickets(m_tickets);
    else if (auto* save = fw::SaveAccess::current()) save->requestSave();
    setText("text_number", std::to_string(m_tickets));
    showPicture(petPicture(m_pet));
}

void CollectionCompletePuppies::close() {
    if (closed()) return;
    // Keeps the popup alive to the end of the function, as the callback may release the last other
    // reference. The callback is moved out and cleared before it runs, so it can't run twice.
    auto keep = shared_from_this();
    auto callback = std::move(m_closeCallBack);
    m_closeCallBack = nullptr;
    if (callback) callback();
    if (content() && context().refreshTickets) context().refreshTickets();
    leave();
}

// ---- the panda sub-collection ----

std::int64_t CollectionCompletePandas::credit(int n) {
    const CollectionCompleteContext& c = context();
    // Flagged first, so the save the credit asks for carries the flag too:
    // the sub-collection is announced and paid once.
    if (c.collections) c.collections->savePandaCollectionCompleted(n);
    // The amount is looked up for the panda room, not for sub-collection n, and a negative figure
    // counts as 0.
    const std::int64_t tickets = c.tickets ? std::max<std::int64_t>(0, c.tickets->getGlimmoTicketsByRoom(PANDA_ROOM)) : 0;
    if (tickets > 0 && c.tickets) c.tickets->addTickets(tickets);
    else if (auto* save = fw::SaveAccess::current()) save->requestSave();
    return tickets;
}

CollectionCompletePandas::CollectionCompletePandas(int, bool, const std::vector<std::string>&, bool, int n,
                                                   std::function<void()> closeCallback)
    : CollectionCompletePopup(std::move(closeCallback)), m_sub(n) {
    // Paid at construction, so the tickets are credited even if init() then finds no clip to show.
    m_tickets = credit(n);
}

void CollectionCompletePandas::init() {
    CollectionCompletePopup::init();
    if (!content()) {
        fw::Dev::log("collection complete (pandas): the popup cannot be made; sub-collection " + std::to_string(m_sub) +
                     " is credited");
        return finishWith(m_closeCallBack);
    }
    makeButtons();
    std::string title = eco::localeText("IDS_TAVI_YOU_COMPLETED_THE_X_COLLECTION");
    if (const auto at = title.find("$X"); at != std::string::npos)
        title.replace(at, 2, eco::localeText("IDS_TAVI_PANDA_COLLECTION_" + std::to_string(m_sub)));
    setText("text_room", title);
    setText("text_number", std::to_string(m_tickets));
    const CollectionCompleteContext& c = context();
    if (c.collections) {
        const auto items = c.collections->getPandaCollectionItems(m_sub);
        if (!items.empty() && items.front()) showPicture(items.front()->path);
    }
}

void CollectionCompletePandas::close() {
    if (closed() || !content()) return;
    auto keep = shared_from_this();
    // The ticket counter is refreshed before the callback here, the reverse of the pet popup's
    // order.
    if (context().refreshTickets) context().refreshTickets();
    auto callback = std::move(m_closeCallBack);
    m_closeCallBack = nullptr;
    if (callback) callback();
    leave();
}

} // namespace profile
