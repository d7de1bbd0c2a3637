#pragma once
// A save whose writes the test confirms or fails, a service clock the test
// sets, and a graph whose answers the test gives.
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "service/Save.h"
#include "social/SocialClock.h"

namespace social::testing {

// Monday 2027-01-04 00:00:00 UTC.
inline constexpr double kMonday = 1799020800;
inline constexpr double kDay = 86400;

class ScriptedSave : public svc::Save {
public:
    ScriptedSave() : svc::Save(svc::SaveContext{nullptr, true, {}}, svc::SaveParams{}) {}
    using svc::Save::save;
    void save(SaveCallback success, ErrorCallback error) override {
        ++saves;
        pending.push_back({std::move(success), std::move(error)});
    }
    // Every write asked for so far succeeds (or fails).
    void confirm(bool ok = true) {
        auto now = std::move(pending);
        pending.clear();
        for (auto& p : now) {
            if (ok && p.first) p.first();
            if (!ok && p.second) p.second(std::nullopt);
        }
    }
    int saves = 0;
    std::vector<std::pair<SaveCallback, ErrorCallback>> pending;
};

struct Clock {
    double now = kMonday + 3600;
    double lastTimeStamp = kMonday + 3600;
    SocialClock clock() {
        return {[this] { return now; }, [this] { return now - std::fmod(now, kDay); },
                [] { return kMonday; }, [this] { return lastTimeStamp; }};
    }
};

// A graph the test answers: each request is kept with its answer callback.
struct ScriptedGraph {
    struct Call {
        std::string path;
        nlohmann::json params;
        std::function<void(nlohmann::json)> answer;
    };
    std::function<void(const std::string&, const nlohmann::json&, std::function<void(nlohmann::json)>)> fn() {
        return [this](const std::string& path, const nlohmann::json& params, std::function<void(nlohmann::json)> done) {
            calls.push_back({path, params, std::move(done)});
        };
    }
    std::vector<Call> of(const std::string& path) const {
        std::vector<Call> out;
        for (const auto& c : calls)
            if (c.path == path) out.push_back(c);
        return out;
    }
    std::vector<Call> calls;
};

inline nlohmann::json request(const std::string& id, const std::string& from, const std::string& data) {
    nlohmann::json r = {{"id", id}, {"data", data}};
    if (!from.empty()) r["from"] = {{"id", from}};
    return r;
}

} // namespace social::testing
