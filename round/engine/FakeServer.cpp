/*
 * Answers each tutorial request by calling the matching Room handler directly, with a message
 * built field by field. The handler has finished when the request returns, so the room must be
 * ready before a request is made.
 */
#include "round/engine/FakeServer.h"

#include "round/engine/Room.h"

namespace bingo::round {

namespace {
gs::Message fake() { return gs::Message(FakeServer::kType); }
} // namespace

void FakeServer::connectRoom() {
    m_room.onMsgJoin(fake().addInt(0).addInt(0).addInt(0).addInt(0).addInt(0).addInt(0).addString("").addString("1"));
}

void FakeServer::requestBingosLeft() { m_room.onMsgBingosLeft(fake().addInt(1)); }
void FakeServer::requestPlayersOnline() { m_room.onMsgPlayersCount(fake().addInt(1)); }
void FakeServer::requestMsgCardsCount() { m_room.onMsgCardsCount(fake().addInt(1)); }

void FakeServer::requestCardNumbers() { m_room.onMsgServerCardNumbers(fake().addInt(0).addString(kCardNumbers)); }

void FakeServer::requestSelectCard(int card, int number) {
    m_room.onMsgSelectedCard(fake().addInt(card).addInt(number).addBool(true).addInt(-1).addInt(-1));
}

void FakeServer::activePowerUpMsg() {
    m_room.onMsgActivePowerUp(
        fake().addString("double_cover").addString(kDoubleCoverResults).addBool(true).addInt(-1));
}

void FakeServer::requestPowerUp(const std::string& id) { m_room.onMsgRequestPowerUp(fake().addString(id).addInt(-1)); }

// The entry has the winners board's four-field form: user id 1234 and first name Ana give
// "fb1234&Ana&0&0". The bingo reaches the room before its confirmation.
void FakeServer::sendBingo() {
    const RoomHost& host = m_room.host();
    m_room.onMsgBingo(fake().addString("fb" + host.userId() + "&" + host.firstName() + "&0&0"));
    m_room.onMsgBingoConfirm(fake().addInt(0).addBool(true).addString(""));
}

} // namespace bingo::round
