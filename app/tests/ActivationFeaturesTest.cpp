// The activation over the other features' neighbours, as the start-up's
// module makes it: each neighbour left out is listed by name while the
// activation lives, and no longer once it is gone (the activation's own
// order is ActivationTest's; the flows play it on the devices).
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/platform/PlatformModule.h"
#include "app/startup/ActivationFeatures.h"
#include "app/startup/StartupModule.h"
#include "runtime/core/Loop.h"
#include "runtime/core/Wiring.h"
#include "standins/gameservice/service/Service.h"
#include "standins/gameservice/service/TokenVerifier.h"

namespace {

using bingo::ActivationFeatures;

// Every neighbour over one object.
class ActivationFakes final : public bingo::ActivationTracking,
                              public bingo::ActivationLobby,
                              public bingo::ActivationRoom,
                              public bingo::ActivationSocial,
                              public bingo::ActivationRootServices {
public:
    void startSession() override {}
    void endSession() override {}
    bool roomListCheckedToday() override { return true; }
    void applyMusicSwitch(bool) override {}
    void stopMusicStream() override {}
    void attachHandlers() override {}
    void detachHandlers() override {}
    bool refreshMessages() override { return true; }
    void listMessages() override {}
    void hideLoading() override {}
};

ActivationFeatures allOf(const std::shared_ptr<ActivationFakes>& fakes) { return {fakes, fakes, fakes, fakes, fakes}; }

bool listed(const std::string& slot) {
    const auto slots = rt::Wiring::emptySlots();
    return std::find(slots.begin(), slots.end(), slot) != slots.end();
}

struct StartUp {
    rt::Loop loop{true};
    bingo::PlatformModule platform;
    bingo::StartupModule startup{loop, platform};
};

TEST(ActivationFeatures, EachLeftOutIsListedWhileTheActivationLives) {
    const struct {
        const char* name;
        void (*leaveOut)(ActivationFeatures&);
    } cases[] = {
        {"tracking", [](ActivationFeatures& n) { n.tracking.reset(); }},
        {"lobby", [](ActivationFeatures& n) { n.lobby.reset(); }},
        {"room", [](ActivationFeatures& n) { n.room.reset(); }},
        {"social", [](ActivationFeatures& n) { n.social.reset(); }},
        {"root", [](ActivationFeatures& n) { n.root.reset(); }},
    };
    const auto fakes = std::make_shared<ActivationFakes>();
    for (const auto& c : cases) {
        const std::string slot = std::string("activation neighbours: ") + c.name;
        StartUp w;
        ActivationFeatures n = allOf(fakes);
        c.leaveOut(n);
        w.startup.createActivation(std::move(n), nullptr);
        EXPECT_TRUE(listed(slot)) << c.name;
        for (const auto& other : cases) {
            if (other.name == c.name) continue;
            EXPECT_FALSE(listed(std::string("activation neighbours: ") + other.name))
                << other.name << " with " << c.name << " left out";
        }
        w.startup.activation.reset();
        EXPECT_FALSE(listed(slot)) << c.name << ": the activation is gone";
    }
}

} // namespace
