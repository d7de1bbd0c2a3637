#pragma once
// The card of the panda jam room: the card's 25 cells are coloured blocks
// on a board of five columns, with two pandas on top of two columns. An
// accepted daub removes its block and the blocks of its colour joined to
// it; the blocks above fall; a panda drops onto the topmost block left in
// its column and is free once its column is empty. With both pandas free
// and the room's word that they are ("pandaBingo"), the card claims its
// bingo itself: it has no bingo button. One card of a round may carry a
// special panda, a collectible the player wins with that card.
//
// This is the card's state; `CardPandaView` shows it.
#include <deque>
#include <functional>
#include <optional>
#include <random>
#include <string>

#include "economy/collections/WrpCollectionItem.h"
#include "rooms/panda/PandaBoard.h"
#include "round/cards/Card.h"

namespace rooms::panda {

class PandaManager;

struct PandaCardHooks {
    PandaManager* manager = nullptr;
    // The panda tutorial runs: daubs are not spaced and covers always hit
    // the bottom-right block.
    std::function<bool()> tutorial;
    // The extra-balls stage runs.
    std::function<bool()> lottery;
    // The round's list of won items gains the key (the extra balls freed
    // the special panda).
    std::function<void(const std::string& key)> addRoundItem;
    // Uniform in [0, 1): which panda shows the special one.
    std::function<double()> random;
};

class CardPanda : public bingo::round::Card {
public:
    static constexpr double FALL_TIME = 0.2;                    // seconds, every fall and drop
    static constexpr double SPACING_MS = 1500 * FALL_TIME;      // between two processed daubs
    static constexpr double RETRY_MS = (FALL_TIME + 0.1) * 1000; // a daub that came too soon
    static constexpr double READY_CHECK_MS = 1000;
    static constexpr double BINGO_MESSAGE_MS = 1500;
    // Where a panda stands over a full column: 0.4 rows above the top block.
    static constexpr double START_ROW = -0.4;

    struct Panda {
        int column = 0;
        // The row of the block the panda stands on (START_ROW over a full
        // column, PandaBoard::SIZE once free: below the last row).
        double row = START_ROW;
        bool free = false;
        bool special = false; // it shows the special panda
        int drops = 0;        // each drop is shown with its landing squash
    };

    CardPanda(bingo::round::CardRoom room, bingo::round::CardHooks hooks, const std::string& numbers, int option,
              const bingo::round::PatternDescription& patterns, std::mt19937_64& random, PandaCardHooks panda);
    ~CardPanda() override;

    // The card's board (the service's colour and panda texts) and the
    // special panda it carries, none for most cards. A malformed board is
    // refused with a log line: the card then only marks its numbers.
    void setPandaBoard(const std::string& colours, const std::string& pandas, eco::CollectionItemPtr special);
    bool boardSet() const { return m_board.isSetUp(); }
    // The room's last word on whether the card's pandas are free.
    void updatePandaBingo(bool ready) { if (!destroyed()) m_pandaReady = ready; }
    bool pandaReady() const { return m_pandaReady; }

    void selectNumber(int number, bool selected, bool checkSpecialWin = false) override;
    void coverRandomly(int number) override;
    void coverColumnRandomly(int column, int number) override;
    int realBingo(const std::vector<std::string>& patterns, bool showMessage = true,
                  const bingo::round::BingoCounters& counters = {}) override;
    // A panda card never shows the wrong-bingo display.
    void badBingo() override {}
    void badBingoLottery() override {}
    void destroy() override;

    bool arePandasFree() const { return m_pandas[0].free && m_pandas[1].free; }
    // Panda 1's column, a comma, panda 2's column.
    std::string getPandasPatternStr() const;
    // The claim, unless the card is done.
    void autoClickOnBingo();
    // The view standing in a board cell (a hidden one where it is empty);
    // none before the board is set.
    bingo::round::CardNumber* getBlockAt(int row, int column);
    eco::CollectionItemPtr getSpecialPanda() const { return m_specialPanda; }
    // 0: none; 1 or 2: the panda that shows the special one.
    int specialPandaNum() const { return m_specialPandaNum; }

    const PandaBoard& board() const { return m_board; }
    const Panda& panda(int i) const { return m_pandas[i == 0 ? 0 : 1]; }
    // The views the last daub moved, to be shown falling.
    const std::vector<int>& fallList() const { return m_fallList; }
    // Daubs processed and daubs waiting for the spacing.
    int daubsProcessed() const { return m_daubsProcessed; }
    std::size_t daubsWaiting() const { return m_waiting.size(); }

private:
    bool tutorial() const { return m_panda.tutorial && m_panda.tutorial(); }
    bool tooSoon() const;
    void retryWaiting();
    void processDaub(int number);
    void updatePandas();
    void bothFree();
    void markerPass();
    // A cover's daub: the room hears of it, then it is processed as an accepted daub.
    void coverDaub(int number);
    void fallOnto(int view, const std::function<void()>& land, const char* clip, double delayMs);

    PandaCardHooks m_panda;
    PandaBoard m_board;
    std::array<Panda, 2> m_pandas{};
    eco::CollectionItemPtr m_specialPanda;
    int m_specialPandaNum = 0;
    bool m_pandaReady = false;
    std::optional<double> m_lastDaubMs;
    std::deque<int> m_waiting;
    std::vector<int> m_fallList;
    int m_daubsProcessed = 0;
    std::mt19937_64 m_markerRandom;
};

} // namespace rooms::panda
