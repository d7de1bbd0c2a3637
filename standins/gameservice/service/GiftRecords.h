#pragma once
// The gift-notification records the session room hands to devices: records
// separated by "|", fields by ",", each field a name and a value around ":".
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace gs {

// The records of `text` that a device can use, in their order: each needs a
// non-empty "key" and a "minClientVersion" of dotted numbers. Every other
// record is passed to `skipped` and left out.
std::string usableGiftRecords(const std::string& text, const std::function<void(const std::string&)>& skipped);

// What the gift of the record under `key` is worth: its reward type (0
// tickets, 1 coins, 2 power-ups) and a positive amount; none when no gift
// record of `text` has that key or its reward is not one of these.
struct GiftReward {
    int type = 0;
    std::int32_t amount = 0;
};
std::optional<GiftReward> giftReward(const std::string& text, const std::string& key);
// A custom code's reward ("t5": 5 tickets, "c250": 250 coins); none when the
// code names no positive amount.
std::optional<GiftReward> customGiftReward(const std::string& code);

} // namespace gs
