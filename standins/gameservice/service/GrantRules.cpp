/*
 * Turns the game document and the files beside it into one GrantRules, and answers level questions
 * from the result. loadGrantRules finds the document, lets grantRulesFrom build a fresh rule set
 * from it, then hands that set to the add functions, which each fill in their own part from
 * another document. Files are passed on as text, and a file that cannot be opened becomes an empty
 * text, so loading goes on with that part left at its defaults or empty.
 */
#include "standins/gameservice/service/GrantRules.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string_view>

#include <pugixml.hpp>

#include "runtime/core/DebugOut.h"
#include "runtime/data/XmlDocument.h"
#include "standins/gameservice/service/LevelChoices.h"
#include "standins/gameservice/service/StorePromotion.h"

namespace gs {

namespace {

// The most one gift, or one day's gifts of a kind, may carry: what a
// balance may hold.
constexpr double kMostGiftUnits = 4'000'000'000.0;

std::string fileText(const std::string& path) {
    // A file that cannot be opened gives an empty string, the same as an empty file; callers
    // cannot tell the two apart.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

// Counts the level starts at or below xp, which relies on levelStartXp being in ascending order.
// With starts 0, 90 and 180, 89 experience is level 1 and 90 is already level 2; a negative count
// is level 0.
std::size_t GrantRules::levelAt(std::int64_t xp) const {
    return static_cast<std::size_t>(std::upper_bound(levelStartXp.begin(), levelStartXp.end(), xp) -
                                    levelStartXp.begin());
}

std::vector<LevelReward> GrantRules::levelRewardsOf(const std::string& userId) const {
    if (!levelTable) return {};
    // A player whose number the service cannot know is paid at once what
    // every number pays; the rest is its levels' choice (see LevelChoices).
    const std::optional<double> number = levelConditionNumber(userId);
    std::vector<LevelReward> out = number ? levelTable->rewards(number) : levelCommonRewards(levelTable);
    // levelStartXp can be shorter than the table, because addLevelRules stops at the 32-bit limit.
    // Rewards past its end are dropped so that each one returned has a start; the minimum keeps
    // resize from adding empty levels.
    out.resize(std::min(out.size(), levelStartXp.size()));
    return out;
}

void addLevelRules(GrantRules& rules, const std::string& levelDocumentXml) {
    std::shared_ptr<const LevelTable> table = LevelTable::read(levelDocumentXml);
    // Returning before the lists are cleared leaves levels read earlier as they were.
    if (!table) return;
    const std::vector<LevelReward> rewards = table->rewards(std::nullopt);
    const std::vector<std::int64_t> powerUps = table->mostPowerUps();
    // The table is kept beside the flat lists because levelRewardsOf needs its branches for one
    // player, while the lists hold a single figure a level.
    rules.levelTable = table;
    rules.levelStartXp.clear();
    rules.levelPowerUps.clear();
    rules.levelTickets.clear();
    rules.levelCoins.clear();
    // The client's table: level n starts at 15n^2 + 15n, level 1 at 0, and
    // none beyond an unsigned 32-bit count.
    for (std::size_t i = 0; i < rewards.size(); ++i) {
        const std::int64_t n = static_cast<std::int64_t>(i) + 1;
        // The formula would put level 1 at 30, hence its own case. Level 2 starts at 15*4 + 30 =
        // 90 and level 3 at 15*9 + 45 = 180.
        const std::int64_t start = i == 0 ? 0 : 15 * n * n + 15 * n;
        // Starts only grow, so the first one too large ends the table; the last level that fits is
        // 16920. The four lists are pushed together below and keep equal lengths.
        if (start > 0xFFFFFFFFLL) break;
        rules.levelStartXp.push_back(start);
        // The power-up list may be shorter than the rewards; a level it does not reach counts as
        // 0.
        rules.levelPowerUps.push_back(i < powerUps.size() ? powerUps[i] : 0);
        rules.levelTickets.push_back(rewards[i].tickets);
        rules.levelCoins.push_back(rewards[i].coins);
    }
}

void addMiniGameRules(GrantRules& rules, const std::string& wheelRewardsXml, const std::string& payTableXml) {
    pugi::xml_document wheel;
    // Reset first, so that a second call with a missing or unreadable document does not keep the
    // earlier prizes.
    rules.wheelPowerUpsPerSpin = 0;
    rules.wheelPrizes.reset();
    if (!wheelRewardsXml.empty()) {
        const auto parsed = rt::XmlDocument::parse(wheelRewardsXml, "wheelRewards");
        std::string reason = parsed.ok() ? "" : "unreadable";
        // The reader replaces the reason when it refuses a document that parsed, so the message
        // below covers both failures. An empty text skips this block and is not reported.
        if (parsed.ok()) rules.wheelPrizes = bonus::WheelRewards::read(parsed.document->root(), &reason);
        if (!rules.wheelPrizes)
            rt::debugOut("game service: the prize wheel's rewards are refused (" + reason + "); it pays no turn");
    }
    // The power-up flag comes from a separate parse and does not depend on whether wheelPrizes was
    // accepted. It is a flag, not a sum: several power-up prizes still give 1.
    if (!wheelRewardsXml.empty() && wheel.load_string(wheelRewardsXml.c_str()))
        for (pugi::xml_node prize : wheel.document_element().child("iaSpinner").children("prize"))
            if (std::string_view(prize.attribute("type").as_string()) == "powerUps") rules.wheelPowerUpsPerSpin = 1;
    pugi::xml_document table;
    rules.slotPowerUpsPerBet = 0;
    if (!payTableXml.empty() && table.load_string(payTableXml.c_str()))
        for (pugi::xml_node icon : table.document_element().children("icon"))
            if (std::string_view(icon.attribute("symbol").as_string()) == "pups1") rules.slotPowerUpsPerBet = 1;
}

GrantRules grantRulesFrom(const std::string& gameDocumentXml) {
    GrantRules rules;
    pugi::xml_document doc;
    // An empty or unparsable document returns the untouched defaults, with no gift kinds, payout
    // rows or quest.
    if (gameDocumentXml.empty() || !doc.load_string(gameDocumentXml.c_str())) return rules;
    pugi::xml_node root = doc.document_element();
    // The daily spinner's prizes, read by the same code as the client's wheel.
    if (const auto parsed = rt::XmlDocument::parse(gameDocumentXml, "game"); parsed.ok()) {
        std::vector<std::string> notes;
        rules.dailySpinnerPrizes = bonus::readDailyPrizes(parsed.document->root().child("dailySpinner"), &notes);
        for (const std::string& note : notes) rt::debugOut("game service: " + note);
        // The list is shared by both readers, so it is emptied here to avoid reporting the
        // spinner's notes twice.
        notes.clear();
        rules.powerUpChances = bonus::readPowerUpChances(parsed.document->root().child("powerUps"), &notes);
        for (const std::string& note : notes) rt::debugOut("game service: " + note);
        rules.giftBoxPool = bonus::giftPool(parsed.document->root().child("giftBox"));
    }
    // Only an attribute that is present replaces the default room.
    if (pugi::xml_attribute room = root.child("wheel_settings").attribute("wheel_collectibles_room_number"))
        rules.wheelCollectiblesRoom = room.as_string();
    if (pugi::xml_node quest = root.child("quest")) {
        SurpriseQuest& q = rules.surpriseQuest;
        q.kind = quest.attribute("id").as_string();
        q.version = quest.attribute("questVersion").as_string();
        // A missing, zero or negative room leaves roomId as it was, rather than storing "0" as a
        // room.
        if (const long long room = quest.attribute("quest_room_id").as_llong(0); room > 0) q.roomId = std::to_string(room);
        // A quest without a target needs 1, and the lower bound keeps the target from ever being
        // 0. The clamps also bound oversized numbers from the document.
        q.target = std::clamp<std::int64_t>(quest.attribute("target").as_llong(1), 1, 1'000'000);
        q.reward = std::clamp<std::int64_t>(quest.attribute("reward").as_llong(0), 0, 1'000'000);
        q.playableCount = std::clamp<std::int64_t>(quest.attribute("quest_playable_count").as_llong(5), 0, 1'000);
    }
    rules.afterTutorialPowerUps = std::max(0LL, root.child("powerUps").attribute("afterTutorial").as_llong(0));
    rules.firstTimeCoins = std::max(0LL, root.child("money").attribute("firstTime").as_llong(0));
    // Rows without a key and premium rows are left out. When a key appears twice, the later price
    // replaces the earlier one, and a negative price becomes 0.
    for (pugi::xml_node smiley : root.child("smiliesShop").children("smilie"))
        if (const std::string key = smiley.attribute("key").as_string();
            !key.empty() && std::string(smiley.attribute("premium").as_string()) != "1")
            rules.coinSmileyPrices[key] = std::max(0LL, smiley.attribute("price").as_llong(0));
    for (pugi::xml_node pack : root.child("powerUpPackages").children("powerUpPackage")) {
        if (const std::string id = pack.attribute("id").as_string(); !id.empty()) rules.coinPowerUpPacks.insert(id);
        else rt::debugOut("game service: a power-up package has no id; the service accounts for no purchase of it");
    }
    for (pugi::xml_node payout : root.child("payoutPercent").children("payout"))
        rules.payoutRows.emplace_back(std::clamp<std::int64_t>(payout.attribute("players").as_llong(0), 0, 1'000'000),
                                      std::clamp<std::int64_t>(payout.attribute("percent").as_llong(0), 0, 10'000));
    // The running maximum serves as the clamp's lower bound, so the value never falls. From 100,
    // rows of 80, 150 and 120 leave 100, 150 and 150. The upper bound of 10,000 keeps the clamp's
    // range valid.
    for (pugi::xml_node payout : root.child("payoutPercent").children("payout"))
        rules.payoutPercentMost =
            std::clamp<std::int64_t>(payout.attribute("percent").as_llong(0), rules.payoutPercentMost, 10'000);
    // A cap is the day's most over one gift's amount, rounded (the client's
    // own rule); collection items are counted, capped by maxCollections.
    pugi::xml_node gifts = root.child("gifts");
    // Each row joins a kind's name in the rules to the two attributes holding its amount and its
    // day's most.
    const struct {
        const char* kind;
        const char* amount;
        const char* most;
    } kinds[] = {{"tickets", "tickets", "maxTickets"},
                 {"power_ups", "powerUps", "maxPowerUps"},
                 {"coins", "coins", "maxCoins"},
                 {"send_ten_coins", "sendCoins", "maxSendCoins"}};
    if (gifts) {
        for (const auto& k : kinds) {
            const double amount = gifts.attribute(k.amount).as_double(0);
            const double most = gifts.attribute(k.most).as_double(0);
            if (amount == 0) continue; // the kind is not given
            // Checked before converting: a number past the range of the
            // integer it becomes has no value, and the gift would pay anything.
            if (!(amount >= 1 && amount <= kMostGiftUnits) || !(most >= 0 && most <= kMostGiftUnits)) {
                rt::debugOut(std::string("game service: the game data's gifts@") + k.amount + " '" +
                             gifts.attribute(k.amount).as_string() + "' or gifts@" + k.most + " '" +
                             gifts.attribute(k.most).as_string() + "' is not a count from 1 to " +
                             std::to_string(static_cast<long long>(kMostGiftUnits)) +
                             "; the service pays no gift of that kind");
                continue;
            }
            // The amount is cut to a whole number, while the cap is divided from the uncut one: a
            // most of 50 over an amount of 20 is 2.5, rounded to 3 gifts a day. An absent most
            // gives a cap of 0, not the -1 that means no cap.
            rules.gifts[k.kind] = {static_cast<std::int64_t>(amount), static_cast<std::int64_t>(std::llround(most / amount))};
        }
        // Each collection gift carries one item. Without maxCollections the cap is -1, so the day
        // is unlimited; without a "gifts" element the kind does not exist at all.
        rules.gifts["collection"] = {1, gifts.attribute("maxCollections").as_llong(-1)};
    }
    return rules;
}

void addSharingRules(GrantRules& rules, const std::string& sharingDocumentXml) {
    pugi::xml_document doc;
    if (sharingDocumentXml.empty() || !doc.load_string(sharingDocumentXml.c_str())) return;
    rules.shareTotalReceive =
        std::max(0LL, doc.document_element().child("power_up").attribute("totalReceive").as_llong(0));
}

void addProRoomOffsets(GrantRules& rules, const std::filesystem::path& configFolder) {
    std::vector<std::int64_t>& offsets = rules.surpriseQuest.proRoomOffsets;
    offsets.clear();
    std::error_code ec;
    // The error code form keeps a missing folder or a failed step from throwing: the walk just
    // ends, and offsets found before it are kept.
    for (std::filesystem::recursive_directory_iterator it(configFolder, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->path().filename() != "bootstrap.html" || it->is_symlink()) continue;
        const rt::XmlParseResult parsed = rt::XmlDocument::parseFile(it->path());
        if (!parsed.ok()) {
            rt::debugOut("game service: " + it->path().string() + " is unreadable; its pro rooms count as no quest room");
            continue;
        }
        const std::string text = parsed.document->root().child("levelSegregation").child("proRoomIdPrefix").text();
        // Text that does not start with a number reads as 0 and is dropped by the range check, as
        // is an offset already listed by another bootstrap.
        const long long offset = std::atoll(text.c_str());
        if (offset > 0 && offset <= 1'000'000 && std::find(offsets.begin(), offsets.end(), offset) == offsets.end())
            offsets.push_back(offset);
    }
    // Directory order is unspecified, so sorting gives the same list on each load.
    std::sort(offsets.begin(), offsets.end());
}

namespace {

std::string gameDocumentOf(const ServiceSettings& settings) {
    std::string path = settings.gameDocumentPath;
    constexpr std::string_view kFileScheme = "file://";
    if (path.empty() && settings.contentBase.starts_with(kFileScheme))
        path = settings.contentBase.substr(kFileScheme.size()) + "/content/game.xml";
    return path;
}

} // namespace

std::string gameDataText(const ServiceSettings& settings, const std::string& relative) {
    const std::string path = gameDocumentOf(settings);
    if (path.empty()) return {};
    // Nothing is cached: each call opens the file again and sees its present content.
    return fileText((std::filesystem::path(path).parent_path() / relative).string());
}

std::string gameDocumentText(const ServiceSettings& settings) {
    const std::string path = gameDocumentOf(settings);
    return path.empty() ? std::string() : fileText(path);
}

GrantRules loadGrantRules(const ServiceSettings& settings) {
    const std::string path = gameDocumentOf(settings);
    if (path.empty()) return {};
    const std::string game = fileText(path);
    // This comes first because it returns a new rule set; the calls below add to it. The game text
    // is kept for addTicketRules, which reads it a second time.
    GrantRules rules = grantRulesFrom(game);
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    addLevelRules(rules, fileText((folder / "levelProgression.xml").string()));
    const std::string wheel = fileText((folder / "wheelGame" / "wheelRewards.xml").string());
    const std::string payTable = fileText((folder / "slotmachine" / "paytable.xml").string());
    addMiniGameRules(rules, wheel, payTable);
    addTicketRules(rules, game, wheel, payTable);
    addSlotBetRules(rules, payTable, fileText((folder / "slotmachine" / "paylines.xml").string()));
    addSharingRules(rules, fileText((folder / "sharing.xml").string()));
    // The config folder is a sibling of the document's folder: for "/srv/game/content/game.xml" it
    // is "/srv/game/config".
    addProRoomOffsets(rules, folder.parent_path() / "config");
    rules.storePromotionWindows = storePromotionWindows(folder.parent_path() / "config");
    return rules;
}

} // namespace gs
