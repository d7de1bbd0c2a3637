#pragma once
// The parts of a campaign popup: texts with their glow and shadow,
// countdowns that resume from their stop time, buttons with their pointer
// states, and images. Each reads its own part description, builds itself
// and raises FINISHED (or ERROR when it cannot be built).
#include <memory>
#include <optional>
#include <string>

#include "crm/PopupKit.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/TextField.h"
#include "runtime/display/TextFormat.h"

namespace crm {

// The text format of a `format` description.
rt::TextFormat TextFormatObject(const nlohmann::json& format);

class Text : public DynamicContent {
public:
    explicit Text(nlohmann::json description) : m_description(std::move(description)) {}
    const char* className() const override { return "PopupText"; }
    void init() override;
    void dispose() override { m_description = nullptr; }
    // Applies the rotation, the format to the whole text and the effects.
    void setFormat();
    void setText(const std::string& text);
    const std::shared_ptr<rt::TextField>& field() const { return m_field; }

private:
    nlohmann::json m_description;
    std::shared_ptr<rt::TextField> m_field;
};

class Timer : public DynamicContent {
public:
    // The description is shared with its popup's campaign: the remaining
    // time and the stop time are written back into it.
    Timer(const PopupKit& kit, nlohmann::json* description) : m_kit(kit), m_description(description) {}
    ~Timer() override;
    const char* className() const override { return "PopupTimer"; }
    void init() override;
    void dispose() override;
    // Signed seconds left (below 0 once the count passed zero off screen).
    std::int64_t getTimeLeft() const;
    // Put on and taken off the screen (also from the stage's own events).
    void start();
    void stop();
    // The texts as shown, for tests: the shared one or hours/minutes/seconds.
    std::string shownText() const;

private:
    void addTexts();
    void tick();
    void show(std::int64_t seconds);
    PopupKit m_kit;
    nlohmann::json* m_description;
    std::shared_ptr<Text> m_shared, m_hour, m_minute, m_second;
    bool m_started = false;
    bool m_done = false;
    rt::TimerId m_ticking = 0;
    rt::Lifetime m_life;
};

class Button : public DynamicContent {
public:
    enum class State { Normal, Over, Hit };
    Button(const PopupKit& kit, nlohmann::json description);
    const char* className() const override { return "PopupButton"; }
    void init() override;
    void dispose() override;
    const std::string& id() const { return m_id; }
    State state() const { return m_state; }
    // Pointer moves, as the stage reports them.
    void pointerIn();
    void pointerOut();
    void press();
    void release();

private:
    void showState(State state);
    PopupKit m_kit;
    nlohmann::json m_description;
    std::string m_id;
    std::shared_ptr<rt::DisplayObject> m_normal, m_over, m_hit;
    State m_state = State::Normal;
    rt::Lifetime m_life;
};

class Image : public DynamicContent {
public:
    Image(const PopupKit& kit, nlohmann::json description) : m_kit(kit), m_description(std::move(description)) {}
    const char* className() const override { return "PopupImage"; }
    void init() override;
    void dispose() override { m_life.reset(); }

private:
    PopupKit m_kit;
    nlohmann::json m_description;
    rt::Lifetime m_life;
};

// The countdown's texts for a number of seconds, by the fields present.
struct CountdownTexts {
    std::optional<std::string> shared, hour, minute, second;
};
CountdownTexts countdownTexts(std::int64_t seconds, bool shared, bool hideHours, bool hour, bool minute, bool second);

} // namespace crm
