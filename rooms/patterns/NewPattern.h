#pragma once
// The popup that presents a room's new pattern as the player enters the
// room: the pattern's cells drawn on a small card (hearts in the hearts
// room, a number of each cell's column elsewhere, none at all in a room that
// drops collection items), the power-ups the room does not offer greyed.
// Its callback runs once when it goes, however it is closed.
#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "economy/popups/PopupKit.h"

namespace rooms::patterns {

// One cell of the pattern as the popup draws it: the art's "number_<c>_<r>",
// the frame it goes to and the number its text shows (none in the hearts room).
struct PatternCell {
    std::string name;
    std::string frame;
    std::optional<int> number;
    bool operator==(const PatternCell&) const = default;
};

// The cells of daub codes ("33": column 3, row 3). A code that is not two
// digits 1 to 5 is skipped with a log line. Each cell shows the r-th number
// of a fresh shuffle of its column's range, so two cells of a column can
// show the same number.
std::vector<PatternCell> patternCells(const std::vector<std::string>& daubs, int roomId, std::mt19937& random);

// What the popup needs of the room being entered.
struct NewPatternRoom {
    static constexpr int HEARTS_ROOM = 70;
    int roomId = 0;
    std::string type;
    // The room drops collection items (`achievementRarity`).
    bool dropsItems = false;
    bool mobile = false;
    std::uint32_t daubColour = 0;
    // The power-ups the room does not offer.
    std::vector<std::string> missingPowerUps;
    // The new tutorial flow is on: the loading indicator goes.
    bool newTutorial = false;
    std::function<void()> hideLoading;
};

class NewPattern : public eco::RewardPopup {
public:
    static constexpr const char* LIBRARY = "tutorial";
    static constexpr const char* BLACKOUT_TEXT = "IDS_TAVI_NEW_PATTERN_BLACKOUT";
    const char* className() const override { return "NewPattern"; }
    // "tutorial_17_a" in a room that drops items, else "tutorial_17" on
    // devices and "tutorial_16" on the web.
    static std::string symbolFor(bool dropsItems, bool mobile);

    NewPattern(std::vector<std::string> daubs, NewPatternRoom room, std::function<void()> callback = nullptr);
    void close();
    void destroy() override;
    const std::vector<PatternCell>& cells() const { return m_cells; }

protected:
    void init() override;

private:
    void drawCells();

    std::vector<std::string> m_daubs;
    NewPatternRoom m_room;
    std::function<void()> m_callback;
    std::vector<PatternCell> m_cells;
};

} // namespace rooms::patterns
