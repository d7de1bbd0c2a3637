#pragma once
// The start-up's login: the social network's or the guest's login with its
// service login popup, and the session's server-restart notice while shown.
#include <memory>

#include "service/FBManager.h"

namespace lobby {
class ServerRestart;
}

namespace bingo {

class ServiceLoginPopup;

struct StartupLogin {
    std::unique_ptr<svc::FBManager> login;
    std::unique_ptr<ServiceLoginPopup> loginPopup;
    std::weak_ptr<lobby::ServerRestart> serverRestart;

    void destroyOwners();
};

} // namespace bingo
