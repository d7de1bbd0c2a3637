#pragma once
// The room catalogue's neighbours in the running game as far as the shell
// wires them: on web builds, once the catalogue has applied the service's
// room list, the developer room-asset screen (it opens only on developer
// builds whose page address asks for it).
#include <functional>

#include "content/CatalogueNeighbours.h"
#include "content/Rooms.h"
#include "runtime/core/Loop.h"
#include "service/AssetTesting.h"

namespace bingo {

class ShellCatalogueNeighbours : public content::CatalogueNeighbours {
public:
    explicit ShellCatalogueNeighbours(rt::Loop& loop) : m_loop(loop) {}
    // The catalogue these hooks serve; set once it exists.
    void setRooms(const content::Rooms* rooms) { m_rooms = rooms; }

    bool isWebBuild() const override;
    void testAssets() override;
    // The lobby refreshes its doors when it is the current screen.
    void updateDoors() override;
    // The player's level, which the highest unlocked room goes by.
    std::function<int()> level;
    int playerLevel() const override { return level ? level() : 1; }

    // What the asset screen is handed: the catalogue's rooms, the page
    // address, the lookups of the loaded libraries and the popup layer.
    svc::AssetTestContext assetTestContext() const;

private:
    rt::Loop& m_loop;
    const content::Rooms* m_rooms = nullptr;
};

} // namespace bingo
