#pragma once
// The in-room chat box of the web builds: a one-line rich input (text and
// smiley pictures), the list of received lines, flood control (one message
// a second, no character six times in a row), the welcome line of the room
// and the off cover. Sending adds no line: every line shown comes back from
// the room, or is the box's own notice.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "round/chat/ChatLine.h"
#include "round/chat/ChatOutput.h"
#include "round/chat/ChatSmilePanel.h"
#include "runtime/core/Lifetime.h"
#include "runtime/core/Loop.h"
#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/richtext/RichTextInput.h"
#include "runtime/tween/Tweener.h"

namespace bingo::round {

// What the box needs of the room, the locale and the smileys.
struct ChatHost {
    std::function<std::string()> roomType;
    std::function<int()> roomId;
    std::function<std::string()> roomName;
    // The room's sendChatMessage (it trims, and sends nothing for nothing).
    std::function<void(const std::string&)> sendChatMessage;
    std::function<std::string(const std::string& id)> text; // locale text by id
    std::function<std::vector<SmileyEntry>()> smilies;       // the panel's list, in grid order
    SmileyClipFactory makeSmiley;
    std::function<std::size_t(std::size_t)> pick; // random index below n
    // The smiley manager and the smileys' pictures and tooltip art; without
    // a manager the box has no smiley panel.
    SmileySource* smileySource = nullptr;
    SmileyPicture smileyPicture;
    std::function<std::shared_ptr<rt::DisplayObjectContainer>()> tooltipArt;
    bool standaloneWeb = false;
    // A new line clip (class "chatCell"); none leaves the line without art.
    std::function<std::shared_ptr<rt::DisplayObjectContainer>()> lineArt;
};

// The welcome line: built with the box (firstBuild) or when the chat is cleared.
std::string chatWelcomeLine(const std::string& welcome, const std::string& type, int roomId, const std::string& name,
                            bool firstBuild);

// 6 equal characters in a row (a character and 5 repeats) are too many.
bool tripsRepeatRule(const std::u32string& text);

class Chat {
public:
    static constexpr int CHAR_REPEATING_FLOOD_THRESHOLD = 5;
    static constexpr double kMessageWindowMs = 1000;
    static constexpr double kBlockMs = 2000;
    static constexpr double kCoverFadeS = 1.0;
    static constexpr const char* kPlaceholderText = "Type message";

    // art: the box clip (class "chat" of "ingameUI"); without it the box is
    // a plain sprite with a list and an input of the given sizes.
    Chat(rt::Loop& loop, ChatHost host, std::shared_ptr<rt::DisplayObjectContainer> art = nullptr,
         ChatOutput::Geometry list = {}, double inputWidth = 200, double inputHeight = 20);
    ~Chat();
    Chat(const Chat&) = delete;
    Chat& operator=(const Chat&) = delete;

    void updateMsgChat(const std::string& id, const std::string& name, const std::string& text, const std::string& colour);
    void reset();
    void clearRoom();
    void enableChat(bool on);
    void addSmilieInputText(const SmileyEntry& smiley);
    void addInputText();

    // The send button, and a key-down in the input (Enter sends while the
    // cover is hidden).
    void sendClicked();
    void inputKeyDown(unsigned keyCode);

    const std::shared_ptr<rt::DisplayObjectContainer>& content() const { return m_content; }
    // The smiley button: hides the tooltip and opens or closes the panel.
    void smileClicked();
    // The off button of the box and the one on the cover.
    void offClicked();
    void onClicked();
    // Called when the smiley panel opens.
    std::function<void()> onSmilePanelOpened;
    ChatOutput& output() { return m_output; }
    const std::shared_ptr<rt::RichTextInput>& input() const { return m_input; }
    bool coverShown() const { return m_coverShown; }
    bool writingAllowed() const { return m_writingAllowed; }
    std::size_t insertedSmileys() const { return m_inserted.size(); }
    // The smiley panel's visibility (the panel itself belongs to the smiley code).
    bool smilePanelVisible() const { return m_smilePanelVisible; }
    void setSmilePanelVisible(bool v);
    ChatSmilePanel* smilePanel() const { return m_smilePanel.get(); }
    void hideSmilieToolTip();

private:
    struct Inserted {
        std::shared_ptr<rt::DisplayObject> graphic;
        std::string symbol;
    };
    void trySend();
    void send(const std::string& plain);
    void block(const std::string& notice);
    void focusInput();
    void addSystemLine(const std::string& text);
    void addWelcomeLine(bool firstBuild);
    std::string outgoingText() const;
    void wireArt(ChatOutput::Geometry& list);
    void listenClick(const std::shared_ptr<rt::DisplayObjectContainer>& parent, const char* name, std::function<void()> fn);
    // At once, or faded over a second (then hidden when faded out).
    void showCover(bool shown, bool fade = false);

    rt::Loop& m_loop;
    ChatHost m_host;
    double m_inputWidth, m_inputHeight;
    std::shared_ptr<rt::DisplayObjectContainer> m_content, m_chatMc, m_cover;
    double m_inputX = 0, m_inputY = 0;
    ChatOutput m_output;
    std::shared_ptr<rt::RichTextInput> m_input;
    std::vector<Inserted> m_inserted;
    int m_rememberedRoom = 0;
    int m_messageCounter = 0;
    bool m_writingAllowed = true;
    bool m_coverShown = false;
    bool m_smilePanelVisible = false;
    rt::TimerId m_messageTimer = 0, m_blockTimer = 0;
    std::string m_blockNotice, m_repeatNotice;
    std::unique_ptr<ChatSmilePanel> m_smilePanel;
    rt::Tweener m_tweener{m_loop};
    rt::TweenId m_coverTween = 0;
    rt::Lifetime m_life;
};

} // namespace bingo::round
