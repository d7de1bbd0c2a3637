#pragma once
// The popup the top bar's tournament button opens over the tournament
// screen ("tutorial_21" of "tutorial"): it greys the power-ups the
// tournament room does not allow, and its "don't show again" box decides
// whether it opens the next time ("showPowerupsAvailablePopUp").
#include <memory>
#include <string>
#include <vector>

#include "framework/controls/CheckBox.h"
#include "framework/screens/BingoUIScreen.h"
#include "rooms/tournament/TournamentServices.h"

namespace rooms {

class PowerupsAvailablePopUp : public fw::BingoUIScreen {
public:
    static constexpr const char* LIBRARY = "tutorial";
    static constexpr const char* CLASS = "tutorial_21";
    static constexpr const char* SHOW_KEY = "showPowerupsAvailablePopUp";
    const char* className() const override { return "PowerupsAvailablePopUp"; }

    // Whether the player still wants the popup (true until the box was ticked).
    static bool wanted(const fw::SaveAccess* save);
    // Makes the popup and adds it to the popup list; with its art missing,
    // the error notice shows instead and nothing opens (null).
    static std::shared_ptr<PowerupsAvailablePopUp> open(std::shared_ptr<const TournamentServices> services);

    PowerupsAvailablePopUp(fw::PropertySet props, std::shared_ptr<const TournamentServices> services)
        : fw::BingoUIScreen(std::move(props)), m_services(std::move(services)) {}

    // Both buttons: stores the box's choice, saves and removes the popup.
    void close();
    fw::CheckBox* checkBox() const { return m_check.get(); }

protected:
    void init() override;

private:
    std::shared_ptr<const TournamentServices> m_services;
    std::shared_ptr<fw::CheckBox> m_check;
    bool m_closed = false;
};

} // namespace rooms
