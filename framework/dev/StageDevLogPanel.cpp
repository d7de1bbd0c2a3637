/*
 * Puts a text area and a toggle button on the stage and finds them again by name whenever they are
 * needed, so no pointer to either is kept. Until build() has run, text() returns an empty string
 * and setText() does nothing.
 */
#include "framework/dev/StageDevLogPanel.h"

#include "runtime/display/Sprite.h"

namespace fw {

StageDevLogPanel::StageDevLogPanel(rt::Stage& stage, bool deviceBuild) : m_stage(stage), m_deviceBuild(deviceBuild) {}

bool StageDevLogPanel::hasToggle() const { return m_stage.getChildByName(kToggleName) != nullptr; }

std::shared_ptr<rt::TextField> StageDevLogPanel::textArea() const {
    return m_stage.getChildByNameAs<rt::TextField>(kTextAreaName);
}

bool StageDevLogPanel::hasTextArea() const { return textArea() != nullptr; }

void StageDevLogPanel::build() {
    auto area = rt::make<rt::TextField>();
    area->setName(kTextAreaName);
    area->setMultiline(true);
    area->setWordWrap(true);
    area->setBackground(true);
    area->setPosition(16, 16);
    const double w = m_stage.stageWidth();
    const double h = m_stage.stageHeight();
    // At scale 2 the area covers (w / 2 - 32) * 2 = w - 64: on a stage 960 wide it is set to 448
    // and spans 896. The other branch gives 928, which leaves 16 on both sides.
    if (m_deviceBuild) {
        area->setWidth(w / 2 - 32);
        area->setHeight(h / 2 - 32);
        area->setScaleX(2);
        area->setScaleY(2);
    } else {
        area->setWidth(w - 32);
        area->setHeight(h - 32);
    }
    area->setText("DEV TRACE\n");
    area->setVisible(false);
    m_stage.addChild(area);

    auto toggle = rt::make<rt::Sprite>();
    toggle->setName(kToggleName);
    toggle->graphics().beginFill(0xFFFF00);
    toggle->graphics().drawCircle(16, 16, 16);
    toggle->graphics().endFill();
    toggle->setAlpha(0.75);
    toggle->setButtonMode(true);
    // The handler captures this, so it is registered with m_life, a member that ends with the
    // panel.
    toggle->addEventListener(rt::MouseEvent::CLICK, m_life, [this](rt::Event&) {
        if (auto a = textArea()) {
            a->setVisible(!a->visible());
            // An empty selection behind the last character, where the newest line is.
            a->setSelection(a->length(), a->length());
        }
    });
    m_stage.addChild(toggle);
}

std::string StageDevLogPanel::text() const {
    auto a = textArea();
    return a ? a->text() : std::string();
}

void StageDevLogPanel::setText(const std::string& text) {
    if (auto a = textArea()) {
        a->setText(text);
        a->setSelection(a->length(), a->length());
    }
}

} // namespace fw
