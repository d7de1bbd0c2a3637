#pragma once
// The template level selection ("TaviLevelSelection"): the children
// "level_1", "level_2", ... become buttons; levels up to 31 take clicks,
// later ones are disabled. Each level's "PrizeHolder" shows the stored prize.
#include <vector>

#include "framework/screens/BaseUIScreen.h"

namespace fw {

class BaseLevelSelection : public BaseUIScreen {
public:
    static constexpr int kLastPlayableLevel = 31;
    const char* className() const override { return "BaseLevelSelection"; }
    void destroy() override;

    std::vector<std::shared_ptr<Button>> m_levelsButtons;

protected:
    BaseLevelSelection() : BaseUIScreen(PropertySet::withRes("TaviLevelSelection")) {}
    void init() override;
    void onBackClick() override;

private:
    void onLevel(const std::string& clipName);
};

} // namespace fw
