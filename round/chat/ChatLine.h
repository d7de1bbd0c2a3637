#pragma once
// One chat line laid out: the sender's name in its colour, then the message
// cut into text and smiley pictures wherever a smiley's symbol occurs. The
// message is never read as markup: its text goes into runs as it is.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "round/chat/ChatSmileys.h"
#include "runtime/richtext/RichParagraph.h"
#include "runtime/richtext/RichText.h"

namespace bingo::round {

// The seven name colours (0xRRGGBB) a line without its own colour draws from.
extern const std::uint32_t kChatNamePalette[7];

// The one text format of the input and the lines.
rt::RunFormat chatTextFormat(std::uint32_t colour = 0x000000);

// The colour text's leading digits as an integer (0, black, without any);
// -1 draws a palette colour with pick(7).
std::uint32_t chatNameColour(std::string_view colourText, const std::function<std::size_t(std::size_t)>& pick);

struct ChatMessagePart {
    std::string text;  // a text part when smiley < 0
    int smiley = -1;   // index into the smiley list
};
// The message cut at every smiley symbol, smileys tried in list order at
// each position; a match does not skip characters, so symbols may share
// characters. An empty message is one empty text part.
std::vector<ChatMessagePart> chatMessageParts(std::string_view message, const std::vector<SmileyEntry>& smileys);

// A smiley picture for a line or the input; null when there is none.
using SmileyClipFactory = std::function<std::shared_ptr<rt::DisplayObject>(const SmileyEntry&, std::string_view mode)>;

class ChatCell {
public:
    static constexpr double kHeight = 300;     // the composition area's height
    static constexpr double kRightInset = 5;
    static constexpr double kBackgroundPad = 5;

    // background: the line clip's "background" child, when the art has one.
    ChatCell(const std::string& senderId, const std::string& user, const std::string& message, double width,
             const std::string& colour, const std::vector<SmileyEntry>& smileys, const SmileyClipFactory& makeSmiley,
             const std::function<std::size_t(std::size_t)>& pick,
             std::shared_ptr<rt::DisplayObjectContainer> clip = nullptr);

    const std::shared_ptr<rt::DisplayObjectContainer>& content() const { return m_content; }
    const std::shared_ptr<rt::RichText>& text() const { return m_text; }
    std::uint32_t colour() const { return m_colour; }
    const std::string& senderId() const { return m_senderId; }
    // The line's height in the list: the text's plus the pad.
    double height() const;
    // Lays the text out again (a picture finished loading) and fits the background.
    void relayout();

private:
    std::string m_senderId;
    std::uint32_t m_colour = 0;
    std::shared_ptr<rt::DisplayObjectContainer> m_content;
    std::shared_ptr<rt::RichText> m_text;
    std::shared_ptr<rt::DisplayObject> m_background;
};

} // namespace bingo::round
