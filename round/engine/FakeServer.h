#pragma once
// Stands in for the bingo room while the first tutorial runs without the
// game service: it builds answers of the room's shapes, of the type "fake",
// and hands them straight to the room's handlers, at once and in calling
// order. It sends no round messages; the tutorial's own steps drive the round.
#include <string>

namespace bingo::round {

class Room;

class FakeServer {
public:
    static constexpr const char* kType = "fake";
    // The one card of the offline round, column by column.
    static constexpr const char* kCardNumbers = "5,10,13,1,8,21,25,17,26,16,33,38,45,32,40,47,55,49,52,53,66,61,63,70,67,";
    static constexpr const char* kDoubleCoverResults = "70-52,70-52,70-52,70-52";

    explicit FakeServer(Room& room) : m_room(room) {}

    void connectRoom();
    void requestBingosLeft();
    void requestPlayersOnline();
    void requestMsgCardsCount();
    void requestCardNumbers();
    void requestSelectCard(int card, int number);
    void activePowerUpMsg();
    void requestPowerUp(const std::string& id);
    void sendBingo();

private:
    Room& m_room;
};

} // namespace bingo::round
