#pragma once
// The screen the manager works with: its content goes onto one of the
// manager's layers (the screen layer unless the property set names a
// parent), adapted to the device's screen, and it wraps child clips as
// buttons whose clicks it handles.
//
// A screen whose art must be fetched first is made with an empty property
// set, handed to the manager, and later calls makeContent with the content
// and its layer and then init again.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/screens/BaseScreen.h"
#include "runtime/display/MovieClip.h"

namespace fw {

class BaseUIScreen : public BaseScreen {
public:
    // The margin of the tablet width test.
    static constexpr int DIF = 100;
    using ClickHandler = std::function<void(rt::Event&)>;

    const char* className() const override { return "BaseUIScreen"; }

    // Wraps the content's child of that name (null when it has none);
    // throws ComponentError when that child is not a timeline clip.
    virtual std::shared_ptr<Button> addButton(const std::string& childName, ClickHandler onClick);
    virtual std::shared_ptr<Button> addButtonInstance(const std::shared_ptr<rt::MovieClip>& clip, ClickHandler onClick);
    // Registers one more click handler on a source (a button or a raw
    // clip), tied to this screen; the id detaches it again (removeButton).
    rt::ListenerId addClickHandler(rt::EventDispatcher& source, ClickHandler onClick);
    // The click handlers this screen registered on the source, oldest first
    // (the one addButton registered comes first).
    std::vector<rt::ListenerId> clickHandlers(const rt::EventDispatcher* source) const;
    // Drops the click registrations this screen made on the source; the
    // button itself stays.
    void removeButton(const rt::EventDispatcher* source);
    // Detaches that one handler of the source and leaves the others.
    void removeButton(const rt::EventDispatcher* source, rt::ListenerId handler);

    void destroy() override;

protected:
    explicit BaseUIScreen(PropertySet props = {}) : BaseScreen(std::move(props)) {}

    void makeContent(const PropertySet& props) override;
    // The button kind this screen makes.
    virtual std::shared_ptr<Button> makeButton(const std::shared_ptr<rt::MovieClip>& clip);
    // Registers onClick for the source's clicks, tied to this screen.
    rt::ListenerId listenForClicks(rt::EventDispatcher& source, ClickHandler onClick);

private:
    void adjustForDevice();

    std::vector<std::shared_ptr<Button>> m_buttons;
    std::map<const rt::EventDispatcher*, std::vector<rt::ListenerId>> m_clickRegistrations;
};

} // namespace fw
