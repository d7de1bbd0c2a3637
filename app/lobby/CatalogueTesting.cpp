/*
 * Answers the room catalogue's questions about the platform and passes its door refresh on to the
 * lobby. For the asset screen it builds a new context per call, whose lookups run only when
 * called, while the room pointer and popup layer are fixed at building.
 */
#include "app/lobby/CatalogueTesting.h"

#include <exception>

#include "app/lobby/LobbyScreenHooks.h"
#include "framework/assets/Assets.h"
#include "framework/context/AppContext.h"
#include "framework/dev/Dev.h"
#include "framework/screens/UIManager.h"
#include "platform/PageScripts.h"
#include "platform/Platform.h"

namespace bingo {

bool ShellCatalogueNeighbours::isWebBuild() const { return !Platform::isMobile(); }

void ShellCatalogueNeighbours::testAssets() { svc::Testing::testAssets(assetTestContext()); }

void ShellCatalogueNeighbours::updateDoors() {
    // The `bingo::` is needed: inside this method the plain name finds the member, which takes no
    // argument.
    if (fw::AppContext::exists() && fw::AppContext::current().hasUi()) bingo::updateDoors(fw::UIManager::i());
}

svc::AssetTestContext ShellCatalogueNeighbours::assetTestContext() const {
    svc::AssetTestContext c;
    c.loop = &m_loop;
    c.pageAddress = [] {
        const auto answer = PageScripts::call("getUrlLocation");
        return answer && answer->is_string() ? answer->get<std::string>() : std::string();
    };
    // Copies the pointer, not `this`: a later setRooms does not reach a context already built, and
    // the catalogue must outlive it.
    c.rooms = [rooms = m_rooms] {
        std::vector<svc::AssetTestRoom> out;
        if (!rooms) return out;
        // Only the exact text "true" marks a room as stand-alone; "True" or "1" gives false.
        for (const auto& r : rooms->allRooms())
            out.push_back({r.attribute("id"), r.attribute("name"), r.attribute("type"), r.attribute("bg"),
                           r.attribute("music"), r.attribute("isStandAlone") == "true"});
        return out;
    };
    if (auto* manager = fw::UIManager::i()) c.uiLayer = manager->popupContainer;
    // A library that is not loaded holds no class (the lookup throws).
    c.hasClass = [](const std::string& library, const std::string& className) {
        try {
            return static_cast<bool>(fw::Assets::getLibraryClass(library, className, false));
        } catch (const std::exception&) {
            return false;
        }
    };
    c.hasContent = [](const std::string& name) { return fw::Assets::loads().xml(name) != nullptr; };
    c.trace = [](const std::string& line) { fw::Dev::log("asset test: " + line); };
    return c;
}

} // namespace bingo
