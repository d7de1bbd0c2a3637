/*
 * Chooses the round's special panda, credits it when won, and keeps two values in the collection's
 * store: the keys of pandas waiting to be viewed and a count of regular pandas. A draw given
 * through tellSpecialPanda is used up by the next computeSpecialPanda and replaces the local draw.
 * The pending list also lives in memory, and counting and lookup read that copy, so they reflect
 * the store only after loadPendingProfileViews.
 */
#include "rooms/panda/PandaManager.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "runtime/data/TextSplit.h"

namespace rooms::panda {

namespace {

// A whole index below n from a draw in [0, 1), safe for a draw of 1.
std::size_t indexOf(double draw, std::size_t n) {
    if (n == 0) return 0;
    // A draw of 0.6 over 4 entries gives floor(2.4) = 2; a draw of 1 gives 4, which the next line
    // cuts to 3.
    const auto i = static_cast<std::size_t>(std::floor(std::clamp(draw, 0.0, 1.0) * static_cast<double>(n)));
    return std::min(i, n - 1);
}

} // namespace

std::vector<eco::CollectionItemPtr> CatalogPandaCollection::pandaItems() const {
    return m_collections.getItemsByArchitecture(PandaManager::PANDA_ROOM);
}

void PandaManager::addAssetsToLoader(std::vector<RoomPicture>& loaders, bool ipad) {
    const std::string cards = "mobile/panda/cards/";
    loaders.push_back({"pandaCardBG", cards + (ipad ? "cardPanda1.png" : "pandaCard_1_1.png")});
    loaders.push_back({"pandaCardBG2", cards + "cardPanda_2.png"});
    for (const char* colour : COLOURS)
        loaders.push_back({std::string("pandaBlock_") + colour, std::string("mobile/panda/blocks/blocks_") + colour + ".png"});
    for (int n = 1; n <= CELEBRATION_PICTURES; ++n) {
        std::string digits = std::to_string(n);
        // The file number is padded to five digits, 7 becoming 00007, while the loader name stays
        // pandaCeleb7.
        digits.insert(0, 5 - digits.size(), '0');
        loaders.push_back({"pandaCeleb" + std::to_string(n), "mobile/panda/celebration/pandaCelebration" + digits + ".png"});
    }
}

PandaManager::PandaManager(PandaCollection& collection, std::function<double()> random,
                           std::function<bool()> pandaTutorial)
    : m_collection(collection), m_random(std::move(random)), m_pandaTutorial(std::move(pandaTutorial)) {}

void PandaManager::tellSpecialPanda(int card, const std::string& key) {
    // Set even for an empty key, so a told round without a panda skips the local draw too.
    m_told = true;
    m_toldKeys[card] = key;
}

void PandaManager::computeSpecialPanda(int cards) {
    wonFlag = false;
    specialPandaItem = nullptr;
    specialPandaCard = -1;
    // Both are taken and cleared before the tutorial check, so a round that returns there cannot
    // pass its draw on to the next.
    const bool told = std::exchange(m_told, false);
    const std::map<int, std::string> toldKeys = std::exchange(m_toldKeys, {});
    if (m_pandaTutorial && m_pandaTutorial()) return;
    if (told) {
        // The service's draw: the panda its record gives when the card wins.
        for (const auto& [card, key] : toldKeys) {
            // The lowest card that has a key and is in the round decides alone: if the lookup
            // finds no item, later cards are not tried and the round has no special panda.
            if (key.empty() || card < 0 || card >= cards) continue;
            specialPandaItem = m_collection.item(key);
            if (specialPandaItem) specialPandaCard = card;
            return;
        }
        return;
    }
    // Every round with four cards may carry one; with fewer, one in four.
    if (cards != 4 && !(m_random() < 0.25)) return;
    // Only pandas with a count of 0 in the collection can be drawn locally.
    std::vector<eco::CollectionItemPtr> candidates;
    for (const auto& item : m_collection.pandaItems())
        if (item && m_collection.count(item->key) == 0) candidates.push_back(item);
    if (candidates.empty() || cards <= 0) return;
    specialPandaItem = candidates[indexOf(m_random(), candidates.size())];
    specialPandaCard = static_cast<int>(indexOf(m_random(), static_cast<std::size_t>(cards)));
}

bool PandaManager::creditSpecialPanda() {
    // Once wonFlag is set, further calls do nothing until computeSpecialPanda clears it, so one
    // win adds one item.
    if (!specialPandaItem || wonFlag) return false;
    wonFlag = true;
    pandaCollectionAdded();
    m_collection.add(specialPandaItem->key);
    return true;
}

void PandaManager::pandaCollectionAdded() {
    if (!specialPandaItem) return;
    // Another run may have added to the stored list meanwhile.
    loadPendingProfileViews();
    m_pending.push_back(specialPandaItem);
    writePendingViews();
}

void PandaManager::loadPendingProfileViews() {
    nlohmann::json& stored = m_collection.store();
    if (!stored.contains(PENDING_VIEW) || !stored[PENDING_VIEW].is_string()) stored[PENDING_VIEW] = "";
    const std::string text = stored[PENDING_VIEW].get<std::string>();
    m_pending.clear();
    for (const std::string& key : rt::splitText(text, ";")) {
        // Skips the empty piece that the closing ';' can leave, and single-character keys with it.
        if (key.size() <= 1) continue;
        // A key the catalogue no longer knows is dropped at the next write.
        if (eco::CollectionItemPtr item = m_collection.item(key)) m_pending.push_back(item);
    }
}

void PandaManager::writePendingViews() {
    std::string text;
    for (const auto& item : m_pending) text += item->key + ";";
    m_collection.store()[PENDING_VIEW] = text;
    m_collection.save();
}

void PandaManager::pandaProfileShown(std::uint32_t subCollection) {
    std::erase_if(m_pending, [subCollection](const eco::CollectionItemPtr& item) {
        return item->subCollection == subCollection;
    });
    // This replaces the stored text with the list in memory, so the list must be loaded before the
    // call for the other sub-collections' keys to survive.
    writePendingViews();
}

int PandaManager::countPendingViews(std::uint32_t subCollection) const {
    return static_cast<int>(std::count_if(m_pending.begin(), m_pending.end(), [subCollection](const auto& item) {
        return item->subCollection == subCollection;
    }));
}

bool PandaManager::isPendingView(const std::string& key) const {
    return std::any_of(m_pending.begin(), m_pending.end(), [&key](const auto& item) { return item->key == key; });
}

void PandaManager::saveRegularPanda(int n) {
    // A negative n lowers the count: 5 with -8 stores -3, which reads back as 0.
    m_collection.store()[SAVED_PANDAS] = getRegularPanda() + n;
    m_collection.save();
}

std::int64_t PandaManager::getRegularPanda() {
    nlohmann::json& stored = m_collection.store();
    if (!stored.contains(SAVED_PANDAS) || !stored[SAVED_PANDAS].is_number()) stored[SAVED_PANDAS] = 0;
    const double value = stored[SAVED_PANDAS].get<double>();
    // The upper limit lies below 2^53, so whole counts up to it are exact in a double. A fraction
    // is cut off, 3.7 giving 3.
    return std::isfinite(value) ? static_cast<std::int64_t>(std::clamp(value, 0.0, 9.0e15)) : 0;
}

} // namespace rooms::panda
