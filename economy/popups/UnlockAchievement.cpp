/*
 * Shows newly won collection items one after another in a single popup. The items are filtered
 * before the base is built, because the result decides whether art is needed at all. After that
 * m_items is the queue of pages to come and m_shown the page on screen: showPage moves the front
 * item from one to the other, and closePage shows the next or finishes. The callback thus runs
 * once, after the last item.
 */
#include "economy/popups/UnlockAchievement.h"

#include "framework/dev/Dev.h"
#include "runtime/display/Event.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/TextField.h"

namespace eco {

namespace {
const PopupServices& kit() { return PopupKit::i(); }
} // namespace

std::vector<CollectionItemInfo> UnlockAchievement::newItems(const std::vector<CollectionItemInfo>& items,
                                                            const CollectionStore& store) {
    std::vector<CollectionItemInfo> out;
    for (const auto& item : items)
        if (store.count(item.key) == 1) out.push_back(item);
    return out;
}

std::string UnlockAchievement::counterText(const std::string& roomName, int owned, int total) {
    std::string text = replaceAll(localeText("IDS_TAVI_UNLOCK_ACHIEVEMENT_COUNT"), "[ROOM]", roomName);
    // For these two names the whole sentence gives way to the bare name, so 3 of 12 reads
    // "Victorian Fashion 3/12" without the words around it.
    if (text.find("Victorian Fashion") != std::string::npos) text = "Victorian Fashion";
    else if (text.find("Wearing Green") != std::string::npos) text = "Wearing Green";
    return text + " " + std::to_string(owned) + "/" + std::to_string(total);
}

// Only the first blank is replaced: "Old Town Hall" becomes "Old_Town Hall_ach".
std::string UnlockAchievement::roomField(const std::string& roomName) { return firstBlankToUnderscore(roomName) + "_ach"; }

UnlockAchievement::Prepared UnlockAchievement::prepare(std::vector<CollectionItemInfo> items) {
    Prepared p;
    // Without a store nothing can be told to be new; the list stays empty and init finishes at
    // once.
    if (kit().collections) p.items = newItems(items, *kit().collections);
    const int room = kit().currentRoomId ? kit().currentRoomId() : 0;
    p.mystery = kit().isMysteryRoom && kit().isMysteryRoom(room);
    return p;
}

UnlockAchievement::UnlockAchievement(std::vector<CollectionItemInfo> items, std::function<void()> callback, bool, bool)
    : UnlockAchievement(prepare(std::move(items)), std::move(callback)) {}

// The art is chosen while p is still whole, as the base comes before the members; only then are
// the items and the error moved out.
UnlockAchievement::UnlockAchievement(Prepared p, std::function<void()> callback)
    : RewardPopup(p.items.empty() ? fw::PropertySet{}
                                  : popupArt("ui_extras", p.mystery ? "unlockMysteryAchievement" : "unlockAchievement",
                                             &p.artError)),
      m_items(std::move(p.items)), m_mystery(p.mystery), m_artError(std::move(p.artError)), m_callBack(std::move(callback)) {}

void UnlockAchievement::init() {
    RewardPopup::init();
    if (m_items.empty() || !content()) {
        // Nothing new, or no art: the chain goes on at once.
        if (!m_items.empty()) fw::Dev::log("Error creating the item-unlocked popup: " + m_artError);
        finish();
        return;
    }
    // All three names share one handler, since each click means the same: on to the next page, or
    // the end.
    for (const char* name : {"closeBtn", "shareBtn", "continueBtn"}) addButton(name, [this](rt::Event&) { closePage(); });
    showPage();
}

// Needs a non-empty m_items; init and closePage both test that first.
void UnlockAchievement::showPage() {
    // The item is copied out before the erase. It has to outlive this call, as closePage posts its
    // name.
    m_shown = m_items.front();
    m_items.erase(m_items.begin());
    const CollectionItemInfo& item = *m_shown;
    auto holder = (kit().mobile && !m_mystery)
                      ? std::dynamic_pointer_cast<rt::DisplayObjectContainer>(child("imagenHolder"))
                      : nullptr;
    // Mobile's ordinary layout may hold the picture directly; in the other cases, or when that
    // child is missing, it is looked up inside "item".
    if (!holder)
        if (auto frame = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(child("item")))
            holder = frame->getChildByNameAs<rt::DisplayObjectContainer>("imagenHolder");
    if (holder) {
        // The same content serves each page, so the previous item's picture has to go first.
        holder->removeChildren();
        if (kit().loadPicture) kit().loadPicture(holder, item.path, m_mystery ? 73 : 144);
    }
    std::string message = "IDS_TAVI_UNLOCK_ACHIEVEMENT_MESSAGE";
    if (m_mystery) {
        // The last page's box is destroyed and a new one made, so each clue starts ticked whatever
        // was chosen before.
        if (m_share) destroyChild(m_share);
        m_share.reset();
        if (auto box = clip("shareCheck")) {
            m_share = createChild<fw::CheckBox>(fw::PropertySet::withContent(box));
            m_share->check();
            m_share->setEnabled(kit().socialConnected && kit().socialConnected());
        }
        setText("description_text", localeText("IDS_TAVI_UNLOCK_" + item.key + "_ACHIEVEMENT_DESCRIPTION"));
        message = "IDS_TAVI_UNLOCK_CLUE_MESSAGE";
    } else if (!item.rarity.empty()) {
        message = "IDS_TAVI_UNLOCK_COLLECTIBLE_MESSAGE";
    }
    setText("text", replaceAll(localeText(message), "[ITEM]", item.name));
    const content::RoomData* room = kit().room ? kit().room(item.room) : nullptr;
    const std::string roomName = room ? room->name : "";
    CollectionStore* store = kit().collections;
    int owned = 0, total = 0;
    if (store) {
        const auto items = kit().mobile ? store->getItemsByArchitecture(item.room) : store->getItemsByRoom(item.room);
        total = static_cast<int>(items.size());
        for (const auto& i : items)
            if (store->count(i.key) > 0) ++owned;
    }
    setText("counter_txt", counterText(roomName, owned, total));
    if (kit().playSound) kit().playSound("item_unlocked");
    if (auto label = clip(child("continueBtn") ? "continueBtn" : "shareBtn"))
        if (auto text = label->getChildByNameAs<rt::TextField>("text")) text->setText(localeText("IDS_TAVI_CONTINUE"));
    if (kit().track) {
        const int playing = kit().currentRoomId ? kit().currentRoomId() : 0;
        kit().track("achievement", {{"subtype1", "game"}, {"subtype2", roomField(roomName)},
                                    {"subtype3", firstBlankToUnderscore(item.name)}, {"level", playing}});
    }
}

void UnlockAchievement::closePage() {
    // Before the first page there is nothing to post, and after closing a late click must not run
    // the chain again.
    if (closed() || !m_shown) return;
    // A clue is posted whenever the box is enabled; the tick doesn't hold the post back but
    // travels in "explicit".
    if (m_mystery && m_share && m_share->enabled() && kit().post) {
        const int playing = kit().currentRoomId ? kit().currentRoomId() : 0;
        kit().post("discoverClue", {{"room", playing}, {"clue", firstBlankToUnderscore(m_shown->name)},
                                    {"explicit", m_share->isChecked()}});
    }
    if (!m_items.empty()) {
        showPage();
        return;
    }
    finish();
}

void UnlockAchievement::finish() {
    finishWith(m_callBack);
}

} // namespace eco
