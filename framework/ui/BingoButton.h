#pragma once
// The client's own button. On the device code path every child of the clip
// that carries filters is shown as a flattened copy (a picture drawn with
// its filters), and the copies are drawn again around every state change
// except a click, so what shows matches the current frame and texts.
// Clicks on the clip are reported to the tracking service as
// "button_click" with the page and the clip's name. With
// dispatchFlattenedBtnEvents it also re-dispatches its state changes as the
// six events below, so owners that adjust children by hand can apply their
// adjustments again after each rebuild.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "framework/ui/Button.h"
#include "runtime/display/Sprite.h"

namespace fw {

class BingoButton : public Button {
public:
    static constexpr const char* MOUSE_CLICK = "m_click_flattened_btn";
    static constexpr const char* MOUSE_OVER = "m_over_flattened_btn";
    static constexpr const char* MOUSE_DOWN = "m_down_flattened_btn";
    static constexpr const char* MOUSE_UP = "m_up_flattened_btn";
    static constexpr const char* MOUSE_OUT = "m_out_flattened_btn";
    static constexpr const char* ROLL_OUT = "roll_out_flattened_btn";

    // Where click reports go; the tracking and identity subsystems fill it.
    struct ClickTracker {
        std::function<void(const std::string& code, const std::map<std::string, std::string>& params)> send;
        std::function<std::string()> userId;
        std::function<std::string()> currentPage;
    };
    static void setClickTracker(ClickTracker tracker);

    // Removes every flattened copy (device path); the children they
    // replaced stay hidden until the next pass.
    void clearFlattenedCopies();
    // The flattened copy recorded under that name, else the clip's child.
    std::shared_ptr<rt::DisplayObject> getContentByName(const std::string& name) const;
    // Draws one child's flattened copy again (after its text changed).
    void refreshChild(const std::shared_ptr<rt::DisplayObject>& child);
    std::size_t flattenedCount() const { return m_flattenedDisplayObjects.size(); }

    void setEnabled(bool value) override;
    void setText(std::optional<std::string> text) override;
    void setValue(std::optional<std::string> value) override;
    void setCheckBoxState(bool pressed) override;
    void destroy() override;

protected:
    explicit BingoButton(PropertySet props, bool trackEvents = true, bool dispatchFlattenedBtnEvents = false,
                         ButtonOptions options = {});

    void init() override;
    void onMouseClick(rt::Event& event) override;
    void onMouseOver(rt::Event& event) override;
    void onMouseOut(rt::Event& event) override;
    void onMouseDown(rt::Event& event) override;
    void showFrame(rt::MovieClip& clip, const std::string& label) override;

private:
    void flatten();
    // Drops the flattened copies, applies a state change, then draws them again.
    void reflattenAround(const std::function<void()>& change);
    void flattenIn(rt::DisplayObjectContainer& container);
    // Puts every copy back directly beneath the child it shows.
    void restackCopies();
    void record(const std::shared_ptr<rt::DisplayObject>& child);
    // Gives a child whose copy goes its own horizontal scale back.
    void release(const std::string& name);
    void reportClick();
    void dispatchFlattened(const char* type);

    bool _trackEvents;
    bool _dispatchFlattenedBtnEvents;
    bool _pressed = false;
    std::map<std::string, std::shared_ptr<rt::Sprite>> m_flattenedDisplayObjects;
    // A child shown by its copy is held at horizontal scale 0, so that no
    // later text swap of an enclosing clip (replaceTextfields, stopAtFrame)
    // takes it for a field to flatten and shows a second picture of it.
    struct Held {
        std::weak_ptr<rt::DisplayObject> child;
        double scaleX;
    };
    std::map<std::string, Held> m_held;
    rt::ListenerId m_clickReport = 0;
};

} // namespace fw
