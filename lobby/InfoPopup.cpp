/*
 * Shows a popup about one room: its costs and rewards, a preview cycling through its winning
 * patterns, and a strip of three slots over its collection. Creation fills the texts, fetches the
 * available items, wires the buttons and starts a repeating one-second timer. The strip works from
 * a page number that is the index of the first entry shown; each arrow click changes it by one and
 * passes through one method that redraws arrows, counts, tints and pictures. Timer and tints are
 * tied to the popup's lifetime, and closing runs the caller's callback before the popup is
 * removed.
 */
#include "lobby/InfoPopup.h"

#include "framework/context/AppContext.h"
#include "framework/dev/Dev.h"
#include "framework/display/LibraryContent.h"
#include "framework/locale/Locale.h"
#include "framework/screens/UIManager.h"
#include "framework/screens/StagePlacement.h"
#include "lobby/MainMenuEntry.h"
#include "lobby/TopBarText.h"
#include "runtime/display/Event.h"
#include "runtime/display/TextField.h"

namespace lobby {

// Names of up to 15 bytes stay whole. Longer ones lose the first "Room" and the first "room", with
// the spaces around them left in: "Grand Ocean Room" has 16 and becomes "Grand Ocean ".
std::string infoRoomName(std::string name) {
    if (name.size() <= 15) return name;
    for (const char* word : {"Room", "room"})
        if (auto at = name.find(word); at != std::string::npos) name.erase(at, 4);
    return name;
}

// Room 650 counts as blackout whatever its type says, and an unknown type falls to the classic
// set. Each case gives at least one label, which init relies on when it takes the front one.
PatternPreview patternPreview(const std::string& type, std::int32_t roomId) {
    const std::string kind = roomId == 650 ? "blackout" : type;
    // Both ends are included: 14 to 25 gives twelve labels, 1 to 13 thirteen.
    auto numbered = [](int from, int to) {
        std::vector<std::string> out;
        for (int i = from; i <= to; ++i) out.push_back("pattern" + std::to_string(i));
        return out;
    };
    if (kind == "blackout") return {"IDS_TAVI_PATTERN_DESCRIPTION_BLACKOUT", {"patternBlackout"}};
    if (kind == "pattern") return {"IDS_TAVI_PATTERN_DESCRIPTION_PATTERNS", numbered(14, 25)};
    if (kind == "puppies") return {"IDS_TAVI_PATTERN_DESCRIPTION_PUPPIES", {"patternPuppies"}};
    if (kind == "caterpillar") return {"IDS_TAVI_PATTERN_DESCRIPTION_CATERPILLAR", {"patternSnake"}};
    if (kind == "pandaJam") return {"IDS_TAVI_PATTERN_DESCRIPTION_PANDA", {"patternPanda"}};
    return {"IDS_TAVI_PATTERN_DESCRIPTION_CLASSIC", numbered(1, 13)};
}

// Returns null when the popup cannot be made, after logging the reason, so the caller has to check
// the result. The popup is registered with the manager only once it is complete.
std::shared_ptr<InfoPopup> InfoPopup::show(InfoRoom room, std::function<void()> closed,
                                           const CollectionCounts* collections,
                                           std::function<void(std::int32_t)> profileCall) {
    std::shared_ptr<InfoPopup> popup;
    try {
        popup = fw::create<InfoPopup>(fw::fromLibrary("leaderBoard", "roomInfoPopup", fw::UIManager::i()->popupContainer),
                                      std::move(room), std::move(closed), collections, std::move(profileCall));
    } catch (const std::exception& e) {
        fw::Dev::log(std::string("INFO POPUP: ") + e.what());
        return nullptr;
    }
    fw::UIManager::i()->addPopUpScreen(popup);
    return popup;
}

// A field the art does not have is passed over without a word.
void InfoPopup::setField(const char* name, const std::string& text) {
    if (!content()) return;
    if (auto field = content()->getChildByNameAs<rt::TextField>(name)) {
        field->setText(text);
        field->setSelectable(false);
    }
}

void InfoPopup::init() {
    fw::BingoUIScreen::init();
    // Drawn for the phones' stage: on another it stands whole in the middle.
    fw::centreNamedPanelOnStage(content().get(), "background");
    const content::RoomData& r = m_room.room;
    addButton("closeBtn", [this](rt::Event&) { close(); });
    setField("txt_room", infoRoomName(r.name));
    // The range runs from the first to the fourth card price: prices 1, 2, 3 and 4 show as "1-4".
    setField("txt_ticketsCost", std::to_string(r.cardPrices[0]) + "-" + std::to_string(r.cardPrices[3]));
    setField("txt_coins", m_room.rankDoorCoins);
    setField("txt_tickets", "1-" + std::to_string(maxPayout(r)));
    setField("txt_xp", counterText(r.rankRewards.empty() ? 0 : r.rankRewards[0].xp) + " XP");
    const PatternPreview preview = patternPreview(r.type, r.id);
    // An id without a text in the locale is shown as the id itself.
    setField("txt_pattern", fw::Locale::i()->getString(preview.descriptionId).value_or(preview.descriptionId));
    m_labels = preview.labels;
    if (auto clip = content()->getChildByNameAs<rt::MovieClip>("pattern")) clip->gotoAndStop(m_labels.front());
    // Fetched before the count text and the arrows below, which both read m_items. Without
    // collections the list is left as it is and the counts are taken as 0.
    if (m_collections) m_items = m_collections->availableItems(r.id);
    if (auto ach = content()->getChildByNameAs<rt::DisplayObjectContainer>("achievements")) {
        if (auto t = ach->getChildByNameAs<rt::TextField>("collectionsTxt")) {
            t->setText(fw::Locale::i()->getString("IDS_TAVI_COLLECTION").value_or("Collection"));
        }
        if (auto t = ach->getChildByNameAs<rt::TextField>("collectionsCount")) t->setText(collectionsCount());
        if (auto clip = ach->getChildByNameAs<rt::MovieClip>("leftBtn"))
            m_left = addButtonInstance(clip, [this](rt::Event&) { pageLeft(); });
        if (auto clip = ach->getChildByNameAs<rt::MovieClip>("rightBtn"))
            m_rightBtn = addButtonInstance(clip, [this](rt::Event&) { pageRight(); });
        for (int n = 1; n <= 3; ++n)
            if (auto slot = ach->getChildByNameAs<rt::MovieClip>("item_" + std::to_string(n))) {
                slot->gotoAndStop(std::string("normal"));
                slot->setButtonMode(true);
                slot->setMouseChildren(false);
                // A click on any of the slots does the same: the callback gets the room's id, not
                // the entry clicked, and the popup closes.
                slot->addEventListener(rt::MouseEvent::CLICK, lifetime(), [this](rt::Event&) {
                    if (m_profileCall) m_profileCall(m_room.room.id);
                    close();
                });
            }
    }
    m_page = 0;
    // Comes after the arrows are wired and the page is set, as it draws the first three entries
    // from them.
    checkArrows();
    fw::AppContext::current("the info popup")
        .tweener()
        .delayedCall(1.0, [this] { advancePreview(); }, rt::TweenTarget(lifetime()));
}

// Each run books the next, so the preview goes round until the labels are cleared or the lifetime
// ends. With 13 labels index 12 is followed by 0; a single label is simply shown again.
void InfoPopup::advancePreview() {
    if (m_labels.empty()) return;
    m_label = (m_label + 1) % m_labels.size();
    if (auto clip = content() ? content()->getChildByNameAs<rt::MovieClip>("pattern") : nullptr)
        clip->gotoAndStop(m_labels[m_label]);
    fw::AppContext::current("the info popup")
        .tweener()
        .delayedCall(1.0, [this] { advancePreview(); }, rt::TweenTarget(lifetime()));
}

std::string InfoPopup::collectionsCount() const {
    const auto count = [this](const std::string& key) { return m_collections ? m_collections->count(key) : 0; };
    Progress p = collectionProgress(m_room.kind, m_items, count);
    // An ordinary room counts every item held, disabled ones too, over the
    // items still available.
    if (m_room.kind == RoomKind::Ordinary && m_collections) {
        const std::int64_t held = m_collections->countPerRoom(m_room.room.id);
        // A negative number leaves the figure worked out by collectionProgress in place.
        if (held >= 0) p.done = held;
    }
    return std::to_string(p.done) + "/" + std::to_string(p.total);
}

int InfoPopup::entries() const {
    const int items = static_cast<int>(m_items.size());
    // Four items make one pet, and the division drops an unfinished group: 10 items give 2
    // entries. This keeps the entry * 4 + k in slotValue inside the list.
    return m_room.kind == RoomKind::Pets ? items / 4 : items;
}

// Fewer entries than slots leaves the empty slots hidden and both arrows off.
int InfoPopup::lastPage() const { return std::max(0, entries() - 3); }

// Gives -1 for a slot with no entry, 0 for an entry not held and otherwise the number held. A pet
// counts as 1 only when all four of its items are held.
std::int64_t InfoPopup::slotValue(int n) const {
    // Slots count from 1: on page 2, slot 3 shows entry 4, which for pets covers items 16 to 19.
    const int entry = m_page + n - 1;
    if (entry < 0 || entry >= entries()) return -1;
    const auto count = [this](const std::string& key) { return m_collections ? m_collections->count(key) : 0; };
    if (m_room.kind != RoomKind::Pets) return count(m_items[static_cast<std::size_t>(entry)].key);
    for (int k = 0; k < 4; ++k)
        if (count(m_items[static_cast<std::size_t>(entry * 4 + k)].key) <= 0) return 0;
    return 1;
}

void InfoPopup::tintSlot(int n, double to) {
    auto ach = content() ? content()->getChildByNameAs<rt::DisplayObjectContainer>("achievements") : nullptr;
    auto slot = ach ? ach->getChildByNameAs<rt::MovieClip>("item_" + std::to_string(n)) : nullptr;
    if (!slot) return;
    // The amount is kept for each slot between calls, so a new tween starts from the present tint
    // instead of jumping. The raw pointer leads into the popup, which is why the tween is tied to
    // its lifetime.
    double* amount = &m_tint[n - 1];
    std::weak_ptr<rt::MovieClip> weak = slot;
    fw::AppContext::current("the info popup")
        .tweener()
        .to(rt::TweenTarget(lifetime()), 0.2,
            {rt::TweenProperty{[amount] { return *amount; },
                               [amount, weak](double v) {
                                   *amount = v;
                                   // The slot is held weakly, so a running tween does not keep it
                                   // alive.
                                   if (auto s = weak.lock()) s->setColorTransform(rt::ColorTransform::tint(0xCCCCCC, v));
                               },
                               to}});
}

// Redraws the whole strip, not just the arrows, and has to be called after each change of page or
// items.
void InfoPopup::checkArrows() {
    if (m_left) m_left->setEnabled(m_page > 0);
    if (m_rightBtn) m_rightBtn->setEnabled(m_page < lastPage());
    auto ach = content() ? content()->getChildByNameAs<rt::DisplayObjectContainer>("achievements") : nullptr;
    if (!ach) return;
    for (int n = 1; n <= 3; ++n) {
        auto slot = ach->getChildByNameAs<rt::MovieClip>("item_" + std::to_string(n));
        if (!slot) continue;
        const std::int64_t value = slotValue(n);
        // Slots beyond the last entry are hidden and skipped; they keep their old picture until an
        // entry falls on them again.
        if (value < 0) {
            slot->setVisible(false);
            continue;
        }
        if (auto badge = slot->getChildByNameAs<rt::DisplayObjectContainer>("countMc")) {
            badge->setVisible(value > 0);
            // The text is written at 0 too, but the badge is hidden then.
            if (auto t = badge->getChildByNameAs<rt::TextField>("countTxt")) t->setText(std::to_string(value));
        }
        // A held entry shows in its own colours, one not held in grey.
        tintSlot(n, value > 0 ? 0.0 : 1.0);
        loadPicture(*slot, n);
        slot->setVisible(true);
    }
}

// An entry out of range gives an empty path, which loadPicture takes as nothing to load. For pets,
// entry 3 is odd and 3 / 2 + 1 is 2, so the file is "kitten2.png".
std::string InfoPopup::entryPicture(int entry) const {
    if (entry < 0 || entry >= entries()) return {};
    // The pets alternate puppy and kitten, each kind numbered from 1.
    if (m_room.kind == RoomKind::Pets)
        return std::string("mobile/pets/") + (entry % 2 == 0 ? "puppie" : "kitten") + std::to_string(entry / 2 + 1) + ".png";
    return m_items[static_cast<std::size_t>(entry)].path;
}

void InfoPopup::loadPicture(rt::MovieClip& slot, int n) {
    auto& picture = m_pictures[n - 1];
    // The slot's former picture is destroyed before another is requested, so each slot has at most
    // one loader.
    if (picture) picture->destroy(true);
    picture.reset();
    auto holder = slot.getChildByNameAs<rt::DisplayObjectContainer>("imageHolder");
    if (!holder) return;
    holder->removeChildren();
    const std::string path = entryPicture(m_page + n - 1);
    // Pictures come from the content store through the images' transport.
    if (!path.empty()) picture = std::make_unique<fw::LoadingImage>(path, holder, 35, 35, true, true);
}

void InfoPopup::pageLeft() {
    if (m_page > 0) --m_page;
    checkArrows();
}

// The last page is the entry count less three: with 5 entries it is 2 and shows entries 2, 3 and
// 4, so the strip never runs past its end.
void InfoPopup::pageRight() {
    if (m_page < lastPage()) ++m_page;
    checkArrows();
}

void InfoPopup::close() {
    // Moved out and cleared before the call, so a second close does not run it again. The popup is
    // still up while the callback runs.
    auto closed = std::move(m_closed);
    m_closed = {};
    if (closed) closed();
    fw::UIManager::i()->removePopupScreen(std::static_pointer_cast<fw::BaseUIScreen>(shared_from_this()));
}

void InfoPopup::destroy() {
    // Dropped without being called: only close() tells the caller.
    m_closed = {};
    for (auto& picture : m_pictures)
        if (picture) picture->destroy();
    m_left.reset();
    m_rightBtn.reset();
    m_items.clear();
    m_labels.clear();
    fw::BingoUIScreen::destroy();
}

} // namespace lobby
