// The entry chain's calls on the platform's services: the device's ad
// placements, and the push and remote notifications with their gifts.
#include "app/lobby/EntryChainNeighbours.h"
#include "platform/Platform.h"
#include "platform/PushNotifications.h"
#include "platform/RemoteNotifications.h"

namespace bingo {

namespace {

// Holds no state of its own: each call goes to static functions, so all instances work on the same
// notifications.
class ChainPlatform final : public EntryChainPlatform {
public:
    void requestPlacement(const std::string& placement) override { Platform::playHavenSendContentRequest(placement); }
    void checkNotifications() override { RemoteNotifications::checkNotificationsArray(); }
    bool giftRecordsLoaded() override { return PushNotifications::isRecordsLoaded(); }
    bool giftWaiting() override { return PushNotifications::hasGiftNotifications(); }
    std::optional<nlohmann::json> nextGift() override {
        // Reading and taking are separate calls: this one peeks, and takeGift does the taking. No
        // record becomes nullopt, not a JSON null.
        auto record = PushNotifications::peekGiftNotification();
        if (!record) return std::nullopt;
        return nlohmann::json(*record);
    }
    // The returned record is dropped here, as nextGift is the call that hands one out.
    void takeGift() override { PushNotifications::getGiftNotification(); }
    void listenForGifts(std::function<bool()> pushReady, std::function<bool()> remoteReady,
                        std::function<void()> open) override {
        // open is copied here because the next line moves it; moving it first would leave the
        // remote hooks an unspecified callback.
        PushNotifications::setLobbyHooks(std::move(pushReady), open);
        RemoteNotifications::setLobbyHooks(std::move(remoteReady), std::move(open));
    }
};

} // namespace

std::shared_ptr<EntryChainPlatform> entryChainPlatform() { return std::make_shared<ChainPlatform>(); }

} // namespace bingo
