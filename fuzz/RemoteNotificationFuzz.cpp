// A remote notification's payload as the device hands it over: whatever it
// holds, reading its gift id and handing it on finish without escaping errors.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/PushNotifications.h"
#include "platform/RemoteNotifications.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string payload(reinterpret_cast<const char*>(data), size);
    // The installed version and the service's confirmation, as the game gives them.
    bingo::PushNotifications::setAppVersionSource([] { return std::string("2.0"); });
    bingo::PushNotifications::setCustomGiftConfirmer(
        [even = size % 2 == 0](const std::string&, std::function<void(bool)> done) { done(even); });
    (void)bingo::RemoteNotifications::giftIdOf(payload);
    bingo::RemoteNotifications::mobileRemoteNotificationHandler(payload);
    if (size % 3 == 0) bingo::PushNotifications::initPushNotificationsWithInfo("key:push_7,notificationType:0,minClientVersion:1");
    bingo::RemoteNotifications::checkNotificationsArray();
    bingo::RemoteNotifications::reset();
    bingo::PushNotifications::reset();
    return 0;
}
