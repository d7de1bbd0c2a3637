#pragma once
// The gift-notification records the session room hands to devices: records
// separated by "|", fields by ",", each field a name and a value around ":".
#include <functional>
#include <string>

namespace gs {

// The records of `text` that a device can use, in their order: each needs a
// non-empty "key" and a "minClientVersion" of dotted numbers. Every other
// record is passed to `skipped` and left out.
std::string usableGiftRecords(const std::string& text, const std::function<void(const std::string&)>& skipped);

} // namespace gs
