/*
 * Reads rewards out of the gift-notification text and out of short custom codes, and filters that
 * text down to the records devices can use. A missing or malformed amount gives no reward instead
 * of a default. Looking up a reward and filtering are independent: the lookup does not ask for a
 * client version.
 */
#include "standins/gameservice/service/GiftRecords.h"

#include "runtime/data/TextSplit.h"

namespace gs {

namespace {

// The value of a field: between the first ":" and the next ":" or the end.
std::string fieldValue(const std::string& field) {
    std::size_t colon = field.find(':');
    if (colon == std::string::npos) return "";
    // A second colon ends the value: for "key:a:b" the colons are at 3 and 5, so one character
    // from position 4 is taken, "a".
    std::size_t next = field.find(':', colon + 1);
    return field.substr(colon + 1, next == std::string::npos ? std::string::npos : next - colon - 1);
}

// Accepts digits between dots, such as "1.20.3"; an empty part or any other character, as in
// "1.2b", refuses the whole version.
bool dottedNumbers(const std::string& version) {
    if (version.empty()) return false;
    for (const std::string& part : rt::splitText(version, ".")) {
        if (part.empty()) return false;
        for (char c : part)
            if (c < '0' || c > '9') return false;
    }
    return true;
}

// When a field name is repeated, its last occurrence decides, so a later empty "key" undoes an
// earlier good one.
bool usable(const std::string& record) {
    bool keyed = false;
    bool versioned = false;
    for (const std::string& field : rt::splitText(record, ",")) {
        std::string name = field.substr(0, field.find(':'));
        if (name == "key") keyed = !fieldValue(field).empty();
        else if (name == "minClientVersion") versioned = dottedNumbers(fieldValue(field));
    }
    return keyed && versioned;
}

// A whole positive number of at most nine digits, or 0.
std::int32_t positive(const std::string& text) {
    // Nine digits reach at most 999999999, which fits 32 bits, so the sum below cannot overflow.
    // Zero doubles as the failure value, which callers treat as no reward.
    if (text.empty() || text.size() > 9) return 0;
    std::int32_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return 0;
        value = value * 10 + (c - '0');
    }
    return value;
}

} // namespace

std::optional<GiftReward> giftReward(const std::string& text, const std::string& key) {
    for (const std::string& record : rt::splitText(text, "|")) {
        std::string recordKey, type, amount, kind;
        for (const std::string& field : rt::splitText(record, ",")) {
            const std::string name = field.substr(0, field.find(':'));
            if (name == "key") recordKey = fieldValue(field);
            else if (name == "rewardType") type = fieldValue(field);
            else if (name == "rewardAmount") amount = fieldValue(field);
            else if (name == "notificationType") kind = fieldValue(field);
        }
        // The first record with the key settles the answer: if its reward is refused below, later
        // records with the same key are not tried.
        if (recordKey != key) continue;
        // Type is known to be a single digit from 0 to 2 after this test, which the conversion
        // from its first character relies on.
        if (kind != "0" || (type != "0" && type != "1" && type != "2") || positive(amount) == 0) return std::nullopt;
        return GiftReward{type[0] - '0', positive(amount)};
    }
    return std::nullopt;
}

std::optional<GiftReward> customGiftReward(const std::string& code) {
    // Taking the text after the first character would throw on an empty code. A code of one letter
    // leaves an empty amount and is refused as zero.
    if (code.empty()) return std::nullopt;
    const std::int32_t amount = positive(code.substr(1));
    if (amount == 0) return std::nullopt;
    return GiftReward{code[0] == 't' ? 0 : 1, amount};
}

std::string usableGiftRecords(const std::string& text, const std::function<void(const std::string&)>& skipped) {
    std::string out;
    if (text.empty()) return out;
    for (const std::string& record : rt::splitText(text, "|")) {
        if (!usable(record)) {
            // The callback may be empty; the record is then left out without notice.
            if (skipped) skipped(record);
            continue;
        }
        out += (out.empty() ? "" : "|") + record;
    }
    return out;
}

} // namespace gs
