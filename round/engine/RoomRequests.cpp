// What the room sends the game service (or the tutorial's fake server).
#include "round/engine/Room.h"

#include "framework/util/StringUtil.h"
#include "round/engine/FakeServer.h"
#include "runtime/core/Random.h"

namespace bingo::round {

// A message sent without a connection is dropped and the caller hears nothing, so the methods that
// also count turns or track use check m_connection themselves before calling this.
void Room::send(const gs::Message& m) {
    if (m_connection) m_connection->send(m);
}

void Room::buyCards(int count) { send(msg::buy(count)); }

// False tells the caller that no request left and no balls will be drawn for it.
bool Room::sendExtraBalls(int count) {
    // The offline tutorial's room has no service to draw them.
    if (!m_connection || m_host.tutorial().useFakeServer) return false;
    send(msg::extraBalls(count));
    return true;
}
void Room::sendUserEnds() { send(msg::userEnds()); }

void Room::sendCardNumbers(int card) {
    if (m_host.tutorial().useFakeServer) m_fake->requestCardNumbers();
    send(msg::cardNumbers(card));
}

void Room::sendRandomSeed() { send(msg::randomSeed()); }

void Room::sendCardNumberSelect(int card, int number, const std::string& special) {
    // The fake server is called before the connection check; a tutorial without a connection would
    // otherwise return with the daub unanswered.
    if (m_host.tutorial().useFakeServer) m_fake->requestSelectCard(card, number);
    if (!m_connection) return;
    // The turn rises only when a connection is there to take the message. A number spent without a
    // request would leave a gap that the answer queue waits behind. Power-up requests draw on the
    // same counter.
    send(msg::cardNumberSelect(card, number, special, ++m_queue.idTurn));
}

void Room::sendCardNumberCover(int card, int number) {
    if (!m_connection) return;
    send(msg::cardNumberCover(card, number));
    preBingoAfterDaub(card);
}

void Room::sendChangeCardNumber(int card, int column, int row, int number) {
    send(msg::changeCardNumber(card, column, row, number));
}

void Room::sendBingo(int card) {
    if (m_host.tutorial().useFakeServer) m_fake->sendBingo();
    send(msg::bingo(card));
}

void Room::preBingoAfterDaub(int card) {
    if (!inPuppiesRoom() || m_host.tutorial().puppiesTutorial || card < 0 || card > 3) return;
    // Each daub raises the card's count and its timer remembers the value. From 0, daubs at 0 ms
    // and 400 ms set timers holding 1 and 2; at 1000 ms the count is 2, so the first sends
    // nothing, and at 1400 ms the second sends the prebingo.
    const int value = ++m_preBingo[static_cast<std::size_t>(card)];
    m_loop.setTimeout(1000, m_life.guard([this, card, value] { sendPreBingo(card, value); }));
}

void Room::sendPreBingo(int card, int count) {
    // The room is checked again because it may have changed while the timer ran.
    if (!inPuppiesRoom() || card < 0 || card > 3 || m_preBingo[static_cast<std::size_t>(card)] != count) return;
    send(msg::prebingo(card));
}

void Room::requestPowerUp() {
    // The tutorial's offline room grants its fixed power-up.
    if (m_host.tutorial().useFakeServer) return m_fake->requestPowerUp(powerup::kDoubleCover);
    if (!m_connection) return;
    send(msg::requestPowerUp(++m_queue.idTurn));
}

void Room::activePowerUp(const std::string& id, int column) {
    if (m_host.tutorial().useFakeServer) m_fake->activePowerUpMsg();
    if (!m_connection) return;
    send(msg::activePowerUp(id, column, ++m_queue.idTurn));
}

#ifdef BINGO_DEV_BUILD
void Room::activePowerUpCheat(const std::string& id) {
    // A console command of developer builds only: the server grants
    // whatever is asked.
    if (!m_host.isDeveloperBuild() || !m_connection) return;
    const int column = static_cast<int>(rt::Random::instance().range(0, 4));
    m_host.setActivePowerUp(id);
    m_host.setExtraColorColumn(column);
    send(msg::activePowerUpCheat(id, column, ++m_queue.idTurn));
}
#endif

void Room::updatePowerUps() {
    // The connection is looked up when the timer fires, so leaving within the 200 ms sends
    // nothing.
    m_loop.setTimeout(200, m_life.guard([this] { send(msg::updatePowerUps()); }));
}

void Room::sendChatMessage(const std::string& text) {
    if (!m_connection) return;
    const std::string trimmed = fw::StringUtil::trim(text, " \t\r\n");
    // Text of blanks alone is neither sent nor tracked.
    if (trimmed.empty()) return;
    send(msg::chat(trimmed));
    trackRound("ROUND_USECHAT");
}

void Room::sendCheckTimeLeft() { send(msg::checkTimeLeft()); }
void Room::sendCheckState() { send(msg::checkState()); }
void Room::sendStartEndPath(int card) { send(msg::startEndPath(card)); }
void Room::sendChangePattern(int card) { send(msg::changePattern(card)); }

} // namespace bingo::round
