// The console's test messages: made on the client, as if friends had sent
// them, so the inbox's rows and the top bar's badge can be looked at without
// a second player.
#include <array>
#include <cstdint>

#include "app/LateNeighbour.h"
#include "app/console/ConsoleProviders.h"
#include "app/social/ShellSocial.h"
#include "framework/dev/Dev.h"
#include "runtime/core/EpochClock.h"
#include "runtime/core/Random.h"
#include "service/FBManager.h"

namespace bingo {

namespace {

class TestMessages final : public ConsoleInbox {
public:
    explicit TestMessages(LateNeighbour<ShellSocial> social) : m_social(social) {}
    void addMessages(int amount) override {
        ShellSocial* social = m_social.get();
        if (!social || amount <= 0) return;
        const auto& friends = social->neighbours().login->friends();
        // Each message names a friend as its sender; with none there is no
        // one to name, so none is made.
        if (friends.empty()) {
            fw::Dev::log("addMessages: the player has no friends to send test messages");
            return;
        }
        static constexpr std::array<const char*, 2> kTypes{"gift", "help"};
        static constexpr std::array<const char*, 4> kGifts{"send_ten_coins", "tickets", "power_up", "coins"};
        auto& random = rt::Random::instance();
        const std::int64_t now = rt::EpochClock::nowMs();
        std::int64_t id = now;
        std::vector<social::WrpMessage> made;
        for (int i = 0; i < amount; ++i) {
            social::WrpMessage m;
            m.uid = std::to_string(id++);
            m.type = kTypes[static_cast<std::size_t>(random.range(0, static_cast<std::int64_t>(kTypes.size()) - 1))];
            m.text = "Test Message " + std::to_string(i + 1) + "!";
            m.from = friends[static_cast<std::size_t>(i) % friends.size()].uid();
            m.data = kGifts[static_cast<std::size_t>(random.range(0, static_cast<std::int64_t>(kGifts.size()) - 1))];
            m.version = "2.6";
            m.read = false;
            m.readTime = 0;
            m.createTime = static_cast<double>(now);
            made.push_back(std::move(m));
        }
        social->messages().addToInbox(made);
    }

private:
    LateNeighbour<ShellSocial> m_social;
};

} // namespace

std::shared_ptr<ConsoleInbox> consoleInbox(const std::unique_ptr<ShellSocial>& social) {
    return std::make_shared<TestMessages>(LateNeighbour<ShellSocial>::of(social));
}

} // namespace bingo
