#pragma once
// One collectible item as the collections document describes it. The
// catalogue builds one record per item element and every lookup hands out
// the same shared records; after loading only the progress names and the
// image path (verifyPath) change.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/data/XmlNode.h"

namespace eco {

// One part of an award condition: "BingosB,5" is kind "BingosB", value 5.
struct ConditionPart {
    std::string kind;
    std::int32_t value = 0;
};

class WrpCollectionItem {
public:
    static constexpr const char* RARE_COLLECTION_ITEM = "rare";
    static constexpr const char* IMAGE_ROOT = "content/facebook/collection/";

    // An empty record whose fields are all unset.
    WrpCollectionItem() = default;
    // The record of an item element; weekday is today's UTC weekday
    // (0 Sunday to 6 Saturday), by default that of fw::TimeStamp::todayTime.
    explicit WrpCollectionItem(const rt::XmlNode& xml, std::optional<int> weekday = std::nullopt);

    void parseXML(const rt::XmlNode& xml, std::optional<int> weekday = std::nullopt);
    // The image path in the folder of the room being played (its
    // collections id); items of room 0 keep "specials".
    void verifyPath(std::int32_t playedCollectionsId);
    std::string toString() const;

    // The kind and value of one condition text.
    static ConditionPart conditionPart(const std::string& text);
    // A whole text read as a number ("", spaces only: 0); none when it is
    // not one.
    static std::optional<double> number(const std::string& text);
    // A kind that starts a joined pair.
    static bool isJoinedKind(const std::string& kind);
    static std::string folderOf(std::uint32_t room);
    static int weekdayOf(double unixSeconds);

    std::string key, name, file;
    std::uint32_t room = 0;
    std::uint32_t price = 0;
    std::uint32_t rareItemPrice = 0;
    std::string reward;
    bool isPremium = false;
    bool isNew = false;
    std::vector<std::string> conditionArray;
    std::string parents;
    std::uint32_t completed = 0;
    std::string customData;
    bool isDisabled = false;
    std::string rarity;
    std::uint32_t freeGift = 0;
    bool isWheelReward = false;
    bool isShowToday = true;
    bool isSaturday = false;
    std::uint32_t subCollection = 0;
    std::string path;
    // Condition position to its kind, for the kinds whose progress shows as a count.
    std::map<std::size_t, std::string> conditionItemName;
};

using CollectionItemPtr = std::shared_ptr<WrpCollectionItem>;

} // namespace eco
