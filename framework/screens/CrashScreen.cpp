/*
 * Builds the overlay's panel and text field in code and passes them to the base screen as finished
 * content bound for the popup container.
 */
#include "framework/screens/CrashScreen.h"

#include "framework/screens/UIManager.h"
#include "runtime/display/Sprite.h"

namespace fw {

PropertySet CrashScreen::drawing(const std::string& text) {
    auto panel = rt::make<rt::Sprite>();
    panel->setName("crashScreen");
    panel->graphics().beginFill(0x0000FF, 0.7);
    panel->graphics().drawRect(0, 0, kWidth, kHeight);
    panel->graphics().endFill();
    auto field = rt::make<rt::TextField>();
    field->setName("text");
    field->setWidth(kWidth);
    field->setHeight(kHeight);
    field->setMultiline(true);
    field->setWordWrap(true);
    field->setSelectable(false);
    field->setTextColor(0xFFFFFF);
    field->setText(text);
    panel->addChild(field);
    PropertySet props = PropertySet::withContent(panel);
    // The manager is dereferenced here, so it must exist before a CrashScreen is constructed.
    props.parent = UIManager::i()->popupContainer;
    return props;
}

// drawing runs before the base is constructed, so it is static and touches no member.
CrashScreen::CrashScreen(const std::string& text) : BingoUIScreen(drawing(text)) {}

// The lookup depends on the name drawing gave the field.
std::shared_ptr<rt::TextField> CrashScreen::textField() const {
    return m_content ? m_content->getChildByNameAs<rt::TextField>("text") : nullptr;
}

} // namespace fw
