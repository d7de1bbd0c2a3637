#pragma once
// The round's winners board: the winners in winning order (an entry's
// position is its index + 1), the player's own positions, the cards of the
// player's bad bingos and the paging of its rows. When the newest winner of
// a received list is the player, the prize of that position is booked into
// the round compensation and the position sound plays.
#include <functional>
#include <string>
#include <vector>

#include "round/controls/Compensation.h"

namespace bingo::round {

struct WinnersHooks {
    std::function<bool(const std::string& id)> isPlayer;
    std::function<void(const std::string& sound)> playSound;
    std::function<void(const std::string& line)> log;
    std::function<bool()> tutorialRoom; // asked at every win: one world serves room after room
};

// Where a winner's picture comes from: the social network's square picture
// of an "fb" id, a bot's picture file, or the placeholder picture.
struct WinnerPicture {
    enum class Source { Social, File };
    Source source = Source::File;
    std::string path; // the social id, or a content path
};

class Winners {
public:
    static constexpr const char* PLACEHOLDER_PICTURE = "content/botPictures/GuyshapeBratwurst.png";
    // The picture of a winner entry. A bot's file name is its whole display
    // name, taken only when it is made of [A-Za-z0-9_-] (so it needs no
    // encoding and cannot leave the folder); any other name, a person
    // without an "fb" id and an unreadable entry get the placeholder.
    static WinnerPicture picture(const std::string& entry);

    Winners(Compensation& compensation, WinnersHooks hooks, bool ipad = false);

    // Prepares the rows for a new round; the records stay.
    void reset();
    // A received list: each entry is id&name&card&bot.
    void addWinner(const std::vector<std::string>& list);
    // A winner of the extra-balls phase on one of the player's cards.
    void addWinnerLottery(int card);

    const std::vector<std::string>& winners() const { return m_winners; }
    void setWinners(std::vector<std::string> w) { m_winners = std::move(w); }
    const std::vector<int>& myPos() const { return m_myPos; }
    void setMyPos(std::vector<int> p) { m_myPos = std::move(p); }
    std::vector<int>& badBingos() { return m_badBingos; }
    int totalWinners() const { return static_cast<int>(m_winners.size()); }
    bool isWinner() const { return m_isWinner; }
    void clearIsWinner() { m_isWinner = false; }
    void clearRecords();

    // Paging: the first shown entry, moved one row at a time.
    int rowsPerPage() const { return m_rowsPerPage; }
    int firstShown() const { return m_first; }
    bool canMoveUp() const { return m_first > 0; }
    bool canMoveDown() const { return m_first < totalWinners() - m_rowsPerPage; }
    void moveUp();
    void moveDown();

private:
    void book(int position);

    Compensation& m_compensation;
    WinnersHooks m_hooks;
    bool m_ipad;
    std::vector<std::string> m_winners;
    std::vector<int> m_myPos;
    std::vector<int> m_badBingos;
    bool m_isWinner = false;
    int m_rowsPerPage = 3;
    int m_first = 0;
};

} // namespace bingo::round
