/*
 * Works out a room's opening state from its dates and, in applyAvailability, writes it back as
 * attributes for later readers of the document.
 */
#include "content/RoomAvailability.h"

#include <algorithm>

#include "content/RoomData.h"

namespace content {

Availability roomAvailability(const rt::XmlNode& room, std::int64_t now, DateNumbers numbers) {
    Availability a;
    auto dates = room.child("dates");
    if (!dates) return a;
    auto read = [&](std::string_view name) -> std::int64_t {
        if (!dates.hasAttribute(name)) return 0;
        return numbers == DateNumbers::Whole ? wholeInt(dates.attribute(name)) : leadingInt(dates.attribute(name));
    };
    std::int64_t s = read("starts");
    std::int64_t e = read("ends");
    if (dates.attribute("changeSign") == "true") {
        s = -s;
        e = -e;
    }
    // The bounds may come in either order. With starts 100 and ends 200, 50 is closed with
    // moredate false, 200 is open, and 201 is closed with moredate true.
    if (s == 0 || e == 0 || now < std::min(s, e) || now > std::max(s, e)) a.enabled = false;
    if (now < s) a.moredate = false;
    return a;
}

Availability applyAvailability(rt::XmlNode room, std::int64_t now, DateNumbers numbers) {
    Availability a = roomAvailability(room, now, numbers);
    room.setAttribute("enabled", a.enabled ? "true" : "false");
    room.setAttribute("moredate", a.moredate ? "true" : "false");
    return a;
}

} // namespace content
