#pragma once
// The template level-won screen ("TaviLevelWin"): retry, level selection
// (the world stays), next (ends the world), and the world's prize on "prizeMC".
#include "framework/screens/BaseUIScreen.h"
#include "runtime/display/MovieClip.h"

namespace fw {

class BaseLevelWin : public BaseUIScreen {
public:
    const char* className() const override { return "BaseLevelWin"; }
    void destroy() override;
    std::shared_ptr<Button> m_retry, m_levelSelection, m_nextBtn;

protected:
    BaseLevelWin() : BaseUIScreen(PropertySet::withRes("TaviLevelWin")) {}
    void init() override;
};

// The template level-lost screen ("TaviLevelLose"): retry, or end the world
// and go to the level selection.
class BaseLevelLose : public BaseUIScreen {
public:
    const char* className() const override { return "BaseLevelLose"; }
    void destroy() override;
    std::shared_ptr<Button> m_retry, m_levelSelection;

protected:
    BaseLevelLose() : BaseUIScreen(PropertySet::withRes("TaviLevelLose")) {}
    void init() override;
};

} // namespace fw
