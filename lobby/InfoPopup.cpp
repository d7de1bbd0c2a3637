#include "lobby/InfoPopup.h"

#include "framework/context/AppContext.h"
#include "framework/dev/Dev.h"
#include "framework/display/LibraryContent.h"
#include "framework/locale/Locale.h"
#include "framework/screens/UIManager.h"
#include "lobby/MainMenuEntry.h"
#include "lobby/TopBarText.h"
#include "runtime/display/Event.h"
#include "runtime/display/TextField.h"

namespace lobby {

std::string infoRoomName(std::string name) {
    if (name.size() <= 15) return name;
    for (const char* word : {"Room", "room"})
        if (auto at = name.find(word); at != std::string::npos) name.erase(at, 4);
    return name;
}

PatternPreview patternPreview(const std::string& type, std::int32_t roomId) {
    const std::string kind = roomId == 650 ? "blackout" : type;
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

void InfoPopup::setField(const char* name, const std::string& text) {
    if (!content()) return;
    if (auto field = content()->getChildByNameAs<rt::TextField>(name)) {
        field->setText(text);
        field->setSelectable(false);
    }
}

void InfoPopup::init() {
    fw::BingoUIScreen::init();
    const content::RoomData& r = m_room.room;
    addButton("closeBtn", [this](rt::Event&) { close(); });
    setField("txt_room", infoRoomName(r.name));
    setField("txt_ticketsCost", std::to_string(r.cardPrices[0]) + "-" + std::to_string(r.cardPrices[3]));
    setField("txt_coins", m_room.rankDoorCoins);
    setField("txt_tickets", "1-" + std::to_string(maxPayout(r)));
    setField("txt_xp", counterText(r.rankRewards.empty() ? 0 : r.rankRewards[0].xp) + " XP");
    const PatternPreview preview = patternPreview(r.type, r.id);
    setField("txt_pattern", fw::Locale::i()->getString(preview.descriptionId).value_or(preview.descriptionId));
    m_labels = preview.labels;
    if (auto clip = content()->getChildByNameAs<rt::MovieClip>("pattern")) clip->gotoAndStop(m_labels.front());
    if (m_collections) m_items = m_collections->availableItems(r.id);
    if (auto ach = content()->getChildByNameAs<rt::DisplayObjectContainer>("achievements")) {
        if (auto t = ach->getChildByNameAs<rt::TextField>("collectionsTxt")) {
            t->setText(fw::Locale::i()->getString("IDS_TAVI_COLLECTION").value_or("Collection"));
        }
        const Progress p = collectionProgress(RoomKind::Ordinary, m_items, [this](const std::string& key) {
            return m_collections ? m_collections->count(key) : 0;
        });
        if (auto t = ach->getChildByNameAs<rt::TextField>("collectionsCount"))
            t->setText(std::to_string(p.done) + "/" + std::to_string(p.total));
        if (auto clip = ach->getChildByNameAs<rt::MovieClip>("leftBtn"))
            m_left = addButtonInstance(clip, [this](rt::Event&) { pageLeft(); });
        if (auto clip = ach->getChildByNameAs<rt::MovieClip>("rightBtn"))
            m_rightBtn = addButtonInstance(clip, [this](rt::Event&) { pageRight(); });
        for (int n = 1; n <= 3; ++n)
            if (auto slot = ach->getChildByNameAs<rt::MovieClip>("item_" + std::to_string(n))) {
                slot->gotoAndStop(std::string("normal"));
                slot->setButtonMode(true);
                slot->setMouseChildren(false);
                slot->addEventListener(rt::MouseEvent::CLICK, lifetime(), [this](rt::Event&) {
                    if (m_profileCall) m_profileCall(m_room.room.id);
                    close();
                });
            }
    }
    m_page = 0;
    checkArrows();
    fw::AppContext::current("the info popup")
        .tweener()
        .delayedCall(1.0, [this] { advancePreview(); }, rt::TweenTarget(lifetime()));
}

void InfoPopup::advancePreview() {
    if (m_labels.empty()) return;
    m_label = (m_label + 1) % m_labels.size();
    if (auto clip = content() ? content()->getChildByNameAs<rt::MovieClip>("pattern") : nullptr)
        clip->gotoAndStop(m_labels[m_label]);
    fw::AppContext::current("the info popup")
        .tweener()
        .delayedCall(1.0, [this] { advancePreview(); }, rt::TweenTarget(lifetime()));
}

// Fewer entries than slots leaves the empty slots hidden and both arrows off.
int InfoPopup::lastPage() const { return std::max(0, static_cast<int>(m_items.size()) - 3); }

void InfoPopup::checkArrows() {
    if (m_left) m_left->setEnabled(m_page > 0);
    if (m_rightBtn) m_rightBtn->setEnabled(m_page < lastPage());
    auto ach = content() ? content()->getChildByNameAs<rt::DisplayObjectContainer>("achievements") : nullptr;
    if (!ach) return;
    for (int n = 1; n <= 3; ++n) {
        auto slot = ach->getChildByNameAs<rt::MovieClip>("item_" + std::to_string(n));
        if (!slot) continue;
        const std::size_t entry = static_cast<std::size_t>(m_page + n - 1);
        if (entry >= m_items.size()) {
            slot->setVisible(false);
            continue;
        }
        const std::int64_t value = m_collections ? m_collections->count(m_items[entry].key) : 0;
        if (auto badge = slot->getChildByNameAs<rt::DisplayObjectContainer>("countMc")) {
            badge->setVisible(value > 0);
            if (auto t = badge->getChildByNameAs<rt::TextField>("countTxt")) t->setText(std::to_string(value));
        }
        slot->setVisible(true);
    }
}

void InfoPopup::pageLeft() {
    if (m_page > 0) --m_page;
    checkArrows();
}

void InfoPopup::pageRight() {
    if (m_page < lastPage()) ++m_page;
    checkArrows();
}

void InfoPopup::close() {
    auto closed = std::move(m_closed);
    m_closed = {};
    if (closed) closed();
    fw::UIManager::i()->removePopupScreen(std::static_pointer_cast<fw::BaseUIScreen>(shared_from_this()));
}

void InfoPopup::destroy() {
    m_closed = {};
    m_left.reset();
    m_rightBtn.reset();
    m_items.clear();
    m_labels.clear();
    fw::BingoUIScreen::destroy();
}

} // namespace lobby
