#pragma once
// Reading the service's order information (its text fields).
#include <cstdio>
#include <string>

#include "standins/gameservice/client/GameClient.h"

namespace store {

// A field of the order, "" when absent.
inline std::string orderField(const gs::TextMap& info, const char* name) {
    const auto it = info.find(name);
    return it == info.end() ? std::string() : it->second;
}

// The order's price in cents as the page shows it: "1.99" ("0.00" when unreadable).
inline std::string orderDollars(const std::string& cents) {
    long long c = 0;
    try {
        c = std::stoll(cents);
    } catch (const std::exception&) {
        return "0.00";
    }
    char text[32];
    std::snprintf(text, sizeof text, "%lld.%02lld", c / 100, c % 100);
    return text;
}

} // namespace store
