#pragma once
// The popup kit's shared pieces: the events of parts, popups and carousels,
// the part contract, and the services the parts use (the loop their
// countdowns tick on, the clock, the picture loader).
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "crm/QORCRMManager.h"
#include "runtime/core/Lifetime.h"
#include "runtime/core/Loop.h"
#include "runtime/display/BitmapData.h"
#include "runtime/display/Event.h"
#include "runtime/display/Sprite.h"

namespace crm {

struct PopupEvent {
    static constexpr const char* FINISHED = "__QOR__FINISHED__";
    static constexpr const char* ERROR = "__QOR__ERROR__";
};
struct TimerEvent {
    static constexpr const char* COMPLETE = "__QOR__COMPLETE";
};

// A click of a popup's button, carrying the button's id.
class ButtonEvent : public rt::Event {
public:
    static constexpr const char* CLICK = "__QOR__CLICK__";
    explicit ButtonEvent(std::string id) : rt::Event(CLICK), m_id(std::move(id)) {}
    const std::string& id() const { return m_id; }

private:
    std::string m_id;
};

// A carousel's click (a button's id or "close") or a page's countdown end,
// with the page's campaign (none for "close").
class CarouselEvent : public rt::Event {
public:
    static constexpr const char* CLICK = "__QOR__CAROUSEL__CLICK__";
    static constexpr const char* TIMER_COMPLETE = "__QOR__CAROUSEL__TIMER__";
    CarouselEvent(const char* type, std::optional<std::string> id, Campaign event)
        : rt::Event(type), m_id(std::move(id)), m_event(std::move(event)) {}
    const std::optional<std::string>& id() const { return m_id; }
    const Campaign& event() const { return m_event; }

private:
    std::optional<std::string> m_id;
    Campaign m_event;
};

// Loads one picture by address; exactly one of done or failed runs later,
// on the loop, and neither once the owner is gone.
using PictureLoader = std::function<void(const std::string& url, const rt::Lifetime& owner,
                                         std::function<void(std::shared_ptr<rt::BitmapData>)> done,
                                         std::function<void(const std::string& error)> failed)>;

struct PopupKit {
    rt::Loop* loop = nullptr;
    PictureLoader pictures;
    // Unix seconds now (rounded up where the parts compare them).
    std::function<double()> nowSeconds;
    std::int64_t now() const;
};

// The part contract: build (raise FINISHED when ready, or ERROR), and stop.
class DynamicContent : public rt::Sprite {
public:
    virtual void init() = 0;
    virtual void dispose() = 0;
};

// Takes a display object off its parent, if it has one.
void detach(rt::DisplayObject& object);

// Reading a description's members: a number (absent or not a number: the
// fallback), a text, an object.
double numberOf(const nlohmann::json& d, const char* key, double fallback = 0);
std::string textOf(const nlohmann::json& d, const char* key);
bool has(const nlohmann::json& d, const char* key);
// A 24-bit colour member; none when absent or not a number in range.
std::optional<std::uint32_t> rgbOf(const nlohmann::json& d, const char* key);

// Loads a picture into a bitmap scaled to width x height (the picture's own
// size where 0), then `added` runs; a failure runs `failed`.
void loadScaledPicture(const PopupKit& kit, const rt::Lifetime& owner, const std::string& url, double width,
                       double height, bool smoothing, std::function<void(std::shared_ptr<rt::DisplayObject>)> added,
                       std::function<void()> failed);

} // namespace crm
