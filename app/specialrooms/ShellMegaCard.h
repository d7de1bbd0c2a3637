#pragma once
// The mega card's screen in the running game: opened from room 300's door
// and the top bar, over the run's mega card progress, collections, profile
// and tutorial flags.
#include <functional>
#include <memory>
#include <optional>

#include "rooms/megacard/MegaCardRoom.h"
#include "app/lobby/LobbyFeatureNeighbours.h"
#include "app/specialrooms/MegaCardNeighbours.h"
#include "runtime/core/Wiring.h"

namespace content {
class FilesManager;
}
namespace lobby {
class TopBar;
}
namespace tutorial {
class FeatureHints;
class TutorialState;
}
namespace bingo {

class ShellCollections;
class ShellProfile;

class ShellMegaCard final : public LobbyMegaCardDoor {
public:
    explicit ShellMegaCard(MegaCardNeighbours neighbours);
    ~ShellMegaCard() override;
    ShellMegaCard(const ShellMegaCard&) = delete;
    ShellMegaCard& operator=(const ShellMegaCard&) = delete;

    // The first phase of the teardown: lets go of every neighbour, so
    // none of its hooks reaches another feature while the owners go.
    void release();
    const MegaCardNeighbours& neighbours() const { return m_n; }

    // Switches to the mega card screen (logged and skipped before the
    // player save has loaded).
    void open() override;
    std::shared_ptr<rooms::MegaCardRoom> shown() const {
        auto screen = m_shown.lock();
        return screen && !screen->destroyed() ? screen : nullptr;
    }

private:
    bool loadLibrary(std::function<void()> loaded);

    lobby::TopBar* topBar() const { return m_n.root ? m_n.root->topBar() : nullptr; }

    MegaCardNeighbours m_n;
    rt::Wiring::Holder m_wiring = rt::Wiring::addHolder([this] { return m_n.missingSlots(); });
    std::shared_ptr<rooms::MegaCardRoomServices> m_services;
    std::weak_ptr<rooms::MegaCardRoom> m_shown;
    std::vector<std::function<void()>> m_waiting;
    bool m_requested = false;
    rt::Lifetime m_life; // last
};

} // namespace bingo
