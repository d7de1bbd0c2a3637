#pragma once
// A cross-promotion's goal as its campaign states it ("userDataFields"),
// tested against the other game's user data: the campaign client checks it
// before it offers the reward, and the game service again before it pays
// it, with this one test.
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace crm {

// The completion test "path;to;key|test" against the user-data answer:
// ">N", "<N", "string=S" or "=N" (integers cut toward zero). None when
// the answer lacks a key before the last one (the check ends silently).
std::optional<bool> completionTestPasses(const std::string& userDataFields, const nlohmann::json& answer);

} // namespace crm
