/*
 * Turns an item element's attributes into a record and reads the small text formats inside them:
 * numbers, flags, condition parts and day lists. Numeric fields, condition values and listed days
 * all go through number(), so one spelling rule holds for them. parseXML builds the image path
 * from the room and file it has just read, and verifyPath later rebuilds only that path for the
 * room being played. The day flags are worked out once, at parse time, and do not follow the clock
 * afterwards.
 */
#include "economy/collections/WrpCollectionItem.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <sstream>

#include "framework/util/StringUtil.h"
#include "framework/time/TimeStamp.h"

namespace eco {

namespace {

// A number field: fraction cut, below 0 or not a number gives 0, above the
// 32-bit range gives its top.
std::uint32_t unsignedField(const rt::XmlNode& xml, const char* name) {
    const auto n = WrpCollectionItem::number(xml.attribute(name));
    if (!n || !std::isfinite(*n) || *n <= 0) return 0;
    // The range test has to come before the cast, because converting a double that does not fit
    // the integer type is undefined in C++.
    if (*n >= static_cast<double>(std::numeric_limits<std::uint32_t>::max()))
        return std::numeric_limits<std::uint32_t>::max();
    return static_cast<std::uint32_t>(*n);
}

bool flagField(const rt::XmlNode& xml, const char* name) { return xml.attribute(name) == "1"; }

} // namespace

std::optional<double> WrpCollectionItem::number(const std::string& text) {
    std::size_t b = 0, e = text.size();
    while (b < e && std::isspace(static_cast<unsigned char>(text[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(text[e - 1]))) --e;
    if (b == e) return 0.0;
    const std::string t = text.substr(b, e - b);
    // Only plain decimal numbers: no hexadecimal, no "inf" or "nan" words.
    for (char c : t)
        if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '+' || c == 'e' ||
              c == 'E'))
            return std::nullopt;
    char* end = nullptr;
    // Text such as "1e999" passes the character filter and overflows to infinity here, which is
    // why unsignedField and conditionPart test isfinite.
    const double v = std::strtod(t.c_str(), &end);
    // strtod stops at the first character it cannot use, so "1-2" ends early and is refused, while
    // "1e3" is read whole and gives 1000.
    if (end != t.c_str() + t.size()) return std::nullopt;
    return v;
}

int WrpCollectionItem::weekdayOf(double unixSeconds) {
    // floor puts second -1 on day -1, which gives 3, a Wednesday; a bare cast would round it to
    // day 0. The added 7 below keeps the remainder from going negative for days before -4.
    const auto days = static_cast<std::int64_t>(std::floor(unixSeconds / 86400.0));
    // 1970-01-01 was a Thursday (4).
    return static_cast<int>(((days + 4) % 7 + 7) % 7);
}

WrpCollectionItem::WrpCollectionItem(const rt::XmlNode& xml, std::optional<int> weekday) { parseXML(xml, weekday); }

// Text without a comma is all kind, with value 0, and a value that is no number leaves 0 too.
// Anything after a second comma is ignored: "BingosB,5,x" gives 5.
ConditionPart WrpCollectionItem::conditionPart(const std::string& text) {
    ConditionPart part;
    const auto comma = text.find(',');
    part.kind = text.substr(0, comma);
    if (comma == std::string::npos) return part;
    const auto second = text.find(',', comma + 1);
    const std::string value = text.substr(comma + 1, second == std::string::npos ? std::string::npos : second - comma - 1);
    const auto n = number(value);
    if (n && std::isfinite(*n)) {
        // The fraction is cut toward zero, so "-2.9" gives -2, and the result is then clamped to
        // the 32-bit range before the cast.
        const double cut = std::trunc(*n);
        if (cut >= std::numeric_limits<std::int32_t>::max())
            part.value = std::numeric_limits<std::int32_t>::max();
        else if (cut <= std::numeric_limits<std::int32_t>::min())
            part.value = std::numeric_limits<std::int32_t>::min();
        else
            part.value = static_cast<std::int32_t>(cut);
    }
    return part;
}

bool WrpCollectionItem::isJoinedKind(const std::string& kind) { return kind.find("JoinedC") != std::string::npos; }

std::string WrpCollectionItem::folderOf(std::uint32_t room) {
    return room > 0 ? "room_" + std::to_string(room) : std::string("specials");
}

// Assigns or clears each field, so parsing into a used record leaves nothing of the old item
// behind.
void WrpCollectionItem::parseXML(const rt::XmlNode& xml, std::optional<int> weekday) {
    key = xml.attribute("key");
    name = xml.attribute("name");
    file = xml.attribute("file");
    room = unsignedField(xml, "roomId");
    price = unsignedField(xml, "price");
    rareItemPrice = unsignedField(xml, "rareItemPrice");
    reward = xml.attribute("reward");
    isPremium = flagField(xml, "premium");
    isNew = flagField(xml, "isnew");
    conditionArray.clear();
    if (xml.hasAttribute("condition")) conditionArray = fw::StringUtil::split(xml.attribute("condition"), '&');
    parents = xml.attribute("parents");
    completed = unsignedField(xml, "completed");
    customData = xml.attribute("customData");
    isDisabled = flagField(xml, "disabled");
    rarity = xml.attribute("rarity");
    freeGift = unsignedField(xml, "freeGift");
    isWheelReward = flagField(xml, "wheelReward");
    subCollection = unsignedField(xml, "subCollection");

    isShowToday = true;
    isSaturday = false;
    // Without the attribute an item shows on all days. With "1,6" both flags are set on a Monday,
    // and on a Tuesday only isSaturday is, since that flag tells what is listed and not what today
    // is.
    if (xml.hasAttribute("showInDays")) {
        const int today = weekday ? *weekday : weekdayOf(fw::TimeStamp::todayTime());
        isShowToday = false;
        for (const std::string& entry : fw::StringUtil::split(xml.attribute("showInDays"), ',')) {
            const auto day = number(entry);
            if (!day) continue;
            if (*day == today) isShowToday = true;
            if (*day == 6) isSaturday = true;
        }
    }
    path = IMAGE_ROOT + folderOf(room) + "/" + file;
    conditionItemName.clear();
}

// Leaves room itself unchanged: an item of room 5 played under collections id 7 gets folder
// room_7. An id of 0 or below sends it to "specials".
void WrpCollectionItem::verifyPath(std::int32_t playedCollectionsId) {
    const std::uint32_t folderRoom = room > 0 && playedCollectionsId > 0 ? static_cast<std::uint32_t>(playedCollectionsId) : 0;
    path = IMAGE_ROOT + folderOf(room > 0 ? folderRoom : 0) + "/" + file;
}

std::string WrpCollectionItem::toString() const {
    std::ostringstream out;
    out << "key: " << key << "\nname: " << name << "\nfile: " << file << "\nroom: " << room << "\nprice: " << price
        << "\nreward: " << reward << "\npath: " << path << "\npremium: " << (isPremium ? "true" : "false")
        << "\nconditions: ";
    for (std::size_t i = 0; i < conditionArray.size(); ++i) out << (i ? "&" : "") << conditionArray[i];
    out << "\nshowToday: " << (isShowToday ? "true" : "false") << "\nsaturday: " << (isSaturday ? "true" : "false");
    return out.str();
}

} // namespace eco
