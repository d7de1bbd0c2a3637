#pragma once
// What the runtime and the device tell about the host: host kind, operating
// system and runtime texts, manufacturer, screen, and the application
// descriptor. A profile table lets every kind of host run on this machine.
#include <optional>
#include <string>
#include <vector>

namespace standin {

struct HostProfile {
    std::string name;           // command-line name, e.g. "desktop"
    std::string hostKind;       // "Desktop" for an installed application, "PlugIn" in a page
    std::string os;             // operating system name and version text
    std::string runtimeVersion; // holds "IOS" on iOS hosts
    std::string manufacturer;   // holds "Android" on Android hosts
    int screenX = 0;            // resolution in pixels as the host reports it
    int screenY = 0;
    double screenDpi = 96.0;
    bool tablet = false;        // the device extension's tablet answer
    bool extension = true;      // whether the device extension is present
    std::string storeProvider;  // Android meta-data "SKProvider", "" for none
    std::string versionNumber = "1.0.0";
    std::string applicationId = "com.bingo.client";
    int designWidth = 960;      // the design size the start-up picks for it
    int designHeight = 640;
};

// The application descriptor (XML) of an installed application.
std::string applicationDescriptor(const HostProfile& profile);

const std::vector<HostProfile>& hostProfiles();
std::optional<HostProfile> findHostProfile(const std::string& name);
const HostProfile& defaultHostProfile(); // "desktop"

// Reads "--host-profile NAME" or "--host-profile=NAME"; the desktop profile
// when the option is absent. An unknown name or a missing value gives none
// and the reason in *error (which lists the known names).
std::optional<HostProfile> parseHostProfile(int argc, const char* const* argv, std::string* error = nullptr);

} // namespace standin
