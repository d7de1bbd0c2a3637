#include "app/platform/InstalledLibraryTransport.h"

#include "app/startup/StartupBatches.h"

namespace bingo {

std::string InstalledLibraryTransport::map(const std::string& source) const {
    for (const char* prefix : {"swf/", "swf_ipa/"}) {
        const std::string p = prefix;
        if (source.compare(0, p.size(), p) != 0) continue;
        const auto slash = source.find('/', p.size());
        if (slash == std::string::npos) return source;
        const std::string library = source.substr(p.size(), slash - p.size());
        // A library laid out for the devices alone is installed under
        // "swf/"; the others are read where the content store keeps them.
        const auto folderOf = [this](const std::string& name) {
            const std::string own = "swf/" + name;
            return std::filesystem::exists(m_dataRoot / own) ? own : installedLibraryFolder(name);
        };
        std::string folder = folderOf(library);
        // The placeholder art comes in one size: a device variant that
        // is not installed reads the plain library.
        if (!std::filesystem::exists(m_dataRoot / folder))
            for (const char* suffix : {"_Ipad_Sd", "_Ipad", "_Iphone5"}) {
                const std::string sfx = suffix;
                if (library.size() > sfx.size() && library.compare(library.size() - sfx.size(), sfx.size(), sfx) == 0) {
                    folder = folderOf(library.substr(0, library.size() - sfx.size()));
                    break;
                }
            }
        // An installed file has one version: the query of its address is not part of its name.
        return folder + source.substr(slash, source.find_first_of("?#", slash) - slash);
    }
    return source;
}

} // namespace bingo
