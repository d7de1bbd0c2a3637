// The activation over the other features' neighbours, as the start-up's
// module makes it: each neighbour left out is listed by name while the
// activation lives, and no longer once it is gone (the activation's own
// order is ActivationTest's; the flows play it on the devices).
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "LeftOutNeighbours.h"
#include "app/startup/ActivationFeatures.h"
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

TEST(ActivationFeatures, EachLeftOutIsListedWhileTheActivationLives) {
    const std::vector<apptest::LeftOut<ActivationFeatures>> cases = {
        {"tracking", [](ActivationFeatures& n) { n.tracking.reset(); }},
        {"lobby", [](ActivationFeatures& n) { n.lobby.reset(); }},
        {"room", [](ActivationFeatures& n) { n.room.reset(); }},
        {"social", [](ActivationFeatures& n) { n.social.reset(); }},
        {"root", [](ActivationFeatures& n) { n.root.reset(); }},
    };
    const auto fakes = std::make_shared<ActivationFakes>();
    apptest::expectEachLeftOutListed(
        "activation neighbours: ", cases, [&] { return allOf(fakes); },
        [](bingo::StartupModule& startup, ActivationFeatures n) { startup.createActivation(std::move(n), nullptr); },
        [](bingo::StartupModule& startup, const std::string& slot) {
            startup.activation.reset();
            EXPECT_FALSE(apptest::wiringListed(slot)) << slot << ": the activation is gone";
        });
}

} // namespace
