#pragma once
// What the player sees of a round summary: the "gameResume" clip in the popup
// layer, its winning cards, the winnings as the count-up writes them, the
// gold box and the three buttons. The summary itself (GameResume) holds the
// credits and the count-up; this screen only draws them and hands the
// clicks back. It leaves the popup list when the summary is removed.
#include <memory>
#include <string>
#include <vector>

#include "economy/popups/PopupKit.h"
#include "economy/summary/GameResume.h"
#include "framework/controls/LoadingImage.h"
#include "runtime/display/Geometry.h"

namespace eco::summary {

class SummaryScreen : public RewardPopup {
public:
    static constexpr const char* LIBRARY = "ingameUI";
    static constexpr const char* CLASS = "gameResume";
    static constexpr const char* GLOW_LIBRARY = "ui";
    static constexpr const char* GLOW_CLASS = "glowPandas";

    const char* className() const override { return "GameResume"; }

    // Builds the screen for a summary and lists it in the popup layer; throws
    // when the art lacks an element the summary must fill.
    static std::shared_ptr<SummaryScreen> show(GameResume& summary, bool mobile);

    // Centres the summary's panel ("bg", or the whole clip without one) in
    // the part of the stage the room leaves free, whole pixels.
    void centreIn(const rt::Rect& area);

    // Redraws the count-up's fields, its panel and the gold box.
    void draw();
    // The chain hides the summary while its popups show.
    void hide();
    // The summary is gone: the screen leaves the popup list.
    void remove();

    // What the screen shows of a number field ("" when the art lacks it).
    std::string shownText(const std::string& child) const;

protected:
    SummaryScreen(GameResume& summary, bool mobile);
    void init() override;

private:
    void drawCards();
    // The panda room: each bingo's panda in the holder "jewelCard" + its order.
    void drawPandas();
    // The puppies room: each winning card's pet in "petCard" + (card + 1)
    // and the item it brought home in "petItemCard" + (card + 1).
    void drawPets();
    void drawGoldBox();

    GameResume* m_summary;
    bool m_mobile;
    std::vector<std::unique_ptr<fw::LoadingImage>> m_pandas;
    std::vector<std::shared_ptr<void>> m_pets;
};

} // namespace eco::summary
