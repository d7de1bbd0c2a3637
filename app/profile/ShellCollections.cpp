/*
 * Builds the player's collections over the economy, with the panda, the pets, the award check and
 * the progress that feeds the ticket counter. The constructor hands out callbacks that reach the
 * round summary through the neighbour set at each call, so emptying that set in release() turns
 * them into harmless defaults. A round goes through beginRound(), which resolves its item keys,
 * and then doCheck(), which judges those items with the summary's facts. Purchases go to the game
 * service as messages, and their answer comes back through a callback. The lookups copy items into
 * plain records for the callers.
 */
#include "app/profile/ShellCollections.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>

#include "app/startup/GameData.h"
#include "app/economy/ShellEconomy.h"
#include "app/specialrooms/ShellPanda.h"
#include "app/specialrooms/ShellPets.h"
#include "content/RoomDLC.h"
#include "content/Rooms.h"
#include "framework/assets/Assets.h"
#include "framework/dev/Dev.h"
#include "service/Session.h"

namespace bingo {

ShellCollections::ShellCollections(CollectionNeighbours neighbours) : m_n(std::move(neighbours)) {
    // Checked before the first use below: the kit, the coin mirror, the medals and the ticket
    // counter are all taken from the economy without another test.
    if (!m_n.economy) throw std::logic_error("the collections need the economy");
    // The services read the set at each use; the summary that owns the
    // collections outlives them.
    eco::CollectionServices s;
    s.rooms = m_n.rooms;
    // Shared by the collections and the award check, so both see the same room; without a summary
    // it is a default PlayedRoom.
    const auto playedRoom = [this] { return m_n.summary ? m_n.summary->playedRoom() : eco::PlayedRoom{}; };
    s.playedRoom = playedRoom;
    // Copied by value, so the answer stays the same after release() has emptied the neighbours.
    s.mobile = [mobile = m_n.mobile] { return mobile; };
    s.buyVaultItem = [this](bool medals, std::function<void(bool)> done) {
        if (!m_n.summary) return done(false);
        m_n.summary->buyVaultItem(medals, std::move(done));
    };
    // The service sells an item for coins or a rare one for medals: it
    // charges the item's own price and records it.
    s.sellItem = [this](const std::string& key, std::function<void(bool, std::int64_t)> told) {
        askSale(key, false, std::move(told));
    };
    s.sellRareItem = [this](const std::string& key, std::function<void(bool, std::int64_t)> told) {
        askSale(key, true, std::move(told));
    };
    s.reportDebit = [this](const std::string& report, const std::string& key, std::int64_t price) {
        if (m_n.summary) m_n.summary->reportDebit(report, key, price);
    };
    s.refreshMedals = [this] {
        if (m_n.summary) m_n.summary->refreshMedals();
    };
    // Without a bound downloads owner no room counts as downloading.
    s.isDownloading = [this](std::int32_t roomId) {
        const content::RoomDLC* downloads = m_n.downloads.get();
        return downloads && downloads->isDownloading(roomId);
    };
    m_collections = std::make_unique<eco::Collections>(m_n.economy->kit(), std::move(s), &m_n.economy->coinMirror(),
                                                       &m_n.economy->medals());
    // The catalogue is built once; the loaded document is not released, as
    // the collections' own screens read it again.
    m_collections->init(fw::Assets::loads().xml(eco::Collections::LOADER_NAME));
    // The panda's save callback holds this pointer itself, not the neighbour set, so it still
    // reaches the economy after release(); the economy has to outlive the panda.
    ShellEconomy* economy = m_n.economy;
    m_panda = std::make_unique<ShellPanda>(*m_collections, [economy] { economy->kit().requestSave({}, {}); });
    m_pets = std::make_unique<ShellPets>(*m_collections);
    eco::CheckServices c;
    c.collections = m_collections.get();
    c.panda = &m_panda->manager();
    c.achievements = m_n.achievements;
    c.playedRoom = playedRoom;
    c.quests = m_n.quests;
    c.surpriseRoomId = m_n.surpriseRoomId;
    c.track = [this](const std::string& event, const nlohmann::json& fields) {
        if (m_n.summary) m_n.summary->trackAchievement(event, fields);
    };
    m_check = std::make_unique<eco::CheckCollections>(std::move(c));
    // The tickets of completed collections read the rooms document's rewards.
    m_progress = std::make_unique<eco::CollectionsProgress>(*m_collections);
    m_roomsDocument = fw::Assets::loads().xml(content::Rooms::kLoaderName);
    // Stays 0 without loaded game data or without the attribute, and a negative value is raised to
    // 0: -5 gives 0, 20 gives 20.
    std::int64_t weeklyGlimmo = 0;
    if (const GameData* data = GameData::i(); data && data->data())
        weeklyGlimmo = std::max<std::int64_t>(0, data->data()->root().child("tickets").attributeInt("weeklyBonusGlimmo", 0));
    m_economy = m_n.economy;
    // The counter gets a raw pointer to m_progress, which release() must take back before
    // m_progress goes.
    m_economy->ticketCounter().setCollectionSources(m_roomsDocument ? m_roomsDocument->root() : rt::XmlNode(),
                                                    weeklyGlimmo, m_progress.get());
}

// The members are destroyed after this body, so the ticket counter has dropped its pointer to
// m_progress by then.
ShellCollections::~ShellCollections() { release(); }

// Each purchase has a request of its own (this run's clock and count), so a
// purchase asked again is never paid twice and a later one is never taken
// for it. The answer's balance is the vault's coins, or the medals left.
void ShellCollections::askSale(const std::string& key, bool medals, std::function<void(bool, std::int64_t)> told) {
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::system_clock::now().time_since_epoch()).count();
    // The count keeps two sales within one millisecond apart: at clock 5000, with the count going
    // from 2 to 3, the request is "item-5000-3".
    const std::string request = "item-" + std::to_string(ms) + "-" + std::to_string(++m_itemsSold);
    gs::Message ask = gs::Message("buyCollectionItem").addString(request).addString(key);
    if (medals) ask.addString("bingoMedals");
    svc::Session* session = svc::Session::instance();
    // The handler takes a copy of told, because the original is still needed below when the
    // question can't be sent.
    const bool asked = session && session->ask(ask, "collectionItemBought", request, [told, key](const gs::Message& m) {
        // Both fields must match: "paid" for another key counts as not sold. A missing balance is
        // told as -1, so the flag has to be read before the number.
        const bool paid = m.stringAt(1).value_or("") == "paid" && m.stringAt(2).value_or("") == key;
        if (!paid) fw::Dev::log("collections: the service sold no " + key);
        told(paid, m.intAt(4).value_or(-1));
    });
    if (!asked) {
        fw::Dev::log("collections: no connection to buy " + key + "; nothing is bought");
        told(false, -1);
    }
}

// Must run while the economy is still alive; a second call finds m_economy null and skips the
// counter. The collections themselves stay, so the lookups keep answering.
void ShellCollections::release() {
    if (m_economy) m_economy->ticketCounter().setCollectionSources(rt::XmlNode(), 0, nullptr);
    m_economy = nullptr;
    m_n = {};
    // A released set is no wiring fault.
    m_wiring = {};
}

// Keys the catalogue doesn't know are dropped and a repeated key is kept each time: a, a and an
// unknown one leave two entries.
void ShellCollections::beginRound(const std::vector<std::string>& worldItems) {
    m_round.clear();
    for (const std::string& key : worldItems)
        if (eco::CollectionItemPtr item = m_collections->getItem(key)) m_round.push_back(item);
}

// The caller's coins replace those in the summary's facts. The round's items are not cleared here,
// so a second check before the next beginRound() judges the same ones.
void ShellCollections::doCheck(std::int64_t coins) {
    eco::RoundFacts facts = m_n.summary ? m_n.summary->roundFacts() : eco::RoundFacts{};
    facts.coins = coins;
    m_check->doCheck(facts, m_round);
}

std::vector<std::string> ShellCollections::roundItems() const {
    std::vector<std::string> keys;
    for (const auto& item : m_round)
        if (item) keys.push_back(item->key);
    return keys;
}

int ShellCollections::count(const std::string& key) const {
    return static_cast<int>(m_collections->count(key));
}

eco::CollectionItemInfo ShellCollections::info(const eco::WrpCollectionItem& item) {
    return {item.key, item.name, static_cast<int>(item.room), item.rarity, item.path};
}

// An unknown key gives nullopt, which callers must tell apart from an item with empty fields.
std::optional<eco::CollectionItemInfo> ShellCollections::getItem(const std::string& key) const {
    eco::CollectionItemPtr item = m_collections->getItem(key);
    if (!item) return std::nullopt;
    return info(*item);
}

std::vector<eco::CollectionItemInfo> ShellCollections::getItemsByRoom(int room) const {
    std::vector<eco::CollectionItemInfo> out;
    for (const auto& item : m_collections->getItemsByRoom(room))
        if (item) out.push_back(info(*item));
    return out;
}

// The number is handed to the architecture lookup, not the room one, so the same value can give
// another list than getItemsByRoom().
std::vector<eco::CollectionItemInfo> ShellCollections::getItemsByArchitecture(int room) const {
    std::vector<eco::CollectionItemInfo> out;
    for (const auto& item : m_collections->getItemsByArchitecture(room))
        if (item) out.push_back(info(*item));
    return out;
}

} // namespace bingo
