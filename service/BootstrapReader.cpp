/*
 * Turns the elements of the bootstrap document into typed switches. Small readers in the bootstrap
 * namespace give a default for a missing plain value, while block and json throw when their
 * element is missing or repeated. readStage1 and readStage2 call them row by row and write
 * straight into the switches, so the order of the rows decides what is already set when an error
 * stops a stage. Some rows overwrite their switch each time, others change it only for certain
 * values, so an earlier value can outlast a new document.
 */
#include "service/BootstrapReader.h"

#include <cmath>
#include <cstdlib>
#include <limits>

#include "runtime/data/Json.h"
#include "runtime/data/TextSplit.h"
#include "runtime/store/LocalStore.h"

namespace svc {

namespace bootstrap {

namespace {

// Counts the elements of that name, so a repeated one is an error rather than a silent choice
// between them.
std::optional<rt::XmlNode> only(const rt::XmlNode& root, const char* name, bool required) {
    const auto found = root.children(name);
    if (found.size() > 1) throw BootstrapError(std::string("bootstrap element '") + name + "' is repeated");
    if (found.empty()) {
        if (required) throw BootstrapError(std::string("bootstrap element '") + name + "' is missing");
        return std::nullopt;
    }
    return found.front();
}

// Keeps a missing element apart from one with empty text: the first gives no value, the second an
// empty string.
std::optional<std::string> textOf(const rt::XmlNode& root, const char* name) {
    const rt::XmlNode node = root.child(name);
    if (!node) return std::nullopt;
    return node.text();
}

// Reads the number at the start of the text and ignores what follows: "12abc" gives 12. Text
// without a leading number, and results that are infinite or not a number, give 0 with found set
// to false, so a caller can tell them from a real 0.
double leadingNumber(const std::string& text, bool& found) {
    const char* begin = text.c_str();
    char* end = nullptr;
    const double v = std::strtod(begin, &end);
    found = end != begin && std::isfinite(v);
    return found ? v : 0;
}

} // namespace

// Only the exact text "true" counts; "1", "TRUE" and a missing element give false.
bool flag(const rt::XmlNode& root, const char* name) { return textOf(root, name).value_or("") == "true"; }

std::string text(const rt::XmlNode& root, const char* name) { return textOf(root, name).value_or(""); }

// Cuts off the fraction and gives 0 for anything outside the 32-bit signed range: "12.9" gives 12,
// "-3.7" gives -3 and "3000000000" gives 0. A result of 0 can therefore also mean missing or
// unreadable.
std::int64_t wholeNumberOf(const std::string& text) {
    bool found = false;
    const double v = std::trunc(leadingNumber(text, found));
    if (!found) return 0;
    constexpr double lo = static_cast<double>(std::numeric_limits<std::int32_t>::min());
    constexpr double hi = static_cast<double>(std::numeric_limits<std::int32_t>::max());
    // Compared while still a double, because converting a value too large for the integer type is
    // undefined.
    if (v < lo || v > hi) return 0;
    return static_cast<std::int64_t>(v);
}

std::int64_t wholeNumber(const rt::XmlNode& root, const char* name) { return wholeNumberOf(text(root, name)); }

// Missing or unreadable text gives 0, the same as a written 0.
double real(const rt::XmlNode& root, const char* name) {
    bool found = false;
    return leadingNumber(text(root, name), found);
}

TextList list(const rt::XmlNode& root, const char* name) {
    TextList out;
    for (auto part : rt::splitText(text(root, name), ",")) out.emplace_back(part);
    return out;
}

// Reading through the result is valid because a required element is either returned or reported by
// an exception.
rt::XmlNode block(const rt::XmlNode& root, const char* name) { return *only(root, name, true); }

nlohmann::json json(const rt::XmlNode& root, const char* name) {
    const rt::XmlNode node = *only(root, name, true);
    auto parsed = rt::parseJson(node.text(), name);
    // A parse failure becomes a BootstrapError that names the element, so the reported message
    // shows which one to look at.
    if (!parsed.ok()) throw BootstrapError(std::string("bootstrap element '") + name + "': " + parsed.error);
    return std::move(parsed.value);
}

} // namespace bootstrap

using namespace bootstrap;

namespace {

// The block must be present on every call, even when the paths are already set. The first call
// that finds it fixes the paths: stage 1 normally does so, and stage 2 then only checks the block.
// An empty address keeps the value already in the switches.
void readCdnPaths(const rt::XmlNode& root, BootstrapSwitches& s) {
    const rt::XmlNode urls = block(root, "filesManagerUrls");
    if (s.cdnPathsSet) return;
    s.cdnPathsSet = true;
    if (auto v = text(urls, "sslUrl"); !v.empty()) s.cdnPaths.sslUrl = v;
    if (auto v = text(urls, "url"); !v.empty()) s.cdnPaths.url = v;
}

// Expects start, end and address separated by commas. Fewer than three parts switch the promotion
// off but leave the earlier address; on other builds neither value is touched.
void readAmazonPromotion(const rt::XmlNode& root, BootstrapSwitches& s, const BootstrapReadContext& c) {
    if (!c.amazon) return;
    const auto parts = rt::splitText(text(root, "amazonPromotion"), ",");
    if (parts.size() < 3) {
        s.promotionActive = false;
        return;
    }
    const double start = static_cast<double>(wholeNumberOf(std::string(parts[0])));
    const double end = static_cast<double>(wholeNumberOf(std::string(parts[1])));
    // Both ends are excluded: with 100 and 200 the promotion runs at 101 and 199, but not at 100
    // or 200.
    s.promotionActive = start < c.serverTime && c.serverTime < end;
    s.promotionUrl = std::string(parts[2]);
}

void readLists(const rt::XmlNode& root, BootstrapSwitches& s) {
    s.minSpaceAvailable = list(root, "minSpaceAvailable");
    s.messagingCenter = list(root, "messagingCenter");
    s.assignationPlayers = list(root, "assignationPlayers");
}

void readPermsCount(const rt::XmlNode& root, const BootstrapReadContext& c) {
    const std::int64_t init = wholeNumber(root, "permsCountInit");
    const bool reset = flag(root, "resetPermsCount");
    if (!c.fbData) return;
    // The stored count is kept between runs; it is set to the initial value only when there is
    // none yet or when the document asks for a reset.
    if (!c.fbData->has("askedForPermsCount") || reset) {
        c.fbData->set("askedForPermsCount", init);
        c.fbData->flush();
    }
}

TutorialData tutorialOf(const rt::XmlNode& b) {
    // The values are matched by position, so their order must follow the fields of TutorialData.
    return {wholeNumber(b, "ab_test"), wholeNumber(b, "displayPatternsAnimation"), flag(b, "mobileAbTestEnabled"),
            flag(b, "hidePatternsHostess")};
}

// A limit missing from the block becomes 0 here; what 0 means is up to the code that reads the
// limit.
MaxValues maxValuesOf(const rt::XmlNode& b) {
    MaxValues m;
    m.maxValuesCheckEnable = wholeNumber(b, "maxValuesCheckEnable");
    m.maxAmountAllShareReceive = wholeNumber(b, "maxAmountAllShareReceive");
    m.maxAmountAllShareSend = wholeNumber(b, "maxAmountAllShareSend");
    m.maxAmountFriends = wholeNumber(b, "maxAmountFriends");
    m.maxAmountInvites = wholeNumber(b, "maxAmountInvites");
    m.maxMessages = wholeNumber(b, "maxMessages");
    m.maxVipsBuys = wholeNumber(b, "maxVipsBuys");
    m.maxTransWatchDiscrepancies = wholeNumber(b, "maxTransWatchDiscrepancies");
    m.maxSentRequests = wholeNumber(b, "maxSentRequests");
    m.deleteMegaCardEnable = wholeNumber(b, "deleteMegaCardEnable");
    m.maxAmountGifts = wholeNumber(b, "maxAmountGifts");
    m.maxAmountNudge = wholeNumber(b, "maxAmountNudge");
    return m;
}

// Missing or empty text keeps the current list, so the document can replace a list but not clear
// it.
TextList nonEmptyList(const rt::XmlNode& root, const char* name, const TextList& current) {
    return text(root, name).empty() ? current : list(root, name);
}

} // namespace

void readLastVersions(const rt::XmlNode& root, BootstrapSwitches& s) {
    s.lastIOSVersion = text(root, "lastIOSVersion");
    s.lastGoogleVersion = text(root, "lastGoogleVersion");
    s.lastAmazonVersion = text(root, "lastAmazonVersion");
}

// The CDN row comes last because it is the one row here that throws a BootstrapError; without its
// block the other values are still set.
void readStage1(const rt::XmlNode& root, BootstrapSwitches& s, const BootstrapReadContext& c) {
    readAmazonPromotion(root, s, c);
    s.versionMin = text(root, "version_min");
    // Covers both a missing and an empty element. For filesVersion below, only a missing element
    // gives "0", and an empty one stays empty.
    if (s.versionMin.empty()) s.versionMin = "0.0.0";
    s.versionMessage = text(root, "version_message");
    readLists(root, s);
    s.filesVersion = root.child("current_version") ? text(root, "current_version") : "0";
    readCdnPaths(root, s);
}

// Runs on the document with its conditional blocks resolved, so values already read in stage 1 are
// read again. A missing or repeated block stops the stage at its row: without "spin", the rows
// above it are applied and the store and everything after it are not.
void readStage2(const rt::XmlNode& root, BootstrapSwitches& s, const BootstrapReadContext& c) {
    // Only the text "false" switches it off, and then the four numbers keep their earlier values.
    // Any other text, or none, reads the numbers but does not set the enabled switch back to true.
    if (text(root, "chartboost") == "false") {
        s.chartboostEnabled = false;
    } else {
        s.chartboostDays = wholeNumber(root, "chartboostHoneymoonDays");
        s.chartboostSDCloseCoins = wholeNumber(root, "chartboostSDCloseCoins");
        s.chartboostSDCloseTickets = wholeNumber(root, "chartboostSDCloseTickets");
        s.chartboostProbability = wholeNumber(root, "chartboostProbability");
    }
    // Other values leave the number as it was. The digit's character code minus that of '0' gives
    // its value, so "5" becomes 5.
    if (const auto lottery = text(root, "lottery"); lottery == "3" || lottery == "5") s.lotteryNumber = lottery[0] - '0';
    s.askForPermsOnlyOnce = flag(root, "askForPermsOnlyOnce");
    s.askedForPermsInterval = wholeNumber(root, "askedForPermsInterval");
    readPermsCount(root, c);
    s.inviteTime = wholeNumber(root, "invitetime");
    // This row and the next can only switch on; "false" or a missing element leaves the present
    // value.
    if (flag(root, "suscriptions")) s.suscriptionActivated = true;
    if (flag(root, "roomcheck")) s.roomsCheck = true;
    // Zero, negative and unreadable numbers keep the earlier value, as for the starter pack below.
    if (const auto v = wholeNumber(root, "usersegments"); v > 0) s.userSegments = v;
    readLists(root, s);
    readLastVersions(root, s);
    if (const auto v = wholeNumber(root, "starterpack"); v > 0) s.starterPack = v;
    s.friendsLocalCache = flag(root, "friendsLocalCache");
    // The block itself is kept next to the values read from it, as with the mystery room, store,
    // og, maximum values and update popup blocks.
    s.tutorialBlock = block(root, "tutorial");
    s.tutorial = tutorialOf(s.tutorialBlock);
    s.levelSegregation = block(root, "levelSegregation");
    s.notifications = block(root, "notifications");
    s.achievementOnCardProbability = real(root, "achievementOnCardProbability");
    s.deletePromoAfterPurchase = real(root, "deletePromoAfterPurchase");
    s.deletePromoAfterEnterForeground = real(root, "deletePromoAfterEnterForeground");
    s.oldRefundMechanism = real(root, "oldRefundMechanism");
    s.promotionItems = list(root, "promotionItems");
    s.deleteStarterPackAfterEnterForeground = real(root, "deleteStarterPackAfterEnterForeground");
    s.showStarterPopupAlways = real(root, "showStarterPopupAlways");
    s.spinTimesPerDay = wholeNumber(root, "spinTimesPerDay");
    s.lowMemoryDevices = nonEmptyList(root, "lowMemoryDevices", s.lowMemoryDevices);
    s.disableRefund = flag(root, "disableRefund");
    s.allRoomsHaveCollectibles = flag(root, "allRoomsHaveCollectibles");
    s.dailySpinSafety = flag(root, "dailySpinSafety");
    s.disableTutorialForCheck = flag(root, "disableTutorialForCheck");
    s.disableMessagesOldVersionCheck = flag(root, "disableMessagesOldVersionCheck");
    // When the flag is off, the two defaults are not read and keep what they had.
    if (s.allRoomsHaveCollectibles) {
        s.collectibleRarityRareDefault = wholeNumber(root, "collectibleRareDefault");
        s.collectibleRarityUncommonDefault = wholeNumber(root, "collectibleUncommonDefault");
    }
    s.backupData = block(root, "backupData");
    s.collectiblesAvailable = real(root, "collectiblesAvailable");
    s.secondBlackOutRoomId = wholeNumber(root, "secondBlackOutRoomId");
    s.mysteryRoomBlock = block(root, "mysteryRoomData");
    s.mysteryRoom = {text(s.mysteryRoomBlock, "mysteryRoomsId"), real(s.mysteryRoomBlock, "profileItemDescFontSize")};
    s.spin = block(root, "spin");
    s.storeBlock = block(root, "store");
    s.store = {wholeNumber(s.storeBlock, "ab_test")};
    s.lowMemoryDevicesPowerUpsArray = nonEmptyList(root, "lowMemoryDevicesPowerUps", s.lowMemoryDevicesPowerUpsArray);
    s.newSharingCheck = wholeNumber(root, "newSharingCheck");
    s.ogBlock = block(root, "og");
    s.og = {text(s.ogBlock, "genericUrl"), text(s.ogBlock, "url"), text(s.ogBlock, "roomsAvailable")};
    s.maxValuesBlock = block(root, "maxValues");
    s.maxValues = maxValuesOf(s.maxValuesBlock);
    s.powerupsNotAvailable = json(root, "powerupsNotAvailable");
    // Valid JSON is not enough: a list or a plain number parses without error but stops the stage
    // here.
    if (!s.powerupsNotAvailable.is_object())
        throw BootstrapError("bootstrap element 'powerupsNotAvailable' is not a JSON object");
    readCdnPaths(root, s);
    s.halvexBingoStarts = wholeNumber(root, "halvexBingoStarts");
    s.halvexBingoInterval = wholeNumber(root, "halvexBingoInterval");
    s.halvexLoadingTimeOut = wholeNumber(root, "halvexLoadingTimeOut");
    s.halvexAvoidExpenders = flag(root, "halvexAvoidExpenders");
    s.halvexAvoidExpendersDays = wholeNumber(root, "halvexAvoidExpendersDays");
    // A missing, zero or negative number of days becomes 3650, while 30 stays 30.
    if (s.halvexAvoidExpendersDays <= 0) s.halvexAvoidExpendersDays = 3650;
    s.supportUrl = text(root, "supportUrl");
    s.privacyUrl = text(root, "privacyUrl");
    s.updatePopupBlock = block(root, "updatePopupData");
    s.updatePopup = {text(s.updatePopupBlock, "title"), text(s.updatePopupBlock, "text"),
                     text(s.updatePopupBlock, "marketUrl")};
    s.prodCrmUrl = text(root, "prodCrmUrl");
    s.stagingCrmUrl = text(root, "stagingCrmUrl");
}

} // namespace svc
