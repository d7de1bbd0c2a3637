// A real screen asks the game service and is closed before the answers
// come: neither the answers nor the errors reach it. The callbacks write into
// the screen, so under the sanitizer build a call that did come through
// would be a use after free; without it the counter outside shows it.
#include <gtest/gtest.h>

#include <memory>

#include "framework/tests/display/ScreenFixture.h"
#include "standins/gameservice/service/EmbeddedConnector.h"
#include "standins/gameservice/service/Service.h"

namespace {

class AskingScreen : public fwtest::PlainScreen {
public:
    // Every answer or error any screen of this kind hears.
    static inline int heard = 0;

    void ask(gs::Client& client) {
        auto answered = [this](auto&&...) {
            ++m_answers;
            ++heard;
        };
        auto failed = [this](const gs::Error&) {
            ++m_errors;
            ++heard;
        };
        client.objectDatabase().loadOrCreate(lifetime(), "PlayerObjects", client.connectUserId(), answered, failed);
        client.vault().refresh(lifetime(), answered, failed);
        client.multiplayer().listRooms(lifetime(), "Session_V2", {}, 10, 0, answered, failed);
        // One that can only fail: saving nothing.
        client.objectDatabase().saveChanges(lifetime(), nullptr, false, false, answered, failed);
    }
    int answers() const { return m_answers; }
    int errors() const { return m_errors; }

private:
    int m_answers = 0;
    int m_errors = 0;
};

gs::ServiceSettings settings() {
    gs::ServiceSettings s;
    s.gameId = "bingo-test";
    s.siteLoginSecret = "site-secret-for-tests";
    s.contentBase = "file:///data";
    s.nowMs = [] { return std::int64_t{1'700'000'000'000}; };
    return s;
}

class ScreenRequests : public fwtest::ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        AskingScreen::heard = 0;
        rt::Lifetime life;
        connector.connect(life, "bingo-test", "public", "mbscreen", "", [this](gs::ClientPtr c) { client = c; },
                          {});
        ASSERT_TRUE(loop.runUntil([&] { return client != nullptr; }, 200)) << "no guest connection";
    }
    void TearDown() override {
        client.reset();
        ScreenFixture::TearDown();
    }

    gs::Service service{loop, settings()};
    gs::EmbeddedConnector connector{service, loop};
    gs::ClientPtr client;
};

TEST_F(ScreenRequests, AClosedScreenIsNeverCalledBackAndAnOpenOneIs) {
    auto closing = fw::create<AskingScreen>();
    manager->addPopUpScreen(closing);
    closing->ask(*client);
    manager->removePopupScreen(closing);
    closing.reset(); // the screen is gone while its requests are in flight
    loop.advanceFrames(20);
    EXPECT_EQ(AskingScreen::heard, 0);

    // The same requests of a screen still shown are answered, so the silence
    // above is the closing's doing and not requests that never complete.
    auto open = fw::create<AskingScreen>();
    manager->addPopUpScreen(open);
    open->ask(*client);
    loop.advanceFrames(20);
    EXPECT_EQ(open->answers(), 3);
    EXPECT_EQ(open->errors(), 1);
    EXPECT_EQ(AskingScreen::heard, 4);
}

} // namespace
