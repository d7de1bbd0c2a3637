#pragma once
// Whether a room is open now, from its dates element: a room without one is
// open; a start or end of 0 closes it; changeSign "true" negates both
// before the test; the window includes both ends. moredate is false only
// while the start lies in the future.
#include <cstdint>

#include "runtime/data/XmlNode.h"

namespace content {

struct Availability {
    bool enabled = true;
    bool moredate = true;
};

enum class DateNumbers {
    Leading, // the rooms document: the number at the start of the text
    Whole,   // the minimal list: a text that is not wholly a number reads 0
};

Availability roomAvailability(const rt::XmlNode& room, std::int64_t now, DateNumbers numbers = DateNumbers::Leading);
// Writes enabled and moredate ("true"/"false") onto the element.
Availability applyAvailability(rt::XmlNode room, std::int64_t now, DateNumbers numbers = DateNumbers::Leading);

} // namespace content
