#pragma once
// The popup with yesterday's tournament results ("resultsTotal" of
// "worldSpecial"): it asks the service for yesterday's place, which the
// service pays once per player and day, and then shows the place, what was
// paid and yesterday's board. A player without a place yesterday never
// sees it: it removes itself. Closing plays the reward animation first when
// something was paid.
#include <memory>

#include "framework/screens/BingoUIScreen.h"
#include "rooms/tournament/Results.h"
#include "rooms/tournament/TournamentServices.h"

namespace rooms {

class SpecialResults : public fw::BingoUIScreen {
public:
    static constexpr const char* CLASS = "resultsTotal";
    const char* className() const override { return "SpecialResults"; }

    // Makes the popup, lists it (hidden until the reply) and asks for
    // yesterday's place; null when the layout is missing (logged).
    static std::shared_ptr<SpecialResults> open(std::shared_ptr<const TournamentServices> services);

    SpecialResults(fw::PropertySet props, std::shared_ptr<const TournamentServices> services)
        : fw::BingoUIScreen(std::move(props)), m_services(std::move(services)) {}
    void destroy() override;

    const YesterdayResult& result() const { return m_result; }
    bool shown() const { return m_content && m_content->visible(); }
    Results* board() { return m_board.get(); }
    // The close and continue buttons.
    void close();

    // "1st", "2nd", "3rd", "4th", "11th", "21st" ...
    static std::string place(std::int64_t position);

protected:
    void init() override;

private:
    void replied(const YesterdayResult& result);
    void trackPrize(const YesterdayResult& result) const;
    void centreSentence();
    void removeSelf();

    std::shared_ptr<const TournamentServices> m_services;
    std::unique_ptr<Results> m_board;
    std::shared_ptr<rt::DisplayObject> m_gettingCoin, m_gettingTicket;
    YesterdayResult m_result;
    bool m_closing = false;
    rt::TimerId m_closeTimer = 0;
};

} // namespace rooms
