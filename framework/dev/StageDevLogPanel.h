#pragma once
// The developer log panel on a stage: a read-only multi-line text area at
// (16, 16), hidden at first, and a yellow disc at the top left that shows
// and hides it.
#include "framework/dev/DevLogPanel.h"
#include "runtime/core/Lifetime.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextField.h"

namespace fw {

class StageDevLogPanel : public DevLogPanel {
public:
    // deviceBuild draws the text area at half size and scale 2.
    StageDevLogPanel(rt::Stage& stage, bool deviceBuild);

    bool hasToggle() const override;
    void build() override;
    bool hasTextArea() const override;
    std::string text() const override;
    void setText(const std::string& text) override;

private:
    std::shared_ptr<rt::TextField> textArea() const;

    rt::Stage& m_stage;
    bool m_deviceBuild;
    rt::Lifetime m_life;
};

} // namespace fw
