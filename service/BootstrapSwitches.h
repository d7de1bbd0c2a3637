/*
 * Holds one struct, BootstrapSwitches, that nests the smaller ones by value, so a single object
 * carries every switch. Several blocks are present twice: as an rt::XmlNode and, beside it, as a
 * struct of typed fields. Nothing here announces a change, so code that copies a field keeps the
 * value of that moment, while code that reads through a reference sees what a later stage wrote.
 */
#pragma once
// The switches of the bootstrap document as the rest of the client reads
// them. Every field starts at the value it has before any document was
// applied; the two reading stages overwrite them and nothing resets them
// during a run.
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "runtime/data/XmlNode.h"

namespace svc {

using TextList = std::vector<std::string>;

struct TutorialData {
    std::int64_t abTest = 0;
    std::int64_t displayPatternsAnimation = 0;
    bool mobileAbTestEnabled = false;
    bool hidePatternsHostess = false;
};

struct MysteryRoomData {
    std::string mysteryRoomsId;
    double profileItemDescFontSize = 0;
};

struct StoreTabsData {
    std::int64_t abTest = 0;
};

struct OgData {
    std::string genericUrl;
    std::string url;
    std::string roomsAvailable;
};

struct UpdatePopupData {
    std::string title;
    std::string text;
    std::string marketUrl;
};

// The limits of the start-up's save clean-up; -1 means no limit.
struct MaxValues {
    // An integer that starts at 0; the -1 convention above belongs to the limits, not to the
    // Enable fields.
    std::int64_t maxValuesCheckEnable = 0;
    std::int64_t maxAmountAllShareReceive = -1;
    std::int64_t maxAmountAllShareSend = -1;
    std::int64_t maxAmountFriends = -1;
    std::int64_t maxAmountInvites = -1;
    std::int64_t maxMessages = -1;
    std::int64_t maxVipsBuys = -1;
    std::int64_t maxTransWatchDiscrepancies = -1;
    std::int64_t maxSentRequests = -1;
    std::int64_t deleteMegaCardEnable = 0;
    // This field and the next start at 0, which is not the "no limit" marker; a test for "no
    // limit" has to compare with -1.
    std::int64_t maxAmountGifts = 0;
    std::int64_t maxAmountNudge = 0;
};

struct CdnPaths {
    std::string sslUrl;
    std::string url;
};

// Give each new number or flag an initializer: without one, a default-initialised object would
// hold an indeterminate value there until a stage wrote it.
struct BootstrapSwitches {
    // Stage 1: read when the document arrives.
    bool promotionActive = false;
    std::string promotionUrl;
    // Dotted text, not a number. Comparing it as a string would put "10.0.0" before "9.0.0",
    // because '1' sorts before '9'.
    std::string versionMin = "0.0.0";
    std::string versionMessage;
    TextList minSpaceAvailable;
    TextList messagingCenter;
    TextList assignationPlayers;
    // Starts as the text "0", so empty() does not tell whether a document has arrived.
    std::string filesVersion = "0";
    // Only the first hand-over of filesManagerUrls counts.
    bool cdnPathsSet = false;
    // Both addresses are empty until cdnPathsSet turns true.
    CdnPaths cdnPaths;

    // Stage 2: read when the connection has succeeded.
    bool chartboostEnabled = true;
    std::int64_t chartboostDays = 12;
    std::int64_t chartboostSDCloseCoins = 12;
    std::int64_t chartboostSDCloseTickets = 12;
    std::int64_t chartboostProbability = 30;
    int lotteryNumber = 3;
    bool askForPermsOnlyOnce = false;
    std::int64_t askedForPermsInterval = 999;
    std::int64_t permsCountInit = 0;
    bool resetPermsCount = false;
    std::int64_t inviteTime = 20;
    bool suscriptionActivated = false;
    bool roomsCheck = false;
    std::int64_t userSegments = 0;
    std::string lastIOSVersion;
    std::string lastGoogleVersion;
    std::string lastAmazonVersion;
    std::int64_t starterPack = 0;
    bool friendsLocalCache = false;
    // The block as a node; the typed values stand in the next field.
    rt::XmlNode tutorialBlock;
    TutorialData tutorial;
    rt::XmlNode levelSegregation;
    rt::XmlNode notifications;
    double achievementOnCardProbability = 0;
    double deletePromoAfterPurchase = 0;
    double deletePromoAfterEnterForeground = 0;
    double oldRefundMechanism = 0;
    TextList promotionItems;
    double deleteStarterPackAfterEnterForeground = 0;
    double showStarterPopupAlways = 0;
    std::int64_t spinTimesPerDay = 0;
    TextList lowMemoryDevices;
    bool disableRefund = false;
    bool allRoomsHaveCollectibles = false;
    bool dailySpinSafety = false;
    bool disableTutorialForCheck = false;
    bool disableMessagesOldVersionCheck = false;
    std::int64_t collectibleRarityRareDefault = 0;
    std::int64_t collectibleRarityUncommonDefault = 0;
    rt::XmlNode backupData;
    double collectiblesAvailable = 0;
    std::int64_t secondBlackOutRoomId = 0;
    rt::XmlNode mysteryRoomBlock;
    MysteryRoomData mysteryRoom;
    rt::XmlNode spin;
    rt::XmlNode storeBlock;
    StoreTabsData store;
    // Separate from lowMemoryDevices, so a model can be in one list and not in the other.
    TextList lowMemoryDevicesPowerUpsArray;
    std::int64_t newSharingCheck = 0;
    rt::XmlNode ogBlock;
    OgData og;
    rt::XmlNode maxValuesBlock; // invalid until a document gave one
    MaxValues maxValues;
    // Starts as an empty object instead of the library's default null: value(key, fallback) throws
    // a type_error on null but returns the fallback on an object.
    nlohmann::json powerupsNotAvailable = nlohmann::json::object();
    std::int64_t halvexBingoStarts = 0;
    std::int64_t halvexBingoInterval = 0;
    std::int64_t halvexLoadingTimeOut = 3;
    bool halvexAvoidExpenders = false;
    std::int64_t halvexAvoidExpendersDays = 3650;
    std::string supportUrl;
    std::string privacyUrl;
    rt::XmlNode updatePopupBlock;
    UpdatePopupData updatePopup;
    std::string prodCrmUrl;
    std::string stagingCrmUrl;
};

} // namespace svc
