#pragma once
// The gift that came with a push notification on a device: some tickets,
// coins or power-ups, collected with one button ("giftNotification_popUp" of
// the "ui" library). The close button collects too: a gift cannot be
// declined. The gift is redeemed once through the game service by its gift
// id, and the service says what it is worth: the amount the record carries
// is only shown. Then the lobby goes on with its entry popups.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "framework/screens/BingoUIScreen.h"

namespace rt {
class MovieClip;
}

namespace lobby {

// What a gift record asks for: its kind word ("tickets", "coins", "powerUps"),
// none for a reward type other than 0, 1 or 2.
std::optional<std::string> giftKind(const std::string& rewardType);
// "Here's a " followed by the amount above 1.
std::string giftLine(long long amount);

struct GiftServices {
    // Redeems the gift id at the service: done(true, reward type, amount) once,
    // done(false, ...) when the service refuses it (already redeemed, unknown).
    std::function<void(const std::string& giftId, std::function<void(bool ok, int rewardType, long long amount)> done)>
        redeem;
    // Credits what the service granted and refreshes the top bar's counter.
    std::function<void(int rewardType, long long amount)> credit;
    std::function<void()> lobbyContinue;
};

class NotificationGiftPopup : public fw::BingoUIScreen {
public:
    using GiftRecord = std::map<std::string, std::string>;
    static constexpr const char* kLibrary = "ui";
    static constexpr const char* kClass = "giftNotification_popUp";
    static constexpr double kNoticeMs = 5000;
    const char* className() const override { return "NotificationGiftPopup"; }

    // Builds it for the record (with its "giftId") and puts it on the popup
    // list; null (and a timed notice) when the art is missing.
    static std::shared_ptr<NotificationGiftPopup> show(GiftRecord gift, std::shared_ptr<const GiftServices> services);

    NotificationGiftPopup(fw::PropertySet props, GiftRecord gift, std::shared_ptr<const GiftServices> services)
        : fw::BingoUIScreen(std::move(props)), m_gift(std::move(gift)), m_services(std::move(services)) {}
    // Either button: the reward animation, then the redemption and the credit.
    void collect();
    bool collecting() const { return m_collecting; }

protected:
    void init() override;

private:
    void redeemAndLeave();
    std::shared_ptr<rt::MovieClip> rewardAnimation() const;

    GiftRecord m_gift;
    std::shared_ptr<const GiftServices> m_services;
    std::optional<std::string> m_kind;
    std::shared_ptr<fw::Button> m_close, m_collect;
    bool m_collecting = false;
};

} // namespace lobby
