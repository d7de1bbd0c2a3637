/*
 * Repairs the player's json record in place and answers the start's questions about bans and
 * versions. The repair runs through validateData(), which fixes the power-ups, then trims each
 * capped list through one shared helper and asks for a save along the way. The ban, version and
 * label checks are static: they use only their arguments and can be asked without a record.
 */
#include "app/startup/StartupValidation.h"

#include <vector>

#include "framework/util/VersionParts.h"

namespace bingo {

namespace {

// Finds or makes a child of the given type. A missing child or one of another type is replaced by
// the fallback: "friends" stored as a string becomes an empty object and the string is lost. The
// reference points into the record, so edits through it change the record itself.
nlohmann::json& member(nlohmann::json& object, const std::string& name, nlohmann::json fallback) {
    auto found = object.find(name);
    if (found == object.end() || found->type() != fallback.type()) object[name] = std::move(fallback);
    return object[name];
}

} // namespace

StartupValidation::StartupValidation(nlohmann::json& record, std::function<void()> save)
    : m_record(record), m_save(std::move(save)) {
    // Access by key throws on an array or a plain value, so anything but an object is replaced
    // first. No save is asked for this.
    if (!m_record.is_object()) m_record = nlohmann::json::object();
}

void StartupValidation::validateData(const std::optional<svc::MaxValues>& maxValues,
                                     const std::function<void()>& dropOldGifts,
                                     const std::function<void()>& dropOldNudges) {
    // Runs before the switch is tested, so the power-ups are repaired even when the caps are
    // absent or turned off.
    validatePowerUps();
    if (!maxValues || maxValues->maxValuesCheckEnable == 0) return;
    const auto& m = *maxValues;
    validateProperty("sharing", "allShareReceive", m.maxAmountAllShareReceive);
    validateProperty("sharing", "allShareSend", m.maxAmountAllShareSend);
    validateProperty("friends", "playerioFriends", m.maxAmountFriends);
    validateProperty("friends", "currentFriends", m.maxAmountFriends);
    validateProperty("invites", "invites", m.maxAmountInvites);
    // In list mode the list sits directly under the record and the attribute name is ignored.
    validateProperty("transWatchDiscrepancies", "", m.maxTransWatchDiscrepancies, true);
    validateProperty("messages", "messages", m.maxMessages);
    validateProperty("vips", "buys", m.maxVipsBuys);
    validateProperty("sentRequests", "", m.maxSentRequests, true);
    if (m.deleteMegaCardEnable != 0) {
        // The card ends as an empty object whatever was there before.
        member(m_record, "megaCard", nlohmann::json::object()) = nlohmann::json::object();
        if (m_save) m_save();
    }
    // The amounts only switch these clean-ups on; their size is not passed along.
    if (m.maxAmountGifts != 0 && dropOldGifts) dropOldGifts();
    if (m.maxAmountNudge != 0 && dropOldNudges) dropOldNudges();
}

void StartupValidation::validatePowerUps() {
    auto found = m_record.find("powerUps");
    // The key is the text "null", not a json null. A record without it is left alone and asks for
    // no save.
    if (found == m_record.end() || !found->is_object() || !found->contains("null")) return;
    found->erase("null");
    if (m_save) m_save();
}

void StartupValidation::trimFront(nlohmann::json& list, std::int64_t maxValue) {
    const auto keep = static_cast<std::size_t>(maxValue < 0 ? 0 : maxValue);
    // With 12 entries and a cap of 10 the first 2 are erased. A negative cap counts as 0 and
    // empties the list.
    if (list.size() > keep)
        list.erase(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(list.size() - keep));
}

void StartupValidation::validateProperty(const std::string& objectName, const std::string& attributeName,
                                         std::int64_t maxValue, bool isArray) {
    // -1 means no cap and leaves the record untouched, while 0 is a real cap that empties the
    // list. Past this point a missing list is created, and the save is asked even if nothing had
    // to be cut.
    if (maxValue == -1 || objectName.empty()) return;
    if (isArray) {
        trimFront(member(m_record, objectName, nlohmann::json::array()), maxValue);
        if (m_save) m_save();
        return;
    }
    auto& object = member(m_record, objectName, nlohmann::json::object());
    if (attributeName.empty()) return;
    trimFront(member(object, attributeName, nlohmann::json::array()), maxValue);
    if (m_save) m_save();
}

bool StartupValidation::isBanned(const nlohmann::json& record) {
    if (!record.is_object()) return false;
    auto found = record.find("cheating");
    // Only a boolean true bans; the number 1 or the text "true" does not.
    return found != record.end() && found->is_boolean() && found->get<bool>();
}

bool StartupValidation::isOutdated(const std::string& appVersion, const std::string& minimumVersion) {
    const auto app = fw::versionParts(appVersion);
    const auto min = fw::versionParts(minimumVersion);
    // Only the parts both versions have are compared: "2.9" against "2.10" is outdated as 9 < 10,
    // but "2.1" against "2.1.5" is not, since the 5 is never reached.
    const std::size_t n = std::min(app.size(), min.size());
    for (std::size_t i = 0; i < n; ++i) {
        const auto a = fw::versionPartNumber(app[i]);
        const auto b = fw::versionPartNumber(min[i]);
        if (!a || !b) continue;
        if (*a < *b) return true;
        if (*a > *b) return false;
    }
    return false;
}

bool StartupValidation::pageVersionMismatch(const PageCheck& c) {
    if (!c.web || c.standaloneSite || c.qaBuild || c.devBuild || c.clientVersion == "dev") return false;
    // A plain inequality: a page newer than the client mismatches just as an older one does.
    return c.pageVersion.value_or("") != c.clientVersion;
}

std::string StartupValidation::buildLabel(bool web, const std::string& contentVersion, const std::string& appVersion,
                                          bool devBuild, bool qaBuild) {
    if (!devBuild && !qaBuild) return "";
    // With both flags set, a web build with content version "7.3" reads "7.3 DEV QA".
    std::string label = web ? contentVersion : appVersion;
    if (devBuild) label += " DEV";
    if (qaBuild) label += " QA";
    return label;
}

} // namespace bingo
