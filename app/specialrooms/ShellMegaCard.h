#pragma once
// The mega card's screen in the running game: opened from room 300's door
// and the top bar, over the run's mega card progress, collections, profile
// and tutorial flags.
#include <functional>
#include <memory>
#include <optional>

#include "rooms/megacard/MegaCardRoom.h"
#include "app/lobby/LobbyFeatureNeighbours.h"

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

struct MegaCardRoomParts {
    bool mobile = false;
    content::FilesManager* files = nullptr;
    std::function<rooms::MegaCardNew*()> megaCard;
    std::function<ShellCollections*()> collections;
    std::function<ShellProfile*()> profile;
    std::function<tutorial::TutorialState*()> tutorial;
    std::function<tutorial::FeatureHints*()> hints;
    std::function<lobby::TopBar*()> topBar;
    std::function<std::string(const std::string& path)> resolvePath;
};

class ShellMegaCard final : public LobbyMegaCardDoor {
public:
    explicit ShellMegaCard(MegaCardRoomParts parts);
    ~ShellMegaCard() override;
    ShellMegaCard(const ShellMegaCard&) = delete;
    ShellMegaCard& operator=(const ShellMegaCard&) = delete;

    // Switches to the mega card screen (logged and skipped before the
    // player save has loaded).
    void open() override;
    std::shared_ptr<rooms::MegaCardRoom> shown() const {
        auto screen = m_shown.lock();
        return screen && !screen->destroyed() ? screen : nullptr;
    }

private:
    bool loadLibrary(std::function<void()> loaded);

    MegaCardRoomParts m_parts;
    std::shared_ptr<rooms::MegaCardRoomServices> m_services;
    std::weak_ptr<rooms::MegaCardRoom> m_shown;
    std::vector<std::function<void()>> m_waiting;
    bool m_requested = false;
    rt::Lifetime m_life; // last
};

} // namespace bingo
