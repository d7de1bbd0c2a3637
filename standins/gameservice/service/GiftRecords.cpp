#include "standins/gameservice/service/GiftRecords.h"

#include "runtime/data/TextSplit.h"

namespace gs {

namespace {

// The value of a field: between the first ":" and the next ":" or the end.
std::string fieldValue(const std::string& field) {
    std::size_t colon = field.find(':');
    if (colon == std::string::npos) return "";
    std::size_t next = field.find(':', colon + 1);
    return field.substr(colon + 1, next == std::string::npos ? std::string::npos : next - colon - 1);
}

bool dottedNumbers(const std::string& version) {
    if (version.empty()) return false;
    for (const std::string& part : rt::splitText(version, ".")) {
        if (part.empty()) return false;
        for (char c : part)
            if (c < '0' || c > '9') return false;
    }
    return true;
}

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

} // namespace

std::string usableGiftRecords(const std::string& text, const std::function<void(const std::string&)>& skipped) {
    std::string out;
    if (text.empty()) return out;
    for (const std::string& record : rt::splitText(text, "|")) {
        if (!usable(record)) {
            if (skipped) skipped(record);
            continue;
        }
        out += (out.empty() ? "" : "|") + record;
    }
    return out;
}

} // namespace gs
