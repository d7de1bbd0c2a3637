// The platform's side of the start-up: the web build logs in to the social
// network through the service's login popup, once the popup is made.
#include "app/LateNeighbour.h"
#include "app/platform/PlatformNeighbours.h"
#include "app/startup/ServiceLoginPopup.h"

namespace bingo {

namespace {

class LoginPopupDoor final : public PlatformLoginPopup {
public:
    explicit LoginPopupDoor(LateNeighbour<ServiceLoginPopup> popup) : m_popup(popup) {}
    void open(const std::string& gameId, const std::vector<std::string>& perms, const std::string& partnerId,
              ConnectSuccess success, std::function<void(std::string)> failure) override {
        if (ServiceLoginPopup* popup = m_popup.get()) popup->open(gameId, perms, partnerId, std::move(success), std::move(failure));
        else if (failure) failure("no login popup yet");
    }

private:
    LateNeighbour<ServiceLoginPopup> m_popup;
};

} // namespace

std::shared_ptr<PlatformLoginPopup> platformLoginPopup(const std::unique_ptr<ServiceLoginPopup>& popup) {
    return std::make_shared<LoginPopupDoor>(LateNeighbour<ServiceLoginPopup>::of(popup));
}

} // namespace bingo
