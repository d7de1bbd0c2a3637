/*
 * Keeps a fixed table of host descriptions, picks one from the command line and renders a
 * description as descriptor XML. The parser only collects the requested name; the lookup by name
 * then decides whether it exists, and the first table row serves when no name was asked for. The
 * table is built on first use and never changes, so references to it stay good for the rest of the
 * program, while lookups hand out copies the caller may alter.
 */
#include "standins/hostfacts/HostProfile.h"

#include <string_view>

namespace standin {

namespace {

// Arguments are positional, with neighbours of the same type (x and y, tablet and extension, dw
// and dh), so a swapped pair still compiles. The version number and application id keep the
// defaults of the struct.
HostProfile make(std::string name, std::string kind, std::string os, std::string runtime, std::string maker,
                 int x, int y, double dpi, bool tablet, bool extension, std::string provider, int dw, int dh) {
    HostProfile p;
    p.name = std::move(name);
    p.hostKind = std::move(kind);
    p.os = std::move(os);
    p.runtimeVersion = std::move(runtime);
    p.manufacturer = std::move(maker);
    p.screenX = x;
    p.screenY = y;
    p.screenDpi = dpi;
    p.tablet = tablet;
    p.extension = extension;
    p.storeProvider = std::move(provider);
    p.designWidth = dw;
    p.designHeight = dh;
    return p;
}

// Works character by character, so an ampersand it has just written is not escaped again: a<b&c
// becomes a&lt;b&amp;c. Apostrophes pass unchanged, which suits element text and double-quoted
// attributes.
std::string escapeXml(std::string_view text) {
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

} // namespace

// Row order matters: the first row is the default profile.
const std::vector<HostProfile>& hostProfiles() {
    // The desktop computer runs the installed application without the device
    // extension; it is served like an Android device (960 x 640).
    static const std::vector<HostProfile> table{
        make("desktop", "Desktop", "Linux", "LNX 1,0,0", "Linux", 1920, 1080, 96, false, false, "", 960, 640),
        make("ios-phone", "Desktop", "iPhone OS 7.0.4 iPhone4,1", "IOS 1,0,0", "Apple iOS", 640, 960, 326, false,
             true, "", 960, 640),
        make("iphone5", "Desktop", "iPhone OS 7.0.4 iPhone5,2", "IOS 1,0,0", "Apple iOS", 640, 1136, 326, false,
             true, "", 1136, 640),
        make("ios-tablet", "Desktop", "iPhone OS 7.0.4 iPad2,1", "IOS 1,0,0", "Apple iOS", 768, 1024, 132, true,
             true, "", 960, 640),
        make("ios-retina-tablet", "Desktop", "iPhone OS 7.0.4 iPad3,4", "IOS 1,0,0", "Apple iOS", 1536, 2048, 264,
             true, true, "", 2048, 1536),
        make("android-phone", "Desktop", "Linux 3.4.0", "AND 1,0,0", "Android Linux", 720, 1280, 320, false, true,
             "Google", 960, 640),
        make("amazon", "Desktop", "Linux 3.0.72", "AND 1,0,0", "Android Linux", 800, 1280, 216, true, true,
             "Amazon", 960, 640),
        make("web", "PlugIn", "Linux", "LNX 1,0,0", "Linux", 1920, 1080, 96, false, false, "", 760, 580),
    };
    return table;
}

const HostProfile& defaultHostProfile() { return hostProfiles().front(); }

std::optional<HostProfile> findHostProfile(const std::string& name) {
    for (const auto& p : hostProfiles())
        if (p.name == name) return p;
    return std::nullopt;
}

// Unrelated arguments are skipped, and when the option is repeated the last one wins. The name is
// looked up only after the whole scan.
std::optional<HostProfile> parseHostProfile(int argc, const char* const* argv, std::string* error) {
    constexpr std::string_view option = "--host-profile";
    std::optional<std::string> name;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == option) {
            if (i + 1 >= argc) {
                if (error) *error = "--host-profile needs a profile name";
                return std::nullopt;
            }
            // Steps past the value, so it is not read as an option itself; "--host-profile
            // --headless" asks for a profile called "--headless" and fails as unknown.
            name = argv[++i];
        } else if (arg.substr(0, option.size() + 1) == std::string(option) + "=") {
            // The option has 14 characters, so the value starts at 15: "--host-profile=web" gives
            // "web". With nothing after the equals sign the name is empty but present, which ends
            // in the unknown-name error rather than the default.
            name = std::string(arg.substr(option.size() + 1));
        }
    }
    if (!name) return defaultHostProfile();
    if (auto p = findHostProfile(*name)) return p;
    if (error) {
        *error = "unknown host profile \"" + *name + "\"; known:";
        for (const auto& p : hostProfiles()) *error += " " + p.name;
    }
    return std::nullopt;
}

// CDATA hands the inner markup over as plain text, so the provider's escapes are resolved only
// when that inner text is parsed in turn. Escaping ">" also keeps a provider containing "]]>" from
// closing the section early. An empty provider leaves the SKProvider entry out of both parts.
std::string applicationDescriptor(const HostProfile& p) {
    // The manifest and the property list travel as text inside the
    // descriptor, the way installed applications carry them.
    const std::string provider = escapeXml(p.storeProvider);
    std::string manifest = "<manifest android:installLocation=\"auto\"><application>";
    if (!p.storeProvider.empty())
        manifest += "<meta-data android:name=\"SKProvider\" android:value=\"" + provider + "\"/>";
    manifest += "</application></manifest>";
    std::string plist = "<key>UIDeviceFamily</key><array><string>1</string><string>2</string></array>";
    if (!p.storeProvider.empty()) plist += "<key>SKProvider</key><string>" + provider + "</string>";
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
           "<application xmlns=\"urn:bingo:application-descriptor:1\">\n"
           "  <id>" + escapeXml(p.applicationId) + "</id>\n"
           "  <versionNumber>" + escapeXml(p.versionNumber) + "</versionNumber>\n"
           "  <iPhone><InfoAdditions><![CDATA[" + plist + "]]></InfoAdditions></iPhone>\n"
           "  <android><manifestAdditions><![CDATA[" + manifest + "]]></manifestAdditions></android>\n"
           "</application>\n";
}

} // namespace standin
