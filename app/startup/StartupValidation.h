#pragma once
// The checks of the player's stored record and of the client before the
// lobby: the lists the server caps are trimmed from the front (the newest
// entries stay), the power-up key "null" goes, and the start stops for a
// page that expects another client version or for a banned player. The ban
// is read from the record's "cheating", which only the game service writes.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "service/BootstrapSwitches.h"

namespace bingo {

class StartupValidation {
public:
    // The record's attributes (the save's properties, edited in place) and
    // its save request, asked once per trimmed list (the save debounces).
    StartupValidation(nlohmann::json& record, std::function<void()> save);

    // The repair on the first save load. maxValues: none when the bootstrap
    // had no block. dropOldGifts, dropOldNudges: the social side's clean-ups
    // (none: nothing to drop yet).
    void validateData(const std::optional<svc::MaxValues>& maxValues, const std::function<void()>& dropOldGifts = {},
                      const std::function<void()>& dropOldNudges = {});
    void validatePowerUps();
    void validateProperty(const std::string& objectName, const std::string& attributeName = "",
                          std::int64_t maxValue = 0, bool isArray = false);

    // The record says the operators banned this player.
    static bool isBanned(const nlohmann::json& record);
    // The installed app is older than the minimum: compared part by part
    // over the shorter list; a part that is not a number decides nothing.
    static bool isOutdated(const std::string& appVersion, const std::string& minimumVersion);
    // Whether the hosting page expects another client: web builds off the
    // stand-alone site, not developer or QA builds, and not a "dev" client.
    struct PageCheck {
        bool web = false;
        bool standaloneSite = false;
        bool devBuild = false;
        bool qaBuild = false;
        std::string clientVersion;
        std::optional<std::string> pageVersion; // the page's parameter "v"
    };
    static bool pageVersionMismatch(const PageCheck& check);
    // The build label of developer and QA builds ("" on a release build).
    static std::string buildLabel(bool web, const std::string& contentVersion, const std::string& appVersion,
                                  bool devBuild, bool qaBuild);

private:
    static void trimFront(nlohmann::json& list, std::int64_t maxValue);
    nlohmann::json& m_record;
    std::function<void()> m_save;
};

} // namespace bingo
