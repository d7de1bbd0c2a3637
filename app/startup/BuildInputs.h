#pragma once
// What the start-up's steps hand on to the later ones, in the order the
// root's build() runs them: each module's step reads what an earlier one set.
#include <filesystem>
#include <optional>
#include <string>

#include "app/platform/ServiceAddress.h"
#include "content/ContentBuild.h"
#include "service/LoginSettings.h"

namespace bingo {

struct BuildInputs {
    std::filesystem::path contentFolder;
    svc::LoginSettings loginSettings;
    // A standalone service's address (none: the game's own service).
    std::optional<ServiceAddress> address;
    // The stand-ins' keys the embedded service shares.
    std::string receiptKey;
    std::string adNetworkKey;
    // The kind of build the content layer serves, and the stage's size.
    content::ContentBuild build;
    std::filesystem::path storageRoot;
    int width = 0;
    int height = 0;
};

} // namespace bingo
