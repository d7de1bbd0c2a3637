#include "round/chat/Chat.h"

#include "framework/util/StringUtil.h"

namespace bingo::round {

std::string chatWelcomeLine(const std::string& welcome, const std::string& type, int roomId, const std::string& name,
                            bool firstBuild) {
    std::string line = welcome + name;
    // The box built for the first room says a little more than later welcomes.
    if (type == "puppies" || (firstBuild && type == "caterpillar")) line += " Room";
    line += "!";
    if ((type == "blackout" && roomId != 70) || (firstBuild && roomId == 650))
        line += " This is a BLACKOUT room! Daub all numbers on a card to get bingo!";
    if (type == "puppies") line += " Get the animal across the path to earn a Bingo!";
    if (type == "pandaJam") line += " Bring all of the pandas to the bottom of the card to win.";
    return line;
}

bool tripsRepeatRule(const std::u32string& text) {
    char32_t previous = 0;
    bool havePrevious = false;
    int repeats = 0;
    for (char32_t c : text) {
        if (havePrevious && c == previous) {
            if (++repeats >= Chat::CHAR_REPEATING_FLOOD_THRESHOLD) return true;
        } else {
            previous = c;
            havePrevious = true;
            repeats = 0;
        }
    }
    return false;
}

Chat::Chat(rt::Loop& loop, ChatHost host, ChatOutput::Geometry list, double inputWidth, double inputHeight)
    : m_loop(loop), m_host(std::move(host)), m_inputWidth(inputWidth), m_inputHeight(inputHeight),
      m_content(std::make_shared<rt::Sprite>()), m_output(list) {
    m_content->addChild(m_output.content());
    m_blockNotice = m_host.text ? m_host.text("IDS_TAVI_BLOCK_CHAT") : "";
    m_repeatNotice = m_host.text ? m_host.text("IDS_TAVI_CHAR_BLOCK_CHAT") : "";
    m_rememberedRoom = m_host.roomId ? m_host.roomId() : 0;
    addWelcomeLine(true);
    addInputText();
}

Chat::~Chat() {
    m_loop.cancelTimer(m_messageTimer);
    m_loop.cancelTimer(m_blockTimer);
}

void Chat::addWelcomeLine(bool firstBuild) {
    addSystemLine(chatWelcomeLine(m_host.text ? m_host.text("IDS_TAVI_CHAT_WELCOME") : "Welcome to the ",
                                  m_host.roomType ? m_host.roomType() : "", m_host.roomId ? m_host.roomId() : 0,
                                  m_host.roomName ? m_host.roomName() : "", firstBuild));
}

void Chat::addSystemLine(const std::string& text) {
    m_output.addCell(std::make_shared<ChatCell>("", text, "", m_output.widthMask(), "-1", std::vector<SmileyEntry>{},
                                                m_host.makeSmiley, m_host.pick));
}

void Chat::updateMsgChat(const std::string& id, const std::string& name, const std::string& text,
                         const std::string& colour) {
    if (m_coverShown) return; // dropped, not kept for later
    auto smileys = m_host.smilies ? m_host.smilies() : std::vector<SmileyEntry>{};
    m_output.addCell(std::make_shared<ChatCell>(id, name, text, m_output.widthMask(), colour, smileys,
                                                m_host.makeSmiley, m_host.pick));
}

void Chat::reset() {
    const int room = m_host.roomId ? m_host.roomId() : 0;
    if (room == m_rememberedRoom) return;
    m_rememberedRoom = room;
    clearRoom();
}

void Chat::clearRoom() {
    m_output.reset();
    m_smilePanelVisible = false;
    m_coverShown = false;
    addWelcomeLine(false);
}

void Chat::enableChat(bool on) { m_coverShown = !on; }

void Chat::addInputText() {
    if (m_input) m_content->removeChild(*m_input);
    m_input = std::make_shared<rt::RichTextInput>(m_inputWidth > 5 ? m_inputWidth - 5 : 1, m_inputHeight);
    m_input->setDefaultFormat(chatTextFormat());
    m_content->addChild(m_input);
}

void Chat::addSmilieInputText(const SmileyEntry& smiley) {
    auto graphic = m_host.makeSmiley ? m_host.makeSmiley(smiley, ChatSmileMode::TOOLTIP_IMPUT) : nullptr;
    if (!graphic) graphic = std::make_shared<rt::Sprite>();
    m_input->appendGraphic(graphic);
    const int end = m_input->length();
    m_input->setSelection(end, end);
    m_smilePanelVisible = false;
    m_inserted.push_back({graphic, smiley.symbol});
}

void Chat::sendClicked() { trySend(); }

void Chat::inputKeyDown(unsigned keyCode) {
    if (keyCode == 13 && !m_coverShown) trySend();
}

void Chat::trySend() {
    if (!m_writingAllowed) return;
    const std::u32string chars = m_input->paragraph().characters();
    if (tripsRepeatRule(chars)) return block(m_repeatNotice);
    if (chars.empty()) return;
    if (m_messageCounter != 0) return block(m_blockNotice);
    m_messageCounter = 1;
    m_messageTimer = m_loop.setTimeout(kMessageWindowMs, m_life.guard([this] { m_messageCounter = 0; }));
    send(m_input->plainText());
}

void Chat::block(const std::string& notice) {
    m_writingAllowed = false;
    m_loop.cancelTimer(m_blockTimer);
    m_blockTimer = m_loop.setTimeout(kBlockMs, m_life.guard([this] { m_writingAllowed = true; }));
    addSystemLine(notice);
    m_input->setSelection(0, m_input->caretIndex());
    m_inserted.clear();
}

std::string Chat::outgoingText() const {
    std::string out;
    for (const auto& part : m_input->paragraph().parts()) {
        if (const auto* run = std::get_if<rt::TextRun>(&part)) {
            out += run->text;
            continue;
        }
        const auto& graphic = std::get<rt::InlineGraphic>(part).graphic;
        for (const auto& rec : m_inserted)
            if (rec.graphic == graphic) {
                out += rec.symbol;
                break;
            }
    }
    return out;
}

void Chat::send(const std::string& plain) {
    if (!plain.empty() && plain != kPlaceholderText) {
        std::string text = outgoingText();
        addInputText();
        if (m_host.sendChatMessage) m_host.sendChatMessage(text);
    }
    m_input->setSelection(0, 0);
    m_inserted.clear();
}

} // namespace bingo::round
