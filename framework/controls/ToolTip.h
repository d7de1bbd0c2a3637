#pragma once
// Ties a tooltip clip (already placed in the screen) to a calling clip: the
// tooltip is hidden at once, shown while the pointer is over the calling
// clip and hidden when it leaves. A registration is kept on the calling clip
// itself, so it goes with the clip and same-named clips of two screens never
// meet; the button made for a calling clip is kept by its tooltip. Neither
// clip is kept alive by a registration.
#include <functional>
#include <memory>
#include <string>

#include "framework/ui/Button.h"
#include "runtime/display/DisplayObjectContainer.h"

namespace fw {

struct ToolTipOptions {
    bool tooltipEvent = false;  // false: the tooltip and its children take no mouse events
    std::string textId;         // text for the tooltip's "text" field; empty: as drawn
    bool isButton = false;      // also wrap the calling clip in a Button
    bool useLocale = true;      // textId is a string id (else the text itself)
    bool position = false;      // bring the tooltip's parent to the front on each pointer-over
    // optional: the tooltip is used as registered, with no set-up of its own
    std::function<void(rt::DisplayObjectContainer& callingMc, rt::DisplayObjectContainer& tooltip)> configFunction;
    bool centerTextYAxis = false; // fit the "text" field to its text, centred where it was
    bool isToolTipOutMc = false;  // the tooltip itself also reacts to pointer-over and -out
};

class ToolTip {
public:
    static void registerToolTip(const std::shared_ptr<rt::DisplayObjectContainer>& callingMc,
                                const std::shared_ptr<rt::DisplayObjectContainer>& tooltip,
                                const ToolTipOptions& options = {});
    static void unRegister(rt::DisplayObjectContainer& callingMc);
    // Unregisters every calling clip of the tree (root included): there is
    // no list of all registrations to walk.
    static void unRegisterAll(rt::DisplayObjectContainer& root);
    static bool hasRegisteredTooltip(const rt::DisplayObjectContainer& callingMc);
    // The button made for a calling clip registered with isButton.
    static std::shared_ptr<Button> buttonFor(const rt::DisplayObjectContainer& callingMc);

private:
    static void onOver(rt::DisplayObjectContainer& target);
    static void onOut(rt::DisplayObjectContainer& target);
};

} // namespace fw
