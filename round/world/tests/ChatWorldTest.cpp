// The chat in the play world on the web, against the embedded service: a
// line typed in the box goes out, comes back through the word filter and
// shows with the sender's name; a web guest's chat stays covered; phones
// have no chat box.
#include "WorldFixture.h"

#include "round/chat/BadWords.h"

namespace bingo::round::test {
namespace {

class ChatWorld : public WorldFixture {
protected:
    WorldServices chatServices(bool guest = false) {
        WorldServices s = services();
        s.webGuest = guest;
        s.chat.text = [](const std::string& id) { return id == "IDS_TAVI_CHAT_WELCOME" ? "Welcome to the " : id; };
        return s;
    }
    std::vector<std::string> shownLines() {
        std::vector<std::string> out;
        for (const auto& cell : world->chat()->output().cells()) out.push_back(cell->text()->plainText());
        return out;
    }
};

TEST_F(ChatWorld, ALineSentComesBackFiltered) {
    BadWords::setEntries({"darn", "*heck*"});
    host.chatFilter = [](const std::string& t) { return BadWords::Filter(t); };
    ASSERT_TRUE(connect());
    makeWorld(chatServices());
    ASSERT_NE(world->chat(), nullptr);
    const auto before = shownLines().size();

    world->chat()->input()->replaceSelection("well d a r n it, what the checking");
    world->chat()->inputKeyDown(13);
    ASSERT_TRUE(loop.runUntil([&] { return shownLines().size() > before; }, 200));
    EXPECT_EQ(shownLines().back(), "Ana: well **** it, what the ****");
    // The sender id arrives with the room's prefix dropped: a named line.
    EXPECT_EQ(world->chat()->output().cells().back()->senderId(), "mbworld");
    BadWords::reset();
}

TEST_F(ChatWorld, AWebGuestNeitherReadsNorWrites) {
    ASSERT_TRUE(connect());
    makeWorld(chatServices(true));
    ASSERT_NE(world->chat(), nullptr);
    EXPECT_TRUE(world->chat()->coverShown());
    world->updateMsgChat("7", "Bo", "hello", "-1");
    EXPECT_EQ(shownLines().size(), 1u); // the welcome only
    world->reset();
    EXPECT_TRUE(world->chat()->coverShown());
}

TEST_F(ChatWorld, PhonesHaveNoChatBox) {
    ASSERT_TRUE(connect());
    WorldServices s = chatServices();
    s.mobile = true;
    s.device = CardDevice::Phone;
    makeWorld(std::move(s));
    EXPECT_EQ(world->chat(), nullptr);
    world->updateMsgChat("7", "Bo", "hello", "-1"); // dropped
}

} // namespace
} // namespace bingo::round::test
