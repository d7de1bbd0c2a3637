#pragma once
// A developer screen showing each framework control at once: a single-select
// check-box group, a scrolling list with grey-scaled items, a tooltip, a
// countdown, the search box, a loading spinner, the reward fly-in art, the
// tuning panel (open), the stats overlay and a trace window. Its own art is
// the controls library it is given (see ControlGallery::kArtLibrary); the
// fly-in art and the spinner come from the loaded "ui" and "loadingOverlay"
// libraries, where the controls themselves look them up.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/controls/CheckBoxGroup.h"
#include "framework/controls/Countdown.h"
#include "framework/controls/LoadingImage.h"
#include "framework/controls/Panel.h"
#include "framework/controls/TextSpecial.h"
#include "framework/devtools/TraceWindow.h"
#include "framework/devtools/Tweaker.h"
#include "framework/devtools/UIMiniStats.h"
#include "runtime/assets/AssetLibrary.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/TextField.h"

namespace fw {

class ControlGallery {
public:
    static constexpr const char* kArtLibrary = "content/controls/library.xml";

    // Builds everything on root; the loop runs the countdown.
    ControlGallery(rt::DisplayObjectContainer& root, std::shared_ptr<const rt::AssetLibrary> art, rt::Loop& loop);
    ~ControlGallery();
    ControlGallery(const ControlGallery&) = delete;
    ControlGallery& operator=(const ControlGallery&) = delete;

    const std::shared_ptr<rt::Sprite>& view() const { return m_view; }
    const std::shared_ptr<CheckBoxGroup>& choices() const { return m_choices; }
    const std::shared_ptr<Panel>& list() const { return m_list; }
    Tweaker& tweaker() { return *m_tweaker; }

private:
    std::shared_ptr<rt::DisplayObject> place(const std::string& className, double x, double y);
    std::shared_ptr<rt::DisplayObject> placeLoaded(std::string_view library, const std::string& className, double x,
                                                   double y);
    std::shared_ptr<rt::DisplayObject> put(std::shared_ptr<rt::DisplayObject> object, double x, double y);
    void buildChoices();
    void buildList();
    void buildTooltip();
    void buildCountdown(rt::Loop& loop);
    void buildInputs();
    void buildTools();

    std::shared_ptr<const rt::AssetLibrary> m_art;
    std::shared_ptr<rt::Sprite> m_view;
    std::shared_ptr<CheckBoxGroup> m_choices;
    std::shared_ptr<Panel> m_list;
    std::shared_ptr<rt::DisplayObjectContainer> m_tooltip;
    std::shared_ptr<rt::TextField> m_countdownText;
    std::unique_ptr<Countdown> m_countdown;
    std::shared_ptr<TextSpecial> m_search;
    std::unique_ptr<LoadingImage> m_image;
    std::unique_ptr<Tweaker> m_tweaker;
    std::shared_ptr<UIMiniStats> m_stats;
    std::unique_ptr<TraceWindow> m_trace;
};

} // namespace fw
