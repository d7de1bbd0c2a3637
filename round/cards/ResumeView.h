#pragma once
// The board of the 75 numbers drawn with the in-room art: the clip "resume"
// with the cells "number_1".."number_75", one `ResumeNumber` each, lit as the
// numbers are called. Which numbers are called is kept by `Resume`.
#include <memory>
#include <string>
#include <vector>

#include "round/cards/ResumeNumber.h"
#include "runtime/display/MovieClip.h"

namespace bingo::round {

class ResumeView {
public:
    static constexpr const char* CLIP = "resume";
    static constexpr const char* CELL_PREFIX = "number_";

    // Without the clip the board has no cells (logged) and lights nothing.
    explicit ResumeView(bool mobile, ResumeNumber::RoomColour colour = {}, std::string library = "ingameUI");
    ~ResumeView();
    ResumeView(const ResumeView&) = delete;
    ResumeView& operator=(const ResumeView&) = delete;

    // Lights the cell of number index + 1; an index outside 0-74 does nothing.
    void setNumber(int index);
    void reset();
    void destroy();

    const std::shared_ptr<rt::MovieClip>& content() const { return m_content; }
    // The cells, index = number - 1 (empty without the clip).
    const std::vector<std::unique_ptr<ResumeNumber>>& numbers() const { return m_numbers; }

private:
    std::shared_ptr<rt::MovieClip> m_content;
    std::vector<std::unique_ptr<ResumeNumber>> m_numbers;
};

} // namespace bingo::round
