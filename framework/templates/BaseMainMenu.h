#pragma once
// The template main menu ("TaviMainMenu"): play opens the opening story the
// first time in the program's run, then starts the game's level flow; the
// publisher logo takes the place of its holder.
#include "framework/screens/BaseUIScreen.h"

namespace fw {

class BaseMainMenu : public BaseUIScreen {
public:
    const char* className() const override { return "BaseMainMenu"; }
    void destroy() override;

    // Class-wide: set once the opening story was shown, for the whole run.
    static inline bool m_storyShown = false;
    std::shared_ptr<Button> m_playGamesBtn;
    std::shared_ptr<rt::DisplayObject> m_publisherLogo;

protected:
    BaseMainMenu() : BaseUIScreen(PropertySet::withRes("TaviMainMenu")) {}
    void init() override;

private:
    void onPlay();
};

} // namespace fw
