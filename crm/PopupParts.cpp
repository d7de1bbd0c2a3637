/*
 * Builds the visible parts of a popup from their JSON descriptions and reports each build with a
 * FINISHED or ERROR event. Texts finish inside init(), while anything with a picture finishes
 * later, when the loader answers, so listeners belong on a part before init() is called. The
 * countdown keeps its state in the campaign's own JSON rather than in the object, which lets
 * another Timer over the same description carry on from it. Callbacks that capture a part hang on
 * its m_life, and dispose() resets that to cut them off.
 */
#include "crm/PopupParts.h"

#include <algorithm>
#include <cmath>

#include "runtime/display/Filters.h"
#include "runtime/display/Shape.h"

namespace crm {

namespace {

void place(rt::DisplayObject& part, const nlohmann::json& d) {
    part.setX(numberOf(d, "x"));
    part.setY(numberOf(d, "y"));
}

// A value that is neither boolean, number nor null counts as true, so an object such as an outline
// description switches its effect on, even when it is empty.
bool truthy(const nlohmann::json& d, const char* key) {
    if (!d.is_object() || !d.contains(key)) return false;
    const auto& v = d[key];
    if (v.is_boolean()) return v.get<bool>();
    if (v.is_number()) return v.get<double>() != 0;
    return !v.is_null();
}

// A member applied only when it is not 0 (or true).
void nonZero(const nlohmann::json& d, const char* key, double& into) {
    if (const double v = numberOf(d, key); v != 0) into = v;
}

// Seconds as a whole number, bounded so that any description converts.
std::int64_t wholeSeconds(double v) {
    constexpr double kBound = 1e12;
    // The negated test also catches NaN, which ends at the lower bound. Casting a double outside
    // the range of int64 would be undefined behaviour, hence the clamp before the cast.
    if (!(v > -kBound)) return static_cast<std::int64_t>(-kBound);
    if (v > kBound) return static_cast<std::int64_t>(kBound);
    return static_cast<std::int64_t>(v);
}

std::string twoDigits(std::int64_t v) { return (v < 10 ? "0" : "") + std::to_string(v); }

} // namespace

rt::TextFormat TextFormatObject(const nlohmann::json& format) {
    rt::TextFormat f;
    if (const std::string font = textOf(format, "font"); !font.empty()) f.font = font;
    const double size = std::trunc(numberOf(format, "size"));
    // The size is cut to a whole number first, so 13.9 gives 13, while 0.5 becomes 0 and falls
    // back to 12 like an absent size.
    f.size = size != 0 ? size : 12;
    if (auto c = rgbOf(format, "color")) f.color = *c;
    f.bold = truthy(format, "bold");
    f.italic = truthy(format, "italic");
    f.underline = truthy(format, "underline");
    const std::string align = textOf(format, "align");
    if (align == "left") f.align = rt::TextAlign::Left;
    else if (align == "right") f.align = rt::TextAlign::Right;
    else if (align == "center") f.align = rt::TextAlign::Center;
    return f;
}

// --- Text ---

void Text::init() {
    m_field = std::make_shared<rt::TextField>();
    m_field->setEmbedFonts(true);
    m_field->setSelectable(false);
    m_field->setType(rt::TextFieldType::Dynamic);
    m_field->setMouseEnabled(false);
    if (const double w = numberOf(m_description, "width"); w > 0) m_field->setWidth(w);
    if (const double h = numberOf(m_description, "height"); h > 0) m_field->setHeight(h);
    place(*this, m_description);
    if (auto c = rgbOf(m_description, "bgColor")) m_field->setBackgroundColor(*c);
    m_field->setText(textOf(m_description, "text"));
    addChild(m_field);
    setFormat();
    // Raised before init() returns, so a listener added afterwards misses it.
    dispatchEvent(PopupEvent::FINISHED);
}

void Text::setText(const std::string& text) {
    if (!m_field) return;
    m_field->setText(text);
    setFormat(); // a new text takes the box's plain format
}

void Text::setFormat() {
    // Nothing to format before init() has made the field or after dispose() has cleared the
    // description.
    if (!m_field || m_description.is_null()) return;
    if (const double r = numberOf(m_description, "rotation"); r != 0) setRotation(r);
    const nlohmann::json format = has(m_description, "format") ? m_description["format"] : nlohmann::json::object();
    m_field->setTextFormat(TextFormatObject(format));
    rt::FilterList effects;
    if (truthy(m_description, "outline")) {
        // The outline may be plain true instead of an object. The readers then find no members,
        // and the glow keeps its default numbers and colour.
        const nlohmann::json& o = m_description["outline"];
        rt::GlowFilter glow;
        if (auto c = rgbOf(o, "color")) glow.color = *c;
        nonZero(o, "alpha", glow.alpha);
        // The common blur goes first so that the single axes can override it: blur 6 with blurY 2
        // gives 6 across and 2 down.
        if (const double b = numberOf(o, "blur"); b != 0) glow.blurX = glow.blurY = b;
        nonZero(o, "blurX", glow.blurX);
        nonZero(o, "blurY", glow.blurY);
        nonZero(o, "strength", glow.strength);
        // Clamped to 1..3 with fractions cut off, so 2.7 gives 2 and 9 gives 3; 0 or an absent
        // value leaves the filter's default.
        if (const double q = numberOf(o, "quality"); q != 0) glow.quality = q >= 3 ? 3 : q <= 1 ? 1 : static_cast<int>(q);
        glow.inner = truthy(o, "inner");
        glow.knockout = truthy(o, "knockout");
        effects.emplace_back(glow);
    }
    if (has(m_description, "shadow")) {
        const nlohmann::json& s = m_description["shadow"];
        rt::DropShadowFilter shadow;
        nonZero(s, "distance", shadow.distance);
        nonZero(s, "angle", shadow.angle);
        // Unlike the glow, a shadow colour of 0 is treated as not given and keeps the filter's
        // default.
        if (auto c = rgbOf(s, "color"); c && *c != 0) shadow.color = *c;
        nonZero(s, "alpha", shadow.alpha);
        nonZero(s, "blurX", shadow.blurX);
        nonZero(s, "blurY", shadow.blurY);
        nonZero(s, "strength", shadow.strength);
        if (const double q = numberOf(s, "quality"); q != 0) shadow.quality = q >= 3 ? 3 : q <= 1 ? 1 : static_cast<int>(q);
        shadow.inner = truthy(s, "inner");
        shadow.knockout = truthy(s, "knockout");
        shadow.hideObject = truthy(s, "hideObject");
        effects.emplace_back(shadow);
    }
    // The whole list is replaced on each call, so repeated setText() calls do not pile effects up.
    m_field->setFilters(std::move(effects));
}

// --- Countdown ---

CountdownTexts countdownTexts(std::int64_t t, bool shared, bool hideHours, bool hour, bool minute, bool second) {
    CountdownTexts out;
    if (shared) {
        // 3725 seconds give "1:02:05". With hideHours the hour is dropped and not added to the
        // minutes, which leaves "02:05".
        const std::int64_t h = t / 3600, m = (t % 3600) / 60, s = t % 60;
        out.shared = (hideHours ? "" : std::to_string(h) + ":") + twoDigits(m) + ":" + twoDigits(s);
    } else if (hour) {
        // The leading field is not padded here: 3725 seconds give "1", "02" and "05". Without a
        // minute field the minutes are simply not shown.
        out.hour = std::to_string(t / 3600);
        if (minute) out.minute = twoDigits((t % 3600) / 60);
        if (second) out.second = twoDigits(t % 60);
    } else if (minute) {
        // With no hour field the minutes take the hours in, so 3725 seconds give "62" and "05".
        out.minute = twoDigits(t / 60);
        if (second) out.second = twoDigits(t % 60);
    } else if (second) {
        out.second = std::to_string(t);
    }
    return out;
}

Timer::~Timer() {
    // The description is left untouched here, since it belongs to the campaign; the stop time is
    // written by stop() and dispose().
    if (m_ticking && m_kit.loop) m_kit.loop->cancelTimer(m_ticking);
}

void Timer::init() {
    nlohmann::json& d = *m_description;
    addEventListener(rt::Event::ADDED_TO_STAGE, m_life, [this](rt::Event&) { start(); });
    addEventListener(rt::Event::REMOVED_FROM_STAGE, m_life, [this](rt::Event&) { stop(); });
    place(*this, d);
    // The texts wait for the background so that they are added above it. The part may reach the
    // stage before the picture arrives; the countdown then runs without texts, and show() skips
    // the missing ones until a later tick fills them.
    if (const std::string bg = textOf(d, "bgImg"); !bg.empty()) {
        loadScaledPicture(
            m_kit, m_life, bg, numberOf(d, "width"), numberOf(d, "height"), false,
            [this](std::shared_ptr<rt::DisplayObject> picture) {
                addChild(std::move(picture));
                addTexts();
                dispatchEvent(PopupEvent::FINISHED);
            },
            [this] { dispatchEvent(PopupEvent::ERROR); });
        return;
    }
    addTexts();
    dispatchEvent(PopupEvent::FINISHED);
}

void Timer::addTexts() {
    nlohmann::json& d = *m_description;
    auto make = [this](nlohmann::json& sub) {
        // This clears the text in the campaign's description, and Text then takes its own copy of
        // it. Later setText() calls change the field and not the JSON.
        sub["text"] = "";
        auto text = std::make_shared<Text>(sub);
        text->init();
        addChild(text);
        return text;
    };
    // A shared text takes the place of the three separate fields, which are not built even if
    // described. It also takes over the timer's own width and height.
    if (has(d, "shared") && d["shared"].is_object()) {
        nlohmann::json& shared = d["shared"];
        if (has(d, "width")) shared["width"] = d["width"];
        if (has(d, "height")) shared["height"] = d["height"];
        m_shared = make(shared);
        return;
    }
    for (auto [key, into] : {std::pair{"hour", &m_hour}, {"minute", &m_minute}, {"second", &m_second}})
        if (has(d, key) && d[key].is_object()) *into = make(d[key]);
}

void Timer::start() {
    // stop() leaves m_started set, so one Timer object begins its countdown at most once.
    if (m_started || !m_description) return;
    m_started = true;
    nlohmann::json& d = *m_description;
    if (d.contains("stopTimestamp")) {
        const double stamp = numberOf(d, "stopTimestamp");
        // Time spent off screen is taken off the rest: 100 seconds left at stop time 1000, started
        // again at 1030, gives 70. The result may fall below 0, and the first tick then completes
        // the countdown.
        if (stamp != 0) d["time"] = numberOf(d, "time") - (static_cast<double>(m_kit.now()) - stamp);
        // An absent stopTimestamp marks the countdown as running, which getTimeLeft() relies on.
        d.erase("stopTimestamp");
    }
    // The first tick is made at once, so the texts do not stay empty for a second. If it already
    // ends the countdown, m_done keeps the interval from being created.
    tick();
    if (!m_done && m_kit.loop && !m_ticking)
        m_ticking = m_kit.loop->setInterval(1000, m_life.guard([this] { tick(); }));
}

void Timer::stop() {
    if (!m_started || !m_description) return;
    if (m_ticking && m_kit.loop) m_kit.loop->cancelTimer(m_ticking);
    m_ticking = 0;
    // An earlier stop time is kept. Leaving the stage and then dispose() both come through here,
    // and a second stamp would lose the seconds that passed between them.
    if (!m_description->contains("stopTimestamp") || numberOf(*m_description, "stopTimestamp") == 0)
        (*m_description)["stopTimestamp"] = m_kit.now();
}

void Timer::tick() {
    nlohmann::json& d = *m_description;
    const double time = numberOf(d, "time");
    if (time > 0) {
        // The current value is shown and the next one stored. Starting from 3, the ticks show 3, 2
        // and 1, and the fourth, three seconds after the first, finds 0 and completes. While
        // running, getTimeLeft() is therefore one less than the text on screen.
        show(wholeSeconds(time));
        d["time"] = time - 1;
        return;
    }
    // The interval is ended before the event goes out, so COMPLETE is not raised again by a
    // further tick.
    if (m_ticking && m_kit.loop) m_kit.loop->cancelTimer(m_ticking);
    m_ticking = 0;
    m_done = true;
    dispatchEvent(TimerEvent::COMPLETE);
}

void Timer::show(std::int64_t seconds) {
    const nlohmann::json& d = *m_description;
    // m_shared is tested first because it exists only when the description has a "shared" object,
    // and a const lookup needs the key to be present.
    const bool hideHours = m_shared && truthy(d["shared"], "hideHours");
    const CountdownTexts t = countdownTexts(seconds, m_shared != nullptr, hideHours, m_hour != nullptr,
                                            m_minute != nullptr, m_second != nullptr);
    if (t.shared && m_shared) m_shared->setText(*t.shared);
    if (t.hour && m_hour) m_hour->setText(*t.hour);
    if (t.minute && m_minute) m_minute->setText(*t.minute);
    if (t.second && m_second) m_second->setText(*t.second);
}

std::string Timer::shownText() const {
    if (m_shared) return m_shared->field()->text();
    std::string out;
    for (const auto* part : {&m_hour, &m_minute, &m_second})
        if (*part) out += (out.empty() ? "" : " ") + (*part)->field()->text();
    return out;
}

std::int64_t Timer::getTimeLeft() const {
    if (!m_description) return 0;
    const nlohmann::json& d = *m_description;
    const std::int64_t time = wholeSeconds(numberOf(d, "time"));
    // While the countdown runs, the stored time is already up to date. When stopped, the seconds
    // since the stop are taken off: 50 left at 1000, asked at 1070, gives -20. A stamp of 0 counts
    // as stopped just now.
    if (!d.contains("stopTimestamp")) return time;
    double stamp = numberOf(d, "stopTimestamp");
    if (stamp == 0) stamp = static_cast<double>(m_kit.now());
    return time - (m_kit.now() - wholeSeconds(stamp));
}

void Timer::dispose() {
    // The order matters: stop() still writes the stop time through m_description, so the pointer
    // is cleared last. After that start(), stop() and getTimeLeft() return early.
    stop();
    m_life.reset();
    m_description = nullptr;
}

// --- Button ---

Button::Button(const PopupKit& kit, nlohmann::json description)
    : m_kit(kit), m_description(std::move(description)), m_id(textOf(m_description, "id")) {}

void Button::init() {
    place(*this, m_description);
    setButtonMode(true);
    setUseHandCursor(true);
    setMouseChildren(false);
    const double w = numberOf(m_description, "width"), h = numberOf(m_description, "height");
    addEventListener(rt::MouseEvent::ROLL_OVER, m_life, [this](rt::Event&) { pointerIn(); });
    addEventListener(rt::MouseEvent::ROLL_OUT, m_life, [this](rt::Event&) { pointerOut(); });
    addEventListener(rt::MouseEvent::MOUSE_DOWN, m_life, [this](rt::Event&) { press(); });
    addEventListener(rt::MouseEvent::MOUSE_UP, m_life, [this](rt::Event&) { release(); });
    if (const std::string url = textOf(m_description, "url"); !url.empty()) {
        loadScaledPicture(
            m_kit, m_life, url, w, h, true,
            [this](std::shared_ptr<rt::DisplayObject> picture) {
                m_normal = picture;
                addChild(picture);
                // The normal picture alone decides whether the button is ready; the hover and
                // pressed pictures may still be loading.
                dispatchEvent(PopupEvent::FINISHED);
            },
            [this] { dispatchEvent(PopupEvent::ERROR); });
        // The other states come when they come; a failure leaves them out.
        for (auto [key, slot] : {std::pair{"overUrl", &m_over}, {"hitUrl", &m_hit}}) {
            const std::string other = textOf(m_description, key);
            if (other.empty()) continue;
            // clang 14 cannot capture a structured binding in a lambda.
            auto* into = slot;
            loadScaledPicture(
                m_kit, m_life, other, w, h, true,
                [this, into](std::shared_ptr<rt::DisplayObject> picture) {
                    // Hidden first, then the current state is applied again, because the pointer
                    // may have moved during the load. A pressed picture that arrives while the
                    // button is hovered must stay hidden.
                    picture->setVisible(false);
                    *into = picture;
                    addChild(picture);
                    showState(m_state);
                },
                [] {});
        }
        return;
    }
    // Without a picture address the button is drawn as a filled box with a label. It gets no hover
    // or pressed picture, so pointerIn() and press() leave it in the Normal state.
    if (has(m_description, "alt") && m_description["alt"].is_object()) {
        const nlohmann::json& alt = m_description["alt"];
        auto fill = std::make_shared<rt::Shape>();
        fill->graphics().beginFill(rgbOf(alt, "color").value_or(0));
        if (textOf(alt, "shape") == "roundRect") fill->graphics().drawRoundRect(0, 0, w, h, 15, 15);
        else fill->graphics().drawRect(0, 0, w, h);
        fill->graphics().endFill();
        // The box takes the normal picture's slot, and the label is added after it so that it lies
        // on top.
        m_normal = fill;
        addChild(fill);
        auto label = std::make_shared<Text>(has(alt, "text") ? alt["text"] : nlohmann::json::object());
        label->init();
        addChild(label);
        dispatchEvent(PopupEvent::FINISHED);
        return;
    }
    // Neither a picture nor a drawn form is described. The error is deferred so that init()
    // returns before listeners hear of it.
    m_kit.loop->setTimeout(0, m_life.guard([this] { dispatchEvent(PopupEvent::ERROR); }));
}

void Button::showState(State state) {
    m_state = state;
    if (m_over) m_over->setVisible(state == State::Over);
    if (m_hit) m_hit->setVisible(state == State::Hit);
    // The normal picture stands in for a state whose own picture is missing, so the button does
    // not vanish.
    if (m_normal) m_normal->setVisible(state == State::Normal || (state == State::Over && !m_over) || (state == State::Hit && !m_hit));
}

void Button::pointerIn() {
    // Entering changes the picture from Normal alone; a pressed button keeps its pressed look.
    if (m_over && m_state == State::Normal) showState(State::Over);
}
void Button::pointerOut() {
    if (m_state == State::Over || m_state == State::Hit) showState(State::Normal);
}
void Button::press() {
    if (m_hit) showState(State::Hit);
}
void Button::release() {
    // On release the pointer is still over the button, so it goes back to the hover picture if
    // there is one.
    if (m_state == State::Hit) showState(m_over ? State::Over : State::Normal);
}

// Drops the pointer listeners and any picture still loading; the children already added stay in
// place.
void Button::dispose() { m_life.reset(); }

// --- Image ---

void Image::init() {
    place(*this, m_description);
    // An empty address also ends in ERROR, by way of loadScaledPicture's deferred failure. A
    // missing width or height reads as 0 and keeps the picture's own size on that axis.
    loadScaledPicture(
        m_kit, m_life, textOf(m_description, "url"), numberOf(m_description, "width"),
        numberOf(m_description, "height"), true,
        [this](std::shared_ptr<rt::DisplayObject> picture) {
            addChild(std::move(picture));
            dispatchEvent(PopupEvent::FINISHED);
        },
        [this] { dispatchEvent(PopupEvent::ERROR); });
}

} // namespace crm
