/*
 * Fills the manager's ten role slots with template kinds and registers the confirmation popup. The
 * slots hold kinds, not screens, so no screen is switched to here; a later switch by role reads
 * whatever kind the slot holds at that moment. A game's own kinds therefore have to be set after
 * this call, which overwrites all ten slots.
 */
#include "framework/templates/TemplateScreens.h"

#include "framework/screens/UIManager.h"
#include "framework/templates/BaseConfirm.h"
#include "framework/templates/BaseCredits.h"
#include "framework/templates/BaseHelp.h"
#include "framework/templates/BaseIngame.h"
#include "framework/templates/BaseLevelSelection.h"
#include "framework/templates/BaseLevelWin.h"
#include "framework/templates/BaseMainMenu.h"
#include "framework/templates/BasePauseMenu.h"
#include "framework/templates/BaseStory.h"

namespace fw {

void installTemplateScreens(UIManager& m) {
    m.defaultMainMenu = ScreenKind::of<BaseMainMenu>("BaseMainMenu");
    m.defaultCredits = ScreenKind::of<BaseCredits>("BaseCredits");
    m.defaultHelp = ScreenKind::of<BaseHelp>("BaseHelp");
    m.defaultLevelSelection = ScreenKind::of<BaseLevelSelection>("BaseLevelSelection");
    m.defaultLevelLose = ScreenKind::of<BaseLevelLose>("BaseLevelLose");
    m.defaultLevelWin = ScreenKind::of<BaseLevelWin>("BaseLevelWin");
    m.defaultIngame = ScreenKind::of<BaseIngame>("BaseIngame");
    m.defaultPause = ScreenKind::of<BasePauseMenu>("BasePauseMenu");
    m.defaultStartStory = ScreenKind::of<BaseStartStory>("BaseStartStory");
    m.defaultEndStory = ScreenKind::of<BaseEndStory>("BaseEndStory");
    BaseConfirm::install();
}

} // namespace fw
