#pragma once
// One cell of the 75-number board: its clip shows the number in
// `normalNumber` until the number is called, then in `selectNumber` over the
// optional `roomColor`, tinted with the room's daub colour. A clip not yet on
// the stage is drawn when it first gets there.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "runtime/core/Lifetime.h"
#include "runtime/display/DisplayObjectContainer.h"

namespace bingo::round {

class ResumeNumber {
public:
    // The colour of a lit cell, asked each time a cell is lit (none: untinted).
    using RoomColour = std::function<std::optional<std::uint32_t>()>;

    ResumeNumber(std::shared_ptr<rt::DisplayObjectContainer> clip, int number, RoomColour colour = {});
    ~ResumeNumber();
    ResumeNumber(const ResumeNumber&) = delete;
    ResumeNumber& operator=(const ResumeNumber&) = delete;

    int number() const { return m_number; }
    bool selected() const { return m_selected; }
    void setSelected(bool selected);
    const std::shared_ptr<rt::DisplayObjectContainer>& clip() const { return m_clip; }
    // Whether the texts have been taken (the clip has been on the stage).
    bool drawn() const { return m_drawn; }
    void destroy();

private:
    void firstOnStage();

    int m_number;
    bool m_selected = false;
    bool m_drawn = false;
    RoomColour m_colour;
    std::shared_ptr<rt::DisplayObjectContainer> m_clip;
    rt::Lifetime m_life;
};

} // namespace bingo::round
