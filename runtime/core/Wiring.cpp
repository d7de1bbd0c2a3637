#include "runtime/core/Wiring.h"

#include "runtime/core/EmptyHook.h"

#include <algorithm>
#include <map>
#include <set>

#include "runtime/core/DebugOut.h"

namespace rt {

namespace {

struct Registry {
    // Starts at 1 because a Holder reads 0 as "nothing registered".
    int nextId = 1;
    std::map<int, Wiring::Check> holders;
    std::set<std::string> standIns;
};

Registry& registry() {
    static Registry r;
    return r;
}

} // namespace

Wiring::Holder& Wiring::Holder::operator=(Holder&& other) noexcept {
    if (this != &other) {
        // Drop the check held so far, or it would stay registered with no Holder left to erase it.
        if (m_id) registry().holders.erase(m_id);
        m_id = std::exchange(other.m_id, 0);
    }
    return *this;
}

Wiring::Holder::~Holder() {
    if (m_id) registry().holders.erase(m_id);
}

Wiring::Holder Wiring::addHolder(Check check) {
    auto& r = registry();
    const int id = r.nextId++;
    r.holders.emplace(id, std::move(check));
    return Holder(id);
}

void Wiring::standIn(const std::string& name) { registry().standIns.insert(name); }

void emptyHook(const std::string& name) {
    const std::string line = "hook left empty: " + name;
    debugOut("[wiring] " + line);
    registry().standIns.insert(line);
}

std::vector<std::string> wiringReached() {
    const auto& r = registry();
    return {r.standIns.begin(), r.standIns.end()};
}

std::vector<std::string> Wiring::emptySlots() {
    // A check must not add or drop holders, since it runs while the map is being walked.
    auto& r = registry();
    std::set<std::string> all(r.standIns.begin(), r.standIns.end());
    for (const auto& [id, check] : r.holders)
        for (auto& name : check()) all.insert(std::move(name));
    return {all.begin(), all.end()};
}

void Wiring::forget() { registry().standIns.clear(); }

std::vector<std::string> unsetSlots(const std::string& holder,
                                    std::initializer_list<std::pair<const char*, bool>> slots) {
    std::vector<std::string> names;
    for (const auto& [name, set] : slots)
        if (!set) names.push_back(holder + ": " + name);
    return names;
}

} // namespace rt
