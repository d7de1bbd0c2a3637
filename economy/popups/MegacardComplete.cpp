/*
 * Pays out the item promised by a finished mega card and shows it. The progress object must be
 * registered through setMegaCard before the popup is built, since init reads the reward and card
 * number from it, fills the texts and picture, and then grants the item and moves the progress on.
 * Both buttons lead to close, which may open the collection popup before it runs the callback.
 */
#include "economy/popups/MegacardComplete.h"

#include <stdexcept>

#include "economy/XP.h"
#include "economy/popups/CollectionComplete.h"
#include "runtime/display/Event.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/TextField.h"
#include "service/TransWatch.h"

namespace eco {

namespace {
const PopupServices& kit() { return PopupKit::i(); }
// Returns a reference to the pointer so that setMegaCard can assign through it. The progress
// object is not owned and has to outlive its use here.
MegaCardProgress*& megaCard() {
    static MegaCardProgress* m = nullptr;
    return m;
}
fw::PropertySet art() {
    std::string error;
    fw::PropertySet props = popupArt("ingameUI", "megacardComplete", &error);
    // Without its art the popup is not made: the chain goes on and the card
    // stays complete, its reward not granted.
    if (!error.empty()) throw std::runtime_error("Error creating MegacardComplete: " + error);
    return props;
}
} // namespace

void MegacardComplete::setMegaCard(MegaCardProgress* m) { megaCard() = m; }

MegacardComplete::MegacardComplete(bool, std::function<void()> callback)
    : RewardPopup(art()), m_callBack(std::move(callback)) {}

void MegacardComplete::init() {
    RewardPopup::init();
    MegaCardProgress* mega = megaCard();
    if (!mega) throw std::logic_error("no mega card progress set, but MegacardComplete needs it");
    // Reward and card number are copied now because addItemReward() below moves the progress on to
    // the next card.
    m_reward = mega->itemReward().value_or("");
    m_card = mega->lastMegaCard();
    auto entry = svc::TransWatch::begin("Megacard Complete", "Reward: " + m_reward);
    CollectionStore* store = kit().collections;
    const auto item = store ? store->getItem(m_reward) : std::nullopt;
    // An item the store doesn't know, or a missing store, leaves the raw key in the text and no
    // picture.
    setText("descTxt", replaceAll(localeText("IDS_TAVI_MEGACARD_DESC"), "$X", item ? item->name : m_reward));
    if (!kit().mobile) setText("number_txt", std::to_string(m_card));
    if (auto holder = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(child("imageHolder")); holder && item &&
                                                                                                  kit().loadPicture)
        kit().loadPicture(holder, item->path, 75);
    addButton("shareBtn", [this](rt::Event&) { close(); });
    addButton("closeBtn", [this](rt::Event&) { close(); });
    if (auto button = clip("shareBtn"))
        if (auto label = button->getChildByNameAs<rt::TextField>("text")) label->setText(localeText("IDS_TAVI_CONTINUE"));
    // With no reward the store is left alone, but the progress still moves on in the next step.
    if (store && !m_reward.empty()) store->add(m_reward);
    mega->addItemReward();
    if (kit().track)
        kit().track("GAME_ACHIEVEMENT", {{"level_cd", XP::i()->level()},
                                         {"room_id", kit().currentRoomId ? kit().currentRoomId() : 0},
                                         {"achievement_id", m_reward},
                                         {"achievment_type", "MEGACARD"}});
    svc::TransWatch::end(entry, "successful");
}

void MegacardComplete::close() {
    if (closed()) return;
    CollectionStore* store = kit().collections;
    // The check comes before finishWith so that the collection popup is already open when the
    // callback continues the chain.
    if (store && store->CheckForCompletedCollections()) openPopup<CollectionComplete>();
    finishWith(m_callBack);
}

} // namespace eco
