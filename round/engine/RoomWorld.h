#pragma once
// What the room connection calls on the play world and, through it, on the
// purchase panel, the power-up panel and the card holder. The play world
// implements it; until it exists a test world does. Every operation has an
// empty default so a world implements only what it shows.
#include <string>
#include <vector>

namespace bingo::round {

class RoomWorld {
public:
    virtual ~RoomWorld() = default;

    // Round flow.
    virtual void fadeIn() {}
    virtual void updateCards(int /*count*/) {}
    virtual void updateBingoLeft(int /*left*/) {}
    virtual void updatePlayers(int /*count*/) {}
    virtual void reset() {}
    virtual void autoBuyCard() {}
    virtual void resetWinners() {}
    virtual void preStartGame() {}
    virtual void setNumbers(int /*card*/, const std::string& /*numbers*/) {}
    // The collection item the service dealt with the card ("" for none),
    // told just before its numbers.
    virtual void setCardItem(int /*card*/, const std::string& /*item*/) {}
    // The card's thunder and double-thunder cells the service drew, each
    // the cells' codes ("24" is column 2, row 4) joined by ",", told with
    // the item; a card told none draws its own.
    virtual void setCardThunders(int /*card*/, const std::string& /*thunder*/, const std::string& /*doubleThunder*/) {}
    virtual void setRandomSeed(unsigned /*seed*/) {}
    virtual void updateBingoBall(int /*number*/) {}
    virtual void updateMsgChat(const std::string& /*id*/, const std::string& /*name*/, const std::string& /*text*/,
                               const std::string& /*colour*/) {}
    virtual void addWinner(const std::vector<std::string>& /*winners*/) {}
    virtual void confirmBingo(int /*card*/, bool /*valid*/, const std::vector<std::string>& /*patterns*/) {}
    // The collection item a confirmed bingo itself gave the player, by the
    // service's record (the jewel room's jewel), told with its confirmation.
    virtual void bingoGaveItem(int /*card*/, const std::string& /*item*/) {}
    virtual void preconfirmBingo(int /*card*/, bool /*ready*/) {}
    virtual void selectCardNumber(int /*card*/, int /*number*/, bool /*selected*/) {}
    virtual void animationPowerUp(const std::string& /*id*/) {}
    virtual void setPandaBoard(int /*card*/, const std::string& /*colours*/, int /*x1*/, int /*y1*/, int /*x2*/,
                               int /*y2*/) {}
    // The panda room's special panda the service drew, told with each card's
    // board: its key on the card that carries it, "" on the others.
    virtual void tellSpecialPanda(int /*card*/, const std::string& /*key*/) {}
    // The summary's items the service judged as the round ended: those it
    // gave and every one it judged.
    virtual void tellRoundItems(const std::vector<std::string>& /*given*/, const std::vector<std::string>& /*judged*/) {}
    // The room refused the card's board: the card is built without one.
    virtual void refusePandaBoard(int /*card*/) {}
    virtual void updatePandaBingo(int /*card*/, bool /*ready*/) {}
    virtual void endGame(bool /*byServer*/) {}
    virtual void optionsReset() {}
    virtual void showLottery() {}
    // The service's extra balls for the offer: refused, or the balls it drew.
    virtual void extraBallsTold(bool /*accepted*/, const std::vector<int>& /*numbers*/) {}
    virtual void lobbyVisible(bool /*visible*/) {}

    // The purchase panel.
    // The room's wait time again, and the countdown restarted from it.
    virtual void resetTimer() {}
    // The purchase panel takes the room's wait time; its running countdown
    // goes on (the reset before it has restarted it).
    virtual void resetPanelTimer() {}
    // The room's answer to a purchase: it took it or not, and holds this
    // many cards for the player at this many tickets.
    virtual void cardsBought(bool /*accepted*/, int /*cards*/, int /*paid*/) {}
    virtual void showPatternPopup(const std::string& /*patternIds*/) {}
    virtual void changePattern(int /*card*/, int /*patternId*/) {}

    // The power-up panel.
    virtual void showBuyPowerUp(int /*stock*/) {}
    virtual void enablePowerUp() {}

    // The card holder, when one exists.
    virtual bool hasCardHolder() const { return false; }
    virtual bool hasCard(int /*card*/) const { return false; }
    virtual bool holderHasBingo() const { return false; }
    virtual bool holderAllPressed() const { return false; }
    virtual int calledBallCount() const { return 0; }
    virtual void setPowerUpNumbers(const std::vector<std::string>& /*results*/) {}
    virtual void updateStartEndPath(int /*card*/, int /*startRow*/, int /*startColumn*/, int /*endRow*/,
                                    int /*endColumn*/, int /*pet*/) {}
};

} // namespace bingo::round
