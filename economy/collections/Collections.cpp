#include "economy/collections/Collections.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <set>

#include "content/Rooms.h"
#include "economy/BingoMedal.h"
#include "economy/Coins.h"
#include "economy/drops/ItemDrops.h"
#include "framework/util/StringUtil.h"
#include "framework/config/Config.h"
#include "framework/dev/Logger.h"
#include "framework/util/ArrayUtil.h"
#include "service/TransWatch.h"

namespace eco {

namespace {
Collections* s_instance = nullptr;

// The bookkeeping entries that share the stored object with the item counts.
const std::set<std::string>& bookkeepingNames() {
    static const std::set<std::string> names{"lastCompleted", "lastRoomCompleted", "lastIdPuppy",
                                             "lastCompletedPuppies", "pandaPendingView", "savedPandas"};
    return names;
}

bool isBookkeeping(const std::string& key) {
    return bookkeepingNames().count(key) > 0 || (key.rfind("panda_collection_", 0) == 0);
}

std::int64_t numberOf(const nlohmann::json& v) {
    if (!v.is_number()) return 0;
    const double d = v.get<double>();
    return std::isfinite(d) ? static_cast<std::int64_t>(std::clamp(d, -9.0e15, 9.0e15)) : 0;
}

// The integer at the start of a text, as an integer parse reads it.
std::optional<std::int64_t> leadingInteger(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    std::size_t digits = i;
    if (digits < text.size() && (text[digits] == '-' || text[digits] == '+')) ++digits;
    const std::size_t firstDigit = digits;
    while (digits < text.size() && std::isdigit(static_cast<unsigned char>(text[digits]))) ++digits;
    if (digits == firstDigit || digits - firstDigit > 15) return std::nullopt;
    return std::stoll(text.substr(i, digits - i));
}

std::string join(const std::vector<std::string>& parts, const std::string& sep) {
    std::string out;
    for (std::size_t i = 0; i < parts.size(); ++i) out += (i ? sep : "") + parts[i];
    return out;
}
} // namespace

Collections::Collections(EconomyKit& kit, CollectionServices services, Coins* coins, BingoMedal* medals)
    : m_kit(kit), m_s(std::move(services)), m_coins(coins), m_medals(medals) {
    if (!m_s.random) {
        auto engine = std::make_shared<std::mt19937>(std::random_device{}());
        m_s.random = [engine] { return std::uniform_real_distribution<double>(0.0, 1.0)(*engine); };
    }
    s_instance = this;
}

Collections::~Collections() {
    if (s_instance == this) s_instance = nullptr;
}

Collections* Collections::i() { return s_instance; }

PlayedRoom Collections::played() const { return m_s.playedRoom ? m_s.playedRoom() : PlayedRoom{}; }

double Collections::draw() {
    const double d = m_s.random();
    return d >= 0.0 && d < 1.0 ? d : 0.0;
}

void Collections::init(const rt::XmlDocumentPtr& document) {
    if (m_built) return;
    m_built = true;
    if (!document) {
        fw::Logger::log("The collections document is missing; the catalogue stays empty");
        return;
    }
    try {
        fw::Config::instance().process(document, LOADER_NAME);
    } catch (const fw::ConfigError& e) {
        fw::Logger::log("The collections document has a block that cannot be resolved (%s); its items are read as they stand",
                        {e.what()});
    }
    const rt::XmlNode root = document->root();
    const rt::XmlNode list = root.name() == "collections" ? root : root.child("collections");
    if (!list) {
        fw::Logger::log("The collections document has no collections element; the catalogue stays empty");
        return;
    }
    std::string progressKinds;
    for (const rt::XmlNode& names : root.children("collectionItemCountNames"))
        for (const rt::XmlNode& c : names.children("condition")) progressKinds += c.attribute("id") + ";";

    for (const rt::XmlNode& node : list.children("item")) {
        auto item = std::make_shared<WrpCollectionItem>(node, m_s.weekday);
        if (item->key.empty()) {
            fw::Logger::log("A collection item without a key cannot be owned; it is skipped");
            continue;
        }
        if (isBookkeeping(item->key)) {
            fw::Logger::log("The collection item '%s' has the name of a bookkeeping entry; it is skipped", {item->key});
            continue;
        }
        for (std::size_t i = 0; i < item->conditionArray.size(); ++i) {
            const std::string kind = WrpCollectionItem::conditionPart(item->conditionArray[i]).kind;
            if (progressKinds.find(kind) != std::string::npos) item->conditionItemName[i] = kind;
        }
        m_full.push_back(item);
    }
    m_current = m_full;
}

void Collections::init(rt::LoadedItems& loads) {
    if (m_built) return;
    init(loads.xml(LOADER_NAME));
    loads.dispose(LOADER_NAME);
}

Collections::Items Collections::select(const Items& from, std::int32_t roomId, bool normal, bool premium,
                                       bool skipDisabled) {
    Items out;
    for (const auto& item : from) {
        if (static_cast<std::int64_t>(item->room) != roomId) continue;
        if (skipDisabled && item->isDisabled) continue;
        if (item->isPremium ? premium : normal) out.push_back(item);
    }
    return out;
}

Collections::Items Collections::getItemsByRoom(std::int32_t roomId, bool includeNormal, bool includePremium) const {
    return select(m_current, roomId, includeNormal, includePremium, false);
}

Collections::Items Collections::getItemsByArchitecture(std::int32_t roomId, bool includeNormal,
                                                       bool includePremium) const {
    return select(m_full, roomId, includeNormal, includePremium, false);
}

Collections::Items Collections::getAvailableItemsByArchitecture(std::int32_t roomId, bool includeNormal,
                                                                bool includePremium) const {
    return select(m_full, roomId, includeNormal, includePremium, true);
}

CollectionItemPtr Collections::getItem(const std::string& key) const {
    for (auto it = m_current.rbegin(); it != m_current.rend(); ++it)
        if ((*it)->key == key) return *it;
    return nullptr;
}

CollectionItemPtr Collections::getItemByArchitecture(const std::string& key) const {
    for (auto it = m_full.rbegin(); it != m_full.rend(); ++it)
        if ((*it)->key == key) return *it;
    return nullptr;
}

void Collections::keepCollectionItems(const std::function<bool(std::int32_t room)>& keep) {
    Items kept;
    for (const auto& item : m_full)
        if (keep(static_cast<std::int32_t>(item->room))) kept.push_back(item);
    m_current = std::move(kept);
}

void Collections::keepAvailableRooms(const std::vector<std::int32_t>& available) {
    keepCollectionItems([&available](std::int32_t room) {
        return room == 0 || std::find(available.begin(), available.end(), room) != available.end();
    });
}

std::vector<std::int32_t> Collections::collectionItemRooms() const {
    std::vector<std::int32_t> rooms;
    for (const auto& item : m_full) rooms.push_back(static_cast<std::int32_t>(item->room));
    return rooms;
}

nlohmann::json& Collections::collectionObj() {
    nlohmann::json& obj = m_kit.save().getAttribute(SAVE_ATTRIBUTE, nlohmann::json::object());
    if (!obj.is_object()) obj = nlohmann::json::object();
    return obj;
}

std::int64_t Collections::count(const std::string& key, const nlohmann::json* friendCollections) {
    if (friendCollections) {
        if (!friendCollections->is_object()) return 0;
        auto it = friendCollections->find(key);
        return it == friendCollections->end() ? 0 : numberOf(*it);
    }
    return numberOf(svc::Save::getAttributeFromObject(collectionObj(), key, 0));
}

int Collections::countPerRoom(std::int32_t roomId, const nlohmann::json* friendCollections) {
    int owned = 0;
    for (const auto& item : getItemsByRoom(roomId))
        if (count(item->key, friendCollections) > 0) ++owned;
    return owned;
}

void Collections::saveCount(const std::string& key, bool addition, Done callback, std::optional<std::string> registry) {
    m_kit.setFlag(FLAG_COLLECTIONS);
    m_kit.requestSave(
        [this, callback, registry] {
            m_kit.unsetFlag(FLAG_COLLECTIONS);
            if (callback) callback();
            if (registry) svc::TransWatch::end(registry, "successful");
        },
        [this, key, addition, callback, registry] {
            m_kit.unsetFlag(FLAG_COLLECTIONS);
            m_kit.setFlag(FLAG_ERROR);
            if (registry) svc::TransWatch::end(registry, "failed");
            // The count is already written; the retry saves it again.
            m_kit.openSavingError(SAVING_ERROR_KIND, savingErrorMessage("collections"), [this, key, addition, callback] {
                m_kit.unsetFlag(FLAG_ERROR);
                saveCount(key, addition, callback, std::nullopt);
            });
        });
}

void Collections::add(const std::string& key, Done callback) {
    if (key.empty() || isBookkeeping(key)) {
        // Writing it would overwrite the bookkeeping that shares the object.
        fw::Logger::log("'%s' is not a collection item key; nothing is added", {key});
        return;
    }
    const auto registry = svc::TransWatch::begin("Adding collection", "Key: " + key);
    const std::int64_t now = count(key);
    collectionObj()[key] = now + 1;
    m_kit.journal(SAVE_ATTRIBUTE, nlohmann::json{{"key", key}, {key, 1}});
    saveCount(key, true, std::move(callback), registry);
}

void Collections::remove(const std::string& key, Done callback) {
    const std::int64_t now = count(key);
    if (now <= 0) return;
    collectionObj()[key] = now - 1;
    saveCount(key, false, std::move(callback), std::nullopt);
}

bool Collections::purchase(const std::string& key, bool medals, Done callback, Done refusedCallback) {
    const bool mobile = m_s.mobile && m_s.mobile();
    const CollectionItemPtr item = mobile ? getItemByArchitecture(key) : getItem(key);
    if (!item) return false;
    const std::int64_t price = medals ? item->rareItemPrice : item->price;
    auto refused = std::make_shared<bool>(false);
    if (medals) {
        if (!m_medals || price > m_medals->bingoMedals()) return false;
        if (m_s.sellRareItem && !sellForMedals(item->key, price, refused)) return false;
        m_medals->addBingoMedals(-price);
        if (m_s.refreshMedals) m_s.refreshMedals();
    } else {
        if (!m_coins || price > m_coins->coins()) return false;
        // A debit the vault refuses takes the item back: the player keeps
        // the coins (the reply corrects the mirror) and not the item.
        const auto takeBack = [this, refused, key = item->key, refusedCallback] {
            fw::Logger::log("The purchase of '%s' was refused; the item is taken back", {key});
            *refused = true;
            remove(key);
            if (refusedCallback) refusedCallback();
        };
        if (m_s.sellItem) {
            // The service charges the item's own price and records the item:
            // the mirror shows the charge at once and takes the vault's
            // balance from the answer, sending no coin change of its own.
            m_coins->incrementCoins(-price);
            m_coins->updateView();
            m_s.sellItem(item->key, rt::owned(m_life, std::function<void(bool, std::int64_t)>(
                                                          [this, takeBack, price](bool paid, std::int64_t balance) {
                                                              if (balance >= 0) m_coins->takeServiceBalance(balance);
                                                              else if (!paid) m_coins->incrementCoins(price);
                                                              if (!paid) takeBack();
                                                          })));
        } else {
            m_coins->addCoins(-price, Coins::BUY_COLLECTIONS, true, {}, rt::owned(m_life, std::function<void()>(takeBack)));
        }
    }
    add(item->key, rt::owned(m_life, std::function<void()>([this, medals, key, price, callback, refused] {
            // A refused purchase makes no vault purchase and reports no debit.
            if (*refused) return;
            if (m_s.buyVaultItem) {
                m_s.buyVaultItem(medals, rt::owned(m_life, std::function<void(bool)>([this, medals, key, price](bool ok) {
                                     if (ok && price > 0 && m_s.reportDebit)
                                         m_s.reportDebit(medals ? "bingoMedal_debit" : "coin_debit", key, price);
                                 })));
            }
            if (callback) callback();
        })));
    return true;
}

// Asked before the medals are taken here, so the service sees the record's
// medals as they were; the medal save that follows goes out after the ask.
bool Collections::sellForMedals(const std::string& key, std::int64_t price, std::shared_ptr<bool> refused) {
    auto asked = std::make_shared<bool>(true);
    m_s.sellRareItem(key, rt::owned(m_life, std::function<void(bool, std::int64_t)>(
                                                [this, asked, refused, key, price](bool paid, std::int64_t left) {
                                                    if (!paid && left < 0 && *asked) {
                                                        // No connection took the ask: nothing was taken yet.
                                                        *asked = false;
                                                        return;
                                                    }
                                                    if (!paid) {
                                                        fw::Logger::log("The purchase of '%s' for medals was refused; the item is taken back", {key});
                                                        *refused = true;
                                                        remove(key);
                                                    }
                                                    const std::int64_t medalsLeft = left >= 0 ? left : m_medals->bingoMedals() + price;
                                                    if (medalsLeft != m_medals->bingoMedals()) m_medals->setBingoMedals(medalsLeft);
                                                    if (m_s.refreshMedals) m_s.refreshMedals();
                                                })));
    const bool wasAsked = *asked;
    *asked = false;
    return wasAsked;
}

bool Collections::buy(const std::string& key, Done callback, Done refused) {
    return purchase(key, false, std::move(callback), std::move(refused));
}

bool Collections::buyRareItem(const std::string& key, Done callback) {
    return purchase(key, true, std::move(callback));
}

bool Collections::noPriceCollections(std::int32_t roomId) const {
    const bool downloading = m_s.isDownloading && m_s.isDownloading(roomId);
    const Items items = downloading ? getItemsByArchitecture(roomId, true, false) : getItemsByRoom(roomId, true, false);
    return std::all_of(items.begin(), items.end(), [](const auto& i) { return i->price == 0; });
}

bool Collections::allNoPriceCollections() const {
    if (!m_s.rooms) return true;
    for (const rt::XmlNode& room : m_s.rooms->allRooms()) {
        if (room.attribute("enabled") != "true") continue;
        const std::string type = room.attribute("type");
        if (type == "puppies" || type == "caterpillar") continue;
        const auto id = static_cast<std::int32_t>(room.attributeInt("id", -1));
        if (id == 400 || id == 500) continue;
        if (!noPriceCollections(id)) return false;
    }
    return true;
}

// ---- completed collections ----

bool Collections::roomComplete(std::int32_t roomId, const nlohmann::json* friendCollections) {
    if (roomId == PATTERN_ROOM) {
        std::int64_t sum = 0;
        for (const auto& item : getItemsByRoom(roomId)) sum += std::clamp<std::int64_t>(count(item->key, friendCollections), 0, 5);
        return sum >= 60;
    }
    const auto all = getItemsByArchitecture(roomId).size();
    return all != 0 && static_cast<std::size_t>(countPerRoom(roomId, friendCollections)) == all;
}

int Collections::completedCollections(const nlohmann::json* friendCollections) {
    int complete = 0;
    std::vector<rt::XmlNode> rooms;
    if (m_s.rooms && m_s.rooms->data()) rooms = m_s.rooms->data()->root().descendants("room");
    for (auto it = rooms.rbegin(); it != rooms.rend(); ++it) {
        const auto id = static_cast<std::int32_t>(it->attributeInt("id", -1));
        if (id < 0 || id == PANDA_ROOM) continue;
        if (!roomComplete(id, friendCollections)) continue;
        ++complete;
        if (!friendCollections && it->attribute("enabled") == "true" && !isOldRoomCompleted(id))
            saveLastRoomCompleted(std::to_string(id) + "_" + getLastRoomCompleted());
    }
    bool specials = true;
    for (const auto& item : getItemsByRoom(SPECIALS))
        if (count(item->key, friendCollections) <= 0) specials = false;
    if (specials) {
        if (!friendCollections && !isOldRoomCompleted(SPECIALS))
            saveLastRoomCompleted("0_" + getLastRoomCompleted());
        ++complete;
    }
    return complete;
}

bool Collections::CheckForCompletedCollections() { return getLastCompleted() < completedCollections(); }

std::int64_t Collections::getLastCompleted() {
    return numberOf(svc::Save::getAttributeFromObject(collectionObj(), "lastCompleted", 0));
}

void Collections::saveLastCompleted() {
    const int done = completedCollections();
    collectionObj()["lastCompleted"] = done;
    m_kit.save().save();
}

std::string Collections::getLastRoomCompleted() {
    const nlohmann::json& v = svc::Save::getAttributeFromObject(collectionObj(), "lastRoomCompleted", "");
    return v.is_string() ? v.get<std::string>() : std::string();
}

void Collections::saveLastRoomCompleted(const std::string& text) {
    std::vector<std::string> kept;
    for (const std::string& entry : fw::StringUtil::split(text, '_'))
        if (leadingInteger(entry)) kept.push_back(entry);
    collectionObj()["lastRoomCompleted"] = join(kept, "_");
    m_kit.save().save();
}

bool Collections::isOldRoomCompleted(std::int32_t roomId) {
    const std::string id = std::to_string(roomId);
    for (const std::string& entry : fw::StringUtil::split(getLastRoomCompleted(), '_'))
        if (entry == id) return true;
    return false;
}

void Collections::checkLastRoomCompleted() {
    std::vector<std::string> entries = fw::StringUtil::split(getLastRoomCompleted(), '_');
    bool clean = true;
    for (std::size_t n = entries.size(); n-- > 0;) {
        const auto value = leadingInteger(entries[n]);
        if (!value) {
            clean = false;
            continue;
        }
        if (*value == NEVER_LISTED_ROOM) {
            entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(n));
            collectionObj()["lastRoomCompleted"] = join(entries, "_");
            const std::int64_t last = getLastCompleted();
            if (last > 0) collectionObj()["lastCompleted"] = last - 1;
            m_kit.save().save();
        }
    }
    if (!clean) saveLastRoomCompleted(join(entries, "_"));
}

// ---- drops ----

CollectionItemPtr Collections::getCollectibleItem(std::int32_t roomId) { return getItemByRoomAndRarity(roomId, draw()); }

CollectionItemPtr Collections::getItemByRoomAndRarity(std::int32_t roomId, double value) {
    const PlayedRoom played = this->played();
    DropRoom room;
    room.roomId = roomId;
    room.rarityRare = played.rarityRare;
    room.rarityUncommon = played.rarityUncommon;
    if (m_s.rooms) {
        auto it = m_s.rooms->specialRoomsData().find(roomId);
        if (it != m_s.rooms->specialRoomsData().end()) {
            room.vintageRoomSet = it->second.vintageRoomSet;
            room.newRoomItemChance = it->second.newRoomItemChance;
        }
    }
    std::vector<DropItem> items;
    items.reserve(m_current.size());
    for (const auto& item : m_current) items.push_back({item->key, static_cast<std::int64_t>(item->room), item->rarity});
    const std::optional<std::size_t> at = itemByRoomAndRarity(items, room, value, [this] { return draw(); });
    return at ? m_current[*at] : nullptr;
}

CollectionItemPtr Collections::addCollectionRoomRandomly(std::int32_t roomId) {
    Items lacking;
    for (const auto& item : getItemsByRoom(roomId, false, true))
        if (count(item->key) <= 0) lacking.push_back(item);
    if (lacking.empty()) return nullptr;
    const CollectionItemPtr chosen = fw::ArrayUtil::randomize(lacking).front();
    add(chosen->key);
    return chosen;
}

// ---- panda sub-collections ----

int Collections::countPandaCollections() const {
    std::set<std::uint32_t> numbers;
    for (const auto& item : getItemsByArchitecture(PANDA_ROOM)) numbers.insert(item->subCollection);
    return static_cast<int>(numbers.size());
}

int Collections::countPandaTotalItems() const { return static_cast<int>(getItemsByArchitecture(PANDA_ROOM).size()); }

int Collections::countTotalPandaCollectionItems(int n) const { return static_cast<int>(getPandaCollectionItems(n).size()); }

int Collections::countPandaCollectionItemsCompleted(int n, const nlohmann::json* friendCollections) {
    int owned = 0;
    for (const auto& item : getPandaCollectionItems(n))
        if (count(item->key, friendCollections) > 0) ++owned;
    return owned;
}

Collections::Items Collections::getPandaCollectionItems(int n) const {
    Items out;
    const Items all = getItemsByArchitecture(PANDA_ROOM);
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        if (static_cast<std::int64_t>((*it)->subCollection) == n) out.push_back(*it);
    return out;
}

bool Collections::isPandaCollectionCompleted(int n, const nlohmann::json* friendCollections) {
    return countPandaCollectionItemsCompleted(n, friendCollections) >= countTotalPandaCollectionItems(n);
}

int Collections::countPandaCollectionsCompleted(const nlohmann::json* friendCollections) {
    int done = 0;
    for (int n = 1; n <= countPandaCollections(); ++n)
        if (isPandaCollectionCompleted(n, friendCollections)) ++done;
    return done;
}

int Collections::countTotalPandaCollectionItemsCompleted(const nlohmann::json* friendCollections) {
    int owned = 0;
    for (int n = 1; n <= countPandaCollections(); ++n) owned += countPandaCollectionItemsCompleted(n, friendCollections);
    return owned;
}

int Collections::checkNewPandaCollectionCompleted() {
    for (int n = 1; n <= countPandaCollections(); ++n) {
        if (!isPandaCollectionCompleted(n)) continue;
        const nlohmann::json& seen =
            svc::Save::getAttributeFromObject(collectionObj(), "panda_collection_" + std::to_string(n) + "_completed", false);
        if (!(seen.is_boolean() && seen.get<bool>())) return n;
    }
    return 0;
}

void Collections::savePandaCollectionCompleted(int n) {
    collectionObj()["panda_collection_" + std::to_string(n) + "_completed"] = true;
}

// ---- pet sets ----

Collections::Items Collections::petItems() const {
    const PlayedRoom room = played();
    if (room.puppyRoomId < 0) return {};
    return getItemsByRoom(room.puppyRoomId);
}

CollectionItemPtr Collections::getCollectionPuppies(int pet) const {
    const Items items = petItems();
    if (pet < 0 || static_cast<std::size_t>(pet) >= items.size() / 4) return nullptr;
    return items[static_cast<std::size_t>(pet) * 4];
}

std::vector<int> Collections::lastCompletedPuppiesList() {
    std::vector<int> out;
    const std::string text = getLastCompletedPuppies();
    if (text.empty()) return out;
    for (const std::string& entry : fw::StringUtil::split(text, ','))
        if (auto v = leadingInteger(entry)) out.push_back(static_cast<int>(*v));
    return out;
}

void Collections::completedPuppies() {
    if (played().puppyRoomId < 0) return;
    const Items items = petItems();
    const std::vector<int> listed = lastCompletedPuppiesList();
    for (std::size_t s = items.size() / 4; s-- > 0;) {
        bool all = true;
        for (std::size_t k = 0; k < 4; ++k)
            if (count(items[s * 4 + k]->key) <= 0) all = false;
        if (all && std::find(listed.begin(), listed.end(), static_cast<int>(s)) == listed.end())
            saveLastCompletedPuppie(static_cast<int>(s));
    }
}

std::int64_t Collections::lastIdPuppy() {
    return numberOf(svc::Save::getAttributeFromObject(collectionObj(), "lastIdPuppy", 0));
}

void Collections::setLastIdPuppy(std::int64_t value, bool saveNow) {
    collectionObj()["lastIdPuppy"] = value;
    if (saveNow) m_kit.save().save();
}

std::string Collections::getLastCompletedPuppies() {
    const nlohmann::json& v = svc::Save::getAttributeFromObject(collectionObj(), "lastCompletedPuppies", "");
    return v.is_string() ? v.get<std::string>() : std::string();
}

void Collections::saveLastCompletedPuppie(int set) {
    std::vector<int> list = lastCompletedPuppiesList();
    if (std::find(list.begin(), list.end(), set) != list.end()) return;
    list.push_back(set);
    std::vector<std::string> parts;
    for (int v : list) parts.push_back(std::to_string(v));
    collectionObj()["lastCompletedPuppies"] = join(parts, ",");
    m_kit.save().save();
}

} // namespace eco
