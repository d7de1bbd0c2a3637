#pragma once
// Page-address switches that only developer builds contain: "changeID=<id>"
// (view another player's record, read-only) and "testAll" (the room-asset
// test screen). Release builds are compiled without them, so no page can
// turn them on.
#include <optional>
#include <string>

namespace svc {

// The player id after "changeID=" in the page address; none in release
// builds, without the parameter, or with an empty value.
std::optional<std::string> forcedRecordId(const std::string& pageAddress);
// The page address asks for the developer test screen.
bool testModeRequested(const std::string& pageAddress);

} // namespace svc
