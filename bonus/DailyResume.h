#pragma once
// The daily tickets popup: the free tickets of the day from three sources
// (the base, the completed collections' daily tickets and the team-mate
// tier earned), a countdown until they can be taken again, and the collect
// press that credits them once, stores the time, posts the activity (shared
// with friends when the player leaves the share box ticked) and schedules the
// device's reminder for a day later. The service decides what is paid: once
// it answered, the popup shows, posts and tracks that amount. A collection
// the service does not answer in time gives the controls back, and the next
// press asks for it again.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "bonus/DailyGifts.h"
#include "economy/popups/PopupKit.h"
#include "framework/controls/CheckBox.h"

namespace bonus {

// The figures the popup shows, worked out on opening.
struct DailyTicketsSum {
    std::int64_t base = 0;
    std::int64_t collections = 0;
    std::int64_t teamMates = 0;
    std::int64_t total() const { return base + collections + teamMates; }
};
// From the installed services and the daily store: no team-mate tickets
// while a tutorial runs.
DailyTicketsSum dailyTicketsNow();
// The figures of what was paid, from those shown: the same when the totals
// agree; else the shown base and collections, and the rest as team-mate
// tickets (less than those two: as much of them as was paid, in that order).
DailyTicketsSum paidSum(const DailyTicketsSum& shown, std::int64_t paid);

class DailyResume : public eco::RewardPopup {
public:
    static constexpr double kWait = 82800;
    static constexpr double kReminderMs = 86400000;
    static constexpr const char* kReminderText = "Your daily tickets are ready!";
    static constexpr const char* kReminderType = "ticketsReady";

    const char* className() const override { return "DailyResume"; }
    void destroy() override;

    // The close function; setting it works whatever the safety switch says.
    std::function<void()>& closeCallBack() { return m_closeCallBack; }
    bool ready() const { return m_ready; }
    // What the popup shows: the figures counted on opening, and once the
    // collection is answered, those of what was paid.
    const DailyTicketsSum& sum() const { return m_sum; }
    bool collecting() const { return m_collecting; }
    const std::shared_ptr<fw::CheckBox>& shareBox() const { return m_share; }

    void pressCollect();
    void pressClose();
    void pressInvite();

protected:
    explicit DailyResume(std::function<void()> closeCallback = {});
    void init() override;

private:
    void countdownStep();
    void showWaiting();
    void showReady();
    void collect();
    void setCollecting(bool collecting);
    void showPaid(std::int64_t paid);
    void collected();
    void animationEnded();
    void dropLiftedIcon();
    void close();

    DailyTicketsSum m_sum;
    std::function<void()> m_closeCallBack;
    bool m_ready = false;
    bool m_waitingShown = false;
    bool m_collecting = false;
    // The collection's asks of the service, and whether its answer came.
    std::int64_t m_asks = 0;
    bool m_collected = false;
    bool m_placementRun = false;
    std::optional<std::string> m_entry;
    std::shared_ptr<fw::CheckBox> m_share;
    std::shared_ptr<fw::Button> m_collect, m_close;
    // The ticket icon while it plays in the popup's layer.
    std::shared_ptr<rt::DisplayObject> m_liftedIcon;
    rt::Lifetime m_countdown;
};

} // namespace bonus
