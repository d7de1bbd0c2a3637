#pragma once
// Draws a card holder with the in-room art: the layout clip "fourCards" of
// "ingameUI" with the slots of this device kept and the others taken off,
// each card in its slot, each cell on its frame with its number and special,
// the bingo button's label and sparkle, the bingo message of a won card and,
// on phones, the tabs and the pair shown. The pointer reaches the cells
// (over, out, click) and the bingo buttons through the clips; the view then
// redraws. `refresh` brings the clips up to the holder's state after the
// room's messages; the holder itself knows nothing of clips.
#include <array>
#include <functional>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "round/cards/FourCards.h"
#include "runtime/core/Lifetime.h"
#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/MovieClip.h"

namespace bingo::round {

// What the view asks of the room screen when its art is missing.
struct FourCardsViewHooks {
    // The asset-failure popup: its text and how long it stays.
    std::function<void(const std::string& text, double ms)> assetFailure;
    // Without the layout the player leaves the room (the top bar's action).
    std::function<void()> leaveRoom;
};

class FourCardsView {
public:
    static constexpr const char* CLIP = "fourCards";

    // Nothing is drawn (and `content` is none) when the library lacks the
    // layout clip; that is logged.
    // The room's daub art for a covered cell (none: the cover frame alone);
    // `area` is the cell's daub holder, in the holder's own coordinates.
    using DaubArt = std::function<std::shared_ptr<rt::DisplayObject>(const CardNumber& cell, const rt::Rect& area)>;

    // daubColour: the tint of a marked cell's `colorMc` and of the pattern
    // cells' blink (none: the art's own colour).
    FourCardsView(FourCards& holder, CardDevice device, std::string library = "ingameUI", DaubArt daubArt = {},
                  std::optional<std::uint32_t> daubColour = std::nullopt, FourCardsViewHooks hooks = {});
    CardDevice device() const { return m_device; }
    static constexpr const char* CARDS_FAILURE = "Error loading Cards";
    static constexpr double CARDS_FAILURE_MS = 5000;
    static constexpr const char* DAUB_FAILURE = "Error loading Daub";
    static constexpr double DAUB_FAILURE_MS = 2000;
    // The art of a built-in room: the class "daubCover_" + art id of the library.
    // In pattern rooms (with the round's first pattern id) the art rests on
    // its frame "normal" and its child "normal" on the pattern's frame (the
    // id + 1) for a pattern cell, on frame 13 for any other.
    static DaubArt builtInDaubArt(const std::string& artId, std::string library = "ingameUI",
                                  std::optional<int> patternIndex = std::nullopt);
    static constexpr int NON_PATTERN_DAUB_FRAME = 13;
    // The round's daub colour: in pattern rooms the pattern's colour (the
    // room's pattern colours at the round's first pattern id, the room's
    // own colour when the list has none there), elsewhere the room's. None
    // outside a room (room id 0) unless the first-play tutorial runs.
    static std::optional<std::uint32_t> daubColourFor(const CardRoom& room, int roomColour,
                                                      const std::vector<int>& patternColours);
    static constexpr double GIFT_HELD_SCALE = 0.85;
    static constexpr std::uint32_t BAD_BINGO_TINT = 0x66CCCC;
    ~FourCardsView();
    FourCardsView(const FourCardsView&) = delete;
    FourCardsView& operator=(const FourCardsView&) = delete;

    const std::shared_ptr<rt::MovieClip>& content() const { return m_content; }
    // The slot clip of a card (card index 0 to 3), none when it has none.
    std::shared_ptr<rt::DisplayObjectContainer> slot(int card) const;
    // The cell clip "number_<column>_<row>" of a card.
    std::shared_ptr<rt::MovieClip> cell(int card, int column, int row) const;
    void refresh();
    // The loaded picture of the card's collection item: sized as
    // "collectibleSize", centred on the centre cell under the sparkles,
    // which play; a second later it fades to 40 % and goes under the cells.
    void showCollectibleImage(int card, std::shared_ptr<rt::DisplayObject> picture);

private:
    struct SlotParts {
        std::shared_ptr<rt::DisplayObjectContainer> slot;
        std::shared_ptr<rt::DisplayObject> bingoMsg;
        // The still bingo message (an iPad's close second bingo), made once.
        std::shared_ptr<rt::DisplayObject> bingoStill;
        // The same two with the collectible.
        std::shared_ptr<rt::DisplayObject> collectibleMsg;
        std::shared_ptr<rt::DisplayObject> collectibleStill;
        // The bad-bingo message and the button's bad-bingo animation, off
        // the card until the room rejects a claim.
        std::shared_ptr<rt::DisplayObject> wrongMsg;
        std::shared_ptr<rt::DisplayObject> bingoBtnWrong;
        std::array<std::shared_ptr<rt::MovieClip>, 25> cells{};
        // The ready sparkle of each cell, and whether its start is pending.
        std::array<std::shared_ptr<rt::DisplayObject>, 25> sparkles{};
        std::array<bool, 25> sparklePending{};
        // The extra-colour plays drawn so far, by cell.
        std::array<int, 25> colourPlays{};
        // The pattern daubs' `click` plays drawn so far, by cell.
        std::array<int, 25> clickPlays{};
        // The randomizer clip (off the card between plays) and its plays drawn.
        std::shared_ptr<rt::MovieClip> randomizer;
        int randomizerPlays = 0;
        // The gift box's resting place, scale and centre (in the slot).
        double giftX = 0, giftY = 0, giftScaleX = 1, giftScaleY = 1, giftCentreX = 0, giftCentreY = 0;
        bool badTinted = false;
        bool raised = false; // on top of the holder since its bingo or bad bingo
    };
    void prepareSlot(SlotParts& parts);
    void drawCell(const CardNumber& model, rt::MovieClip& clip);
    void drawSparkle(const CardNumber& model, SlotParts& parts, std::size_t cell, std::size_t card);
    void drawExtraColour(const CardNumber& model, rt::MovieClip& clip, int& drawn);
    void drawPatternDaub(const CardNumber& model, rt::MovieClip& clip, int& drawn);
    // The web's randomizer: the clip sweeps over the card; each renumbered
    // cell flips and shows its number once the clip has left it.
    void playRandomizer(std::size_t card);
    void showNumbersOffRandomizer(std::size_t card, bool all);
    void drawWrong(std::size_t index, const Card& card, SlotParts& parts);
    // The blink of a pattern cell: built once, under everything in the cell.
    void addPatternBlink(rt::MovieClip& clip);
    std::shared_ptr<rt::DisplayObject> stillImage(const std::string& name, const rt::Rect& place) const;
    void listen(std::size_t card);
    void drawButton(const Card& card, SlotParts& parts);
    void drawGiftBox(const Card& card, SlotParts& parts);

    FourCards& m_holder;
    CardDevice m_device;
    std::string m_library;
    DaubArt m_daubArt;
    std::optional<std::uint32_t> m_daubColour;
    FourCardsViewHooks m_hooks;
    std::shared_ptr<rt::MovieClip> m_content;
    std::vector<SlotParts> m_slots;
    std::vector<double> m_slotY;
    std::vector<double> m_slotTargetY;
    rt::Lifetime m_life;
};

} // namespace bingo::round
