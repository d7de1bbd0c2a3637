/*
 * Builds one chat line from its raw strings. chatNameColour turns the colour text into a number,
 * chatMessageParts cuts the message into text and smiley indices, and the ChatCell constructor
 * appends the name and those parts to one rich text in order. relayout then composes the text and
 * fits the background to height(), the same height the list stacks lines by.
 */
#include "round/chat/ChatLine.h"

#include <cctype>

#include "runtime/display/Sprite.h"

namespace bingo::round {

const std::uint32_t kChatNamePalette[7] = {0x006E15, 0xA63D3D, 0xB206B4, 0xFFBB2F, 0xDC0201, 0x0292F3, 0xE69FE1};

rt::RunFormat chatTextFormat(std::uint32_t colour) {
    rt::RunFormat f;
    f.font = "Tahoma";
    f.size = 12;
    f.color = colour;
    return f;
}

// Reads only as far as the decimal digits go: "16711680" gives 0xFF0000, while "0xFF0000" stops at
// the x and gives black.
std::uint32_t chatNameColour(std::string_view text, const std::function<std::size_t(std::size_t)>& pick) {
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    long long value = 0;
    bool any = false;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        any = true;
        value = value * 10 + (text[i] - '0');
        if (value > 0xFFFFFFFFLL) break; // far past any colour: keep the low bits below
    }
    if (!any) return 0x000000;
    // The remainder keeps the index inside the seven colours whatever pick returns; without a pick
    // the first colour is taken.
    if (negative && value == 1) return kChatNamePalette[pick ? pick(7) % 7 : 0];
    if (negative) value = -value;
    // -2 wraps to 0xFFFFFFFE, which the mask cuts to 0xFFFFFE.
    return static_cast<std::uint32_t>(value) & 0xFFFFFF;
}

// With ":)" and ")(" in the list, "a:)(b" becomes text "a", smiley 0, smiley 1, text "b": the
// second match starts at 2, before cut (3), so no text goes in between.
std::vector<ChatMessagePart> chatMessageParts(std::string_view message, const std::vector<SmileyEntry>& smileys) {
    std::vector<ChatMessagePart> parts;
    std::size_t cut = 0;
    for (std::size_t p = 0; p < message.size(); ++p) {
        for (std::size_t s = 0; s < smileys.size(); ++s) {
            const std::string& symbol = smileys[s].symbol;
            // An empty symbol would match everywhere; such a smiley cannot be written.
            if (symbol.empty() || message.compare(p, symbol.size(), symbol) != 0) continue;
            if (p > cut) parts.push_back({std::string(message.substr(cut, p - cut)), -1});
            parts.push_back({{}, static_cast<int>(s)});
            cut = p + symbol.size();
        }
    }
    if (cut < message.size()) parts.push_back({std::string(message.substr(cut)), -1});
    if (parts.empty()) parts.push_back({std::string(message), -1});
    return parts;
}

ChatCell::ChatCell(const std::string& senderId, const std::string& user, const std::string& message, double width,
                   const std::string& colour, const std::vector<SmileyEntry>& smileys,
                   const SmileyClipFactory& makeSmiley, const std::function<std::size_t(std::size_t)>& pick,
                   std::shared_ptr<rt::DisplayObjectContainer> clip)
    : m_senderId(senderId), m_colour(chatNameColour(colour, pick)),
      m_content(clip ? std::move(clip) : std::make_shared<rt::Sprite>()), m_text(std::make_shared<rt::RichText>()) {
    m_background = m_content->getChildByName("background");
    // With no sender id the user string stands alone, without the colon.
    m_text->appendText(senderId.empty() ? user : user + ": ", chatTextFormat(m_colour));
    for (const auto& part : chatMessageParts(message, smileys)) {
        if (part.smiley < 0) {
            m_text->appendText(part.text, chatTextFormat());
            continue;
        }
        auto picture = makeSmiley ? makeSmiley(smileys[static_cast<std::size_t>(part.smiley)], ChatSmileMode::TOOLTIP_CELL)
                                  : nullptr;
        // Without a picture the symbol stays readable.
        if (picture) m_text->appendGraphic(std::move(picture));
        else m_text->appendText(smileys[static_cast<std::size_t>(part.smiley)].symbol, chatTextFormat());
    }
    // The wrap width never falls below 1: a width of 200 gives 195, one of 5 or less gives 1.
    m_text->setWrapWidth(width > kRightInset ? width - kRightInset : 1);
    m_content->addChild(m_text);
    // A hand over the line: a click on it closes the smiley tooltip.
    if (auto sprite = std::dynamic_pointer_cast<rt::Sprite>(m_content)) sprite->setButtonMode(true);
    relayout();
}

double ChatCell::height() const { return m_text->textHeight() + kBackgroundPad; }

void ChatCell::relayout() {
    // The text is recomposed first because height() reads its measured height.
    m_text->recompose();
    if (m_background) m_background->setHeight(height());
}

} // namespace bingo::round
