/*
 * Puts a visible bar with a text field around ConsoleCore and turns key releases on the stage into
 * opening, running and history steps. The line exists twice, in the field and in the core: it is
 * copied into the core before a command runs, and syncFromCore copies the core's state back and
 * hides the bar once the core has closed.
 */
#include "framework/console/CoolConsole.h"

#include <algorithm>

#include "runtime/display/Stage.h"

namespace fw {

CoolConsole::CoolConsole(rt::LocalStore& historyStore, std::vector<unsigned> openKeys)
    : m_core(historyStore), m_openKey(std::move(openKeys)), m_inputField(rt::make<rt::TextField>()) {
    rt::TextFormat format;
    format.font = "_sans";
    format.size = 14;
    format.color = 0xF68E1E;
    m_inputField->setDefaultTextFormat(format);
    m_inputField->setType(rt::TextFieldType::Input);
    m_inputField->setPosition(4, 4);
    m_inputField->setHeight(kBarHeight - 8);
    addChild(m_inputField);
    setVisible(false);
    addEventListener(rt::Event::ADDED_TO_STAGE, m_life, [this](rt::Event& e) {
        if (e.target() == this) onAddedToStage();
    });
    m_inputField->addEventListener(rt::FocusEvent::FOCUS_OUT, m_life, [this](rt::Event&) { hideConsole(); });
    // Runs in the middle of the core's sayCommand, before the command's handler.
    m_core.setClearedHandler(m_life.guard([this] { syncFromCore(); }));
}

void CoolConsole::onAddedToStage() {
    rt::Stage* s = stage();
    // Set up only once: a second key listener would toggle the console twice per key press,
    // leaving it as it was.
    if (!s || m_listeningOnStage) return;
    m_listeningOnStage = true;
    m_stage = s;
    // m_stage is a plain pointer, so this weak reference tells whether the stage still exists
    // before it is used.
    m_stageRef = s->weak_from_this();
    graphics().clear();
    graphics().beginFill(0x000000, 0.8);
    graphics().drawRect(0, 0, s->stageWidth(), kBarHeight);
    graphics().endFill();
    m_inputField->setWidth(s->stageWidth());
    s->addEventListener(rt::KeyboardEvent::KEY_UP, m_life, [this](rt::Event& e) {
        if (auto* key = dynamic_cast<rt::KeyboardEvent*>(&e)) onStageKeyUp(key->keyCode);
    });
}

void CoolConsole::onStageKeyUp(unsigned keyCode) {
    // Open keys are checked first and work while the bar is hidden; other keys count only while it
    // shows.
    if (std::find(m_openKey.begin(), m_openKey.end(), keyCode) != m_openKey.end()) {
        toggleConsole();
        return;
    }
    if (showing()) onConsoleKey(keyCode);
}

void CoolConsole::onConsoleKey(unsigned keyCode) {
    switch (keyCode) {
    case kExecuteKey:
        m_core.setInput(m_inputField->text());
        m_core.submit();
        // Picks up what the handler left behind, such as a new input. For a line submit ignores,
        // nothing changes and the bar stays open.
        syncFromCore();
        break;
    case kPrevHistoryKey: putInField(m_core.getPreviousHistoryCommand()); break;
    case kNextHistoryKey: putInField(m_core.getNextHistoryCommand()); break;
    default: break;
    }
}

void CoolConsole::putInField(const std::string& text) {
    m_inputField->setText(text);
    m_inputField->setSelection(m_inputField->length(), m_inputField->length());
}

void CoolConsole::syncFromCore() {
    if (m_inputField->text() != m_core.input()) m_inputField->setText(m_core.input());
    if (!m_core.showing()) hideBar();
}

void CoolConsole::hideBar() {
    setVisible(false);
    // Gives up the focus only if the field holds it, so focus already moved elsewhere is left
    // alone.
    if (m_stage && !m_stageRef.expired() && m_stage->focus() == m_inputField.get()) m_stage->setFocus(nullptr);
}

void CoolConsole::sayCommand(const std::string& entireCommand) {
    // The history records the field's text when there is some, not entireCommand.
    m_core.setInput(m_inputField->text());
    m_core.sayCommand(entireCommand);
    syncFromCore();
}

void CoolConsole::toggleConsole() {
    if (showing()) hideConsole();
    else showConsole();
}

void CoolConsole::showConsole() {
    if (showing()) return;
    m_core.show();
    setVisible(true);
    if (m_stage && !m_stageRef.expired()) m_stage->setFocus(m_inputField.get());
    // The last child is drawn on top of its siblings.
    if (auto* p = parent()) p->setChildIndex(*this, p->numChildren() - 1);
}

void CoolConsole::hideConsole() {
    if (!showing()) return;
    // Comes before hideBar: dropping the focus can lead back here through FOCUS_OUT, and showing()
    // must be false by then.
    m_core.hide();
    hideBar(); // the field keeps its text
}

void CoolConsole::clearConsole() {
    m_core.clearConsole();
    m_inputField->setText("");
}

} // namespace fw
