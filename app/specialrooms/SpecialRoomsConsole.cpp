// The console's special rooms: the disco day, the mega card's screen opened
// again over changed progress (it reads it once), and a developer run's
// tournament state, none of which files a score.
#include "app/LateNeighbour.h"
#include "app/console/ConsoleProviders.h"
#include "app/specialrooms/ShellDisco.h"
#include "app/specialrooms/ShellMegaCard.h"
#include "app/specialrooms/TournamentWiring.h"

namespace bingo {

namespace {

// Both rooms are looked up at each command, so a command given while its room does not exist does
// nothing.
class SpecialRoomCheats final : public ConsoleSpecialRooms {
public:
    SpecialRoomCheats(LateNeighbour<ShellDisco> disco, LateNeighbour<ShellMegaCard> megaCard)
        : m_disco(disco), m_megaCard(megaCard) {}
    void discoDay() override {
        // This only turns on the room's today flag.
        if (ShellDisco* disco = m_disco.get()) disco->room().setShowToday(true);
    }
    void refreshMegaCardScreen() override {
        ShellMegaCard* screen = m_megaCard.get();
        // Only a screen already on show is opened again; a hidden one reads the current progress
        // when it is next opened.
        if (screen && screen->shown()) screen->open();
    }

private:
    LateNeighbour<ShellDisco> m_disco;
    LateNeighbour<ShellMegaCard> m_megaCard;
};

// Each command is passed to the tournament of the moment and is dropped when there is none.
class TournamentCheats final : public ConsoleTournament {
public:
    explicit TournamentCheats(LateNeighbour<TournamentWiring> tournament) : m_tournament(tournament) {}
    void clearTournament() override {
        if (TournamentWiring* t = m_tournament.get()) t->clearTournament();
    }
    void lastTournament() override {
        if (TournamentWiring* t = m_tournament.get()) t->lastTournament();
    }
    void extraRound() override {
        if (TournamentWiring* t = m_tournament.get()) t->extraRound();
    }

private:
    LateNeighbour<TournamentWiring> m_tournament;
};

} // namespace

// The owners' pointers are taken by reference because they may still be empty here and be filled
// later. They must outlive the returned object, which reads through them.
std::shared_ptr<ConsoleSpecialRooms> consoleSpecialRooms(const std::unique_ptr<ShellDisco>& disco,
                                                         const std::unique_ptr<ShellMegaCard>& megaCard) {
    return std::make_shared<SpecialRoomCheats>(LateNeighbour<ShellDisco>::of(disco),
                                               LateNeighbour<ShellMegaCard>::of(megaCard));
}

// As above, the tournament may be made after this call and is found at the first command that
// follows.
std::shared_ptr<ConsoleTournament> consoleTournament(const std::unique_ptr<TournamentWiring>& tournament) {
    return std::make_shared<TournamentCheats>(LateNeighbour<TournamentWiring>::of(tournament));
}

} // namespace bingo
