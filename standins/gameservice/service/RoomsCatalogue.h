#pragma once
// The rooms of the game's rooms document that are open at a given time: a
// room without a "dates" element is always open, one with dates is open
// inside its window (negated when "changeSign" is "true").
#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace gs {

class RoomsCatalogue {
public:
    // A missing or unreadable document is logged and gives no rooms.
    static RoomsCatalogue fromFile(const std::string& path);
    static RoomsCatalogue fromText(const std::string& xml);

    std::set<std::string> switchedOn(std::int64_t nowSeconds) const;

private:
    struct Entry {
        std::string id;
        bool dated = false;
        std::int64_t starts = 0;
        std::int64_t ends = 0;
    };
    std::vector<Entry> m_rooms;
    friend RoomsCatalogue parseCatalogue(const std::string& xml, const std::string& origin);
};

} // namespace gs
