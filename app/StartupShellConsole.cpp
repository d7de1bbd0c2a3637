// The developer console of the shell and the game operations its commands reach.
#include "app/StartupShell.h"

#include "app/ConsoleCommands.h"
#include "framework/dev/BuildFlags.h"

namespace bingo {

// Makes the console at most once. Without a save the tester flag counts as false, so a tester's
// console can only come from a call after the save is there, while a developer build need not wait
// for it.
void StartupShell::addCheats() {
    if (m_console || !fw::CoolConsole::available(fw::BuildFlags::current(),
                                                 m_save && m_save->commonProperties().value("tester", false) == true))
        return;
    m_console = rt::make<fw::CoolConsole>(m_platform->localStores().store("history"), std::vector<unsigned>{90});
    m_stage->addChild(m_console);
}

// Only a developer build makes the console here; a tester's must already exist or nothing is
// registered. The callbacks look up the room, economy and save at each call, so commands
// registered early also reach what is made later.
void StartupShell::addConsoleCheats() {
    if (fw::BuildFlags::current().isDev) addCheats();
    if (!m_console) return;
    ConsoleTarget t;
    // Follows room link, world and cards in turn and gives null at the first missing one. Commands
    // typed outside a round thus do nothing.
    auto cards = [this]() -> round::FourCards* {
        auto* world = m_roomLink ? m_roomLink->world() : nullptr;
        return world ? world->fourCards() : nullptr;
    };
    // Both indices count from zero and are checked before use: with four cards, card 3 is the
    // last, and 4 or -1 gives null. The pointer is borrowed from the card, so it is fetched afresh
    // by each command.
    auto cell = [cards](int card, int index) -> round::CardNumber* {
        auto* holder = cards();
        if (!holder || card < 0 || card >= static_cast<int>(holder->cards().size())) return nullptr;
        const auto& cells = holder->cards()[static_cast<std::size_t>(card)]->cells();
        return index >= 0 && index < static_cast<int>(cells.size()) ? cells[static_cast<std::size_t>(index)].get()
                                                                     : nullptr;
    };
    t.cardCount = [cards] {
        auto* holder = cards();
        return holder ? static_cast<int>(holder->cards().size()) : 0;
    };
    t.covered = [cell](int card, int index) {
        auto* c = cell(card, index);
        return c && c->selected();
    };
    t.daub = [cell](int card, int index) {
        if (auto* c = cell(card, index)) c->cover(true);
    };
    t.tap = [cell](int card, int index) {
        if (auto* c = cell(card, index)) c->fakeOnClick();
    };
    t.coinFlip = [] { return std::rand() % 2 == 0; };
    t.checkBingo = [this](int card) {
        if (auto* world = m_roomLink ? m_roomLink->world() : nullptr) world->checkBingo(card);
    };
    t.checkBingoBlackout = [this](int card) {
        if (auto* world = m_roomLink ? m_roomLink->world() : nullptr) world->checkBingoBlackout(card);
    };
    t.blackoutRoom = [this] { return m_roomLink && m_roomLink->room().type == round::Room::TYPE_BLACKOUT; };
    t.playRoom = [this](int room) { enterRoom(room); };
    // The currencies change through the economy, as real play changes them.
    t.addCoins = [this](long long amount, const std::string& reason) {
        if (m_economy) m_economy->coinMirror().addCoins(amount, reason);
    };
    t.addTickets = [this](long long amount) {
        if (!m_economy) return;
        m_economy->ticketCounter().addTickets(amount);
        refreshTopBar("Tickets");
    };
    t.addXP = [this](long long xp) {
        // The amount is cast to an unsigned type below, where -1 would become 4294967295, so zero
        // and negative amounts are turned away first.
        if (!m_economy || xp <= 0) return;
        m_economy->experience().addXP(static_cast<std::uint32_t>(xp));
        refreshTopBar("XP");
    };
    t.addPowerUp = [this](const std::string& id, unsigned amount) {
        if (!m_economy) return;
        m_economy->powerUpInventory().add(id, amount);
        refreshTopBar("PowerUps");
    };
    t.doReconnect = [this] {
        if (auto* session = m_economy ? m_economy->session() : nullptr) session->showLostConnection();
    };
    t.resetTutorial = [this](const std::string& id) {
        if (!m_save) return;
        // A reference into the save, so the edits below change the stored record itself and save()
        // then sends it.
        auto& record = m_save->getAttribute("tutorial", nlohmann::json::object());
        // A record that is not an object is replaced before it is indexed, since nlohmann::json
        // throws on a string key there. With {"a":true,"b":true}, the id "b" leaves
        // {"a":true,"b":false}, and "all" leaves {}.
        if (id == "all" || !record.is_object()) record = nlohmann::json::object();
        if (id != "all") record[id] = false;
        m_save->save();
    };
    // The target is moved away here, so every callback has to be set above this line.
    ConsoleCommands::registerAll(m_console->core(), std::move(t));
}

} // namespace bingo
