// The shell's side of the room content: the main object's loading overlay
// and the service's clock.
#include "app/StartupShell.h"
#include "app/room/RoomContentNeighbours.h"

#include "app/Bingo.h"
#include "app/Main.h"
#include "framework/time/TimeStamp.h"

namespace bingo {

std::shared_ptr<RoomContentRootServices> StartupShell::roomContentRootServices() {
    class RootSide final : public RoomContentRootServices {
    public:
        void showLoading() override {
            if (Bingo* game = Main::game()) game->showLoading("");
        }
        void hideLoading() override {
            if (Bingo* game = Main::game()) game->hideLoading();
        }
        std::int64_t todayMidnight() override { return static_cast<std::int64_t>(fw::TimeStamp::todayTime()); }
    };
    return std::make_shared<RootSide>();
}

} // namespace bingo
