#pragma once
// One of the 25 cells of a card: its number, the player's mark, the
// server-confirmed daub, the cover of power-ups and the free centre, and the
// special it carries. This is the cell's behaviour and look state; a card
// view draws it (the frame label, the specials frame, the number shown) and
// feeds it the pointer. What leaves the cell goes through its hooks.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "runtime/core/Lifetime.h"

namespace bingo::round {

// The colour names of the panda room's blocks, by board index.
struct ColorPanda {
    static constexpr const char* YELLOW = "yellow";
    static constexpr const char* GREEN = "green";
    static constexpr const char* ORANGE = "orange";
    static constexpr const char* CYAN = "cyan";
    static constexpr const char* NOCOLOR = "no_color";
    static constexpr const char* COLORS[5] = {YELLOW, GREEN, ORANGE, CYAN, NOCOLOR};
    // The name of a board index as text; "" for anything else.
    static std::string colorAt(const std::string& index);
};

struct CellRoom {
    std::string type = "classic";
    int roomId = 0;
    bool patternTutorial = false;
    bool puppiesTutorial = false;
    bool mobile = false;
    int cardsBought = 1;
};

struct CellHooks {
    std::function<void(int cardIndex, int number, const std::string& special)> sendSelect;
    std::function<void(int cardIndex, int number)> sendCover;
    std::function<void(int cardIndex, int column, int row, int number)> sendChange;
    // The per-daub pop-up, at the cell (card index 0 to 3, cell index 0 to 24).
    std::function<void(const std::string& special, int cardIndex, int cell)> showReward;
    // A falling animation of a special onto the cell, moved by (dx, dy); it
    // runs `whenDone` (the cell's `gotoSpecial`) at its end.
    std::function<void(const std::string& clip, double delayMs, double dx, double dy, int cardIndex, int cell,
                       std::function<void()> whenDone)>
        startFalling;
    std::function<bool(int number)> numberCalled;                            // the 75-number board
    std::function<bool()> lottery;                                           // the extra-balls phase is on
    std::function<void()> recheckSparkles;
    std::function<void()> thunderFlash;
    std::function<void(const std::string& sound)> playSound;
    // An accepted daub of a classic room also marks the mega card.
    std::function<void(int number)> megaCardDaub;
    // The analytics event of every accepted daub ("daub").
    std::function<void(const std::string& event, const std::vector<std::pair<std::string, std::string>>& fields)> track;
};

class CardNumber {
public:
    static constexpr const char* NORMAL = "normal";
    static constexpr const char* COVER_FRAME = "free";
    static constexpr const char* THUNDER = "thunder";
    static constexpr const char* DOUBLE_THUNDER = "doubleThunder";
    static constexpr const char* SPECIAL_WIN = "win";
    static constexpr const char* GIFT_BOX = "gift_Box";
    static constexpr const char* COINS_REWARD = "coins_reward";
    static constexpr const char* DOUBLE_PAYOUT = "double_payout";
    static constexpr const char* EXTRA_COLOR = "extracolor";
    static constexpr const char* RANDOMIZER = "randomizer";
    static constexpr const char* PUPPY_PATH = "path_puppies";

    CardNumber(CellRoom room, CellHooks hooks, int card, int number, int column, int row, std::string special);
    ~CardNumber() { destroy(); }
    CardNumber(const CardNumber&) = delete;
    CardNumber& operator=(const CardNumber&) = delete;

    void setPattern();
    void previousSpecial();
    void setSpecial(const std::string& kind, bool autoMode = false);
    void gotoSpecial();
    void cover(bool send = true);
    void gotoCover() { cover(true); }
    void onMsgSelect(bool valid);
    void onClick();
    void fakeOnClick();
    void noSelect() { m_canBeSelected = false; }
    // Whether the cell's clip takes the pointer (the view applies it).
    void setMouseEnabled(bool on) { m_mouseEnabled = on; }
    bool mouseEnabled() const { return m_mouseEnabled; }
    // Stores and sends the new number; the card calls `showNewNumber` once
    // the randomizer's clip has moved off the cell (at once on phones).
    void changeNumber(int number);
    void showNewNumber();
    void onOver();
    void onOut();
    // The sparkle of a ready bingo: asked for once per cell in a round, it
    // shows `delayMs` after the ask (the view runs the delay) until removed.
    void initSparkleAnimation(double delayMs = 0);
    void removeSparkleAnim() { m_sparkleOn = false; }
    bool sparkleOn() const { return m_sparkleOn; }
    double sparkleDelay() const { return m_sparkleDelay; }
    // The column colour of the extra-colour power-up: each call is one play
    // of the tile animation tinted toward the colour.
    void extraColorAnimation(std::uint32_t colour = 0xCCCCCC);
    int extraColorPlays() const { return m_extraColorPlays; }
    // Plays of the pattern cell's own daub clip `click` (one per valid daub).
    int patternDaubPlays() const { return m_patternDaubPlays; }
    std::uint32_t extraColor() const { return m_extraColor; }
    // The pointer is over the cell; panda rooms darken the hovered block.
    bool darkened() const { return m_hovered && panda(); }
    // Sets the mark and its look; the free centre keeps its look.
    void setSelected(bool on);
    // Sets the special and its frame at once, with no landing animation
    // (the panda room's thunder markers come and go this way).
    void markSpecial(const std::string& kind);
    // The panda room's block on the cell: its colour (a board index as
    // text; "" for anything else), whether it still stands, and the y it
    // rests at, the target of its fall.
    void setColorBoard(const std::string& index) { m_colorBoard = ColorPanda::colorAt(index); }
    const std::string& colorBoard() const { return m_colorBoard; }
    bool blockShown() const { return m_blockShown; }
    void setBlockShown(bool shown) { m_blockShown = shown; }
    double pandaAnimY = 0;
    // The puppies room's path tile: laid under the number on every daub and
    // cover; along the pet's walk the cell shows the tile alone, lit.
    enum class PathTile { None, UnderNumber, Alone };
    void setPuppyPath();
    void setRightPath();
    PathTile pathTile() const { return m_pathTile; }
    bool pathLit() const { return m_pathLit; }
    void destroy();

    int card() const { return m_card; }
    int cardIndex() const { return m_card - 1; }
    int number() const { return m_number; }
    int column() const { return m_column; }
    int row() const { return m_row; }
    const std::string& special() const { return m_special; }
    bool selected() const { return m_selected; }
    bool bingoBall() const { return m_bingoBall; }
    bool enabled() const { return m_enabled; }
    bool isPattern() const { return m_isPattern; }
    bool isPathValid() const { return m_isPathValid; }
    bool isSpecialDaubCover() const { return m_isSpecialDaubCover; }
    bool isCentre() const { return m_column == 3 && m_row == 3; }
    bool destroyed() const { return m_destroyed; }
    // The look: the clip's frame label, the `specials` frame, whether the
    // number shows, and whether the number waits for the randomizer clip.
    const std::string& frame() const { return m_frame; }
    const std::string& specialsFrame() const { return m_specialsFrame; }
    bool numberShown() const { return m_numberShown; }
    bool numberChangePending() const { return m_changePending; }
    // Room 11 shows its numbers in the dark text field, every other room in
    // the light one.
    bool darkNumber() const { return m_room.roomId == 11; }

    std::function<void()> clickCallBack;

private:
    void trackDaub() const;
    bool panda() const { return m_room.type == "pandaJam"; }
    int cellIndex() const { return (m_column - 1) * 5 + (m_row - 1); }
    void reward(const std::string& special);
    bool freeCentre() const { return isCentre() && !panda(); }
    void layPathTile();
    void showNumber();
    void send(const std::string& special);
    void play(const char* sound);

    CellRoom m_room;
    CellHooks m_hooks;
    int m_card;
    int m_number;
    int m_column;
    int m_row;
    std::string m_special;
    std::string m_specialAux;
    bool m_selected = false;
    bool m_bingoBall = false;
    bool m_enabled = true;
    bool m_canBeSelected = true;
    bool m_mouseEnabled = true;
    bool m_isPattern = false;
    bool m_isPathValid = false;
    bool m_isSpecialDaubCover = false;
    bool m_changePending = false;
    bool m_destroyed = false;
    bool m_hovered = false;
    int m_extraColorPlays = 0;
    int m_patternDaubPlays = 0;
    std::uint32_t m_extraColor = 0xCCCCCC;
    bool m_sparkleAsked = false;
    bool m_sparkleOn = false;
    double m_sparkleDelay = 0;
    std::string m_frame = "normal";
    std::string m_specialsFrame = "normal";
    bool m_numberShown = true;
    std::string m_colorBoard;
    bool m_blockShown = true;
    PathTile m_pathTile = PathTile::None;
    bool m_pathLit = false;
    // A falling animation may end after the cell is gone.
    rt::Lifetime m_life;
};

} // namespace bingo::round
