// The shell's disco step: the disco room's owner over the loop, the room
// roles, the economy's level (once the record has loaded) and the lobby's
// catalogue.
#include "app/StartupShell.h"
#include "app/economy/EconomyModule.h"
#include "app/specialrooms/SpecialRoomsModule.h"
#include "app/startup/StartupModule.h"
#include "runtime/core/Loop.h"

namespace bingo {

void StartupShell::createDisco() {
    // What the root still provides the disco room itself: the lobby's catalogue.
    class RootServices final : public DiscoRootServices {
    public:
        explicit RootServices(StartupShell& shell) : m_shell(shell) {}
        const content::Rooms* catalogue() override { return m_shell.catalogue(); }

    private:
        StartupShell& m_shell;
    };
    DiscoNeighbours n;
    n.loop = &m_loop;
    n.roles = &m_startupModule->roles;
    n.counters = LateNeighbour<lobby::PlayerCounters>::of(m_economyModule->economy);
    n.root = std::make_unique<RootServices>(*this);
    m_specialRoomsModule->disco = std::make_unique<ShellDisco>(std::move(n));
}

} // namespace bingo
