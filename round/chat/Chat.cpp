/*
 * Runs the room's chat box: it wires optional art to a line list, a rich text input, a smiley
 * panel and a cover that stands in for the closed chat. Incoming lines go through updateMsgChat
 * into the list; typed ones go through trySend, which applies the repeat and rate limits, and then
 * send, which passes the text to the host. Most art parts and host functions may be absent, and
 * the code falls back or skips them. The cover state, the writing block and the records of
 * inserted smileys are shared between these paths.
 */
#include "round/chat/Chat.h"

#include <stdexcept>

#include "runtime/display/Event.h"
#include "runtime/display/InteractiveObject.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Stage.h"
#include "runtime/tween/DisplayTween.h"

namespace bingo::round {

// For type "puppies" and name "Paris", the welcome "Welcome to the " becomes "Welcome to the Paris
// Room! Get the animal across the path to earn a Bingo!". Room 70 gets no blackout hint for its
// type, and room 650 gets it on the first build whatever its type.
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

// Counts the repeats after the first character of a run, so a run trips the rule at
// CHAR_REPEATING_FLOOD_THRESHOLD + 1 equal characters; with a threshold of 3 that would be "aaaa"
// but not "aaa". A different character starts the count again, and upper and lower case count as
// different.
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

namespace {

// A null parent gives null, so lookups can be chained through missing art and checked once at the
// end.
std::shared_ptr<rt::DisplayObjectContainer> childBox(const std::shared_ptr<rt::DisplayObjectContainer>& parent,
                                                     const char* name) {
    return parent ? parent->getChildByNameAs<rt::DisplayObjectContainer>(name) : nullptr;
}

std::shared_ptr<rt::DisplayObject> child(const std::shared_ptr<rt::DisplayObjectContainer>& parent, const char* name) {
    return parent ? parent->getChildByName(name) : nullptr;
}

// Send does nothing while the input is empty, so it looks disabled and shows
// no hand until there is something to send.
void showSendLook(const std::shared_ptr<rt::DisplayObjectContainer>& chatMc, const rt::RichTextInput& input) {
    auto send = chatMc ? chatMc->getChildByNameAs<rt::MovieClip>("sendBtn") : nullptr;
    if (!send) return;
    const bool something = !input.paragraph().characters().empty();
    send->setButtonMode(something);
    send->setUseHandCursor(something);
    try {
        send->gotoAndStop(something ? "normal" : "disabled");
    } catch (const std::invalid_argument&) {
        send->stop(); // art without the two looks keeps its one
    }
}

} // namespace

// The comma expression runs wireArt before the line list copies the geometry, so sizes measured
// from the art reach m_output. This needs m_content and the members wireArt writes to be declared
// ahead of m_output; a shared_ptr declared later would not yet be constructed when it is assigned.
Chat::Chat(rt::Loop& loop, ChatHost host, std::shared_ptr<rt::DisplayObjectContainer> art, ChatOutput::Geometry list,
           double inputWidth, double inputHeight)
    : m_loop(loop), m_host(std::move(host)), m_inputWidth(inputWidth), m_inputHeight(inputHeight),
      m_content(art ? std::move(art) : std::make_shared<rt::Sprite>()), m_output((wireArt(list), list)) {
    if (auto outputMc = childBox(m_chatMc, "outputMc")) {
        outputMc->addChild(m_output.content());
        auto bar = childBox(outputMc, "scrollBar_mc");
        // Over the lines, as in the art.
        if (bar) outputMc->addChild(bar);
        m_output.attachArt(child(outputMc, "mask_mc"), bar, bar ? bar->getChildByNameAs<rt::Sprite>("ruler_mc") : nullptr);
    } else {
        m_content->addChild(m_output.content());
    }
    m_blockNotice = m_host.text ? m_host.text("IDS_TAVI_BLOCK_CHAT") : "";
    m_repeatNotice = m_host.text ? m_host.text("IDS_TAVI_CHAR_BLOCK_CHAT") : "";
    // Remembering the room now makes a reset() for the same room do nothing, so this first welcome
    // is not followed by a second.
    m_rememberedRoom = m_host.roomId ? m_host.roomId() : 0;
    addWelcomeLine(true);
    listenClick(m_chatMc, "sendBtn", [this] { sendClicked(); });
    listenClick(m_chatMc, "smileBtn", [this] { smileClicked(); });
    listenClick(m_chatMc, "offBtn", [this] { offClicked(); });
    listenClick(m_cover, "offBtn", [this] { onClicked(); });
    if (auto boq = childBox(m_chatMc, "boqMc")) {
        // The buttons live inside the box: holding it from their listeners
        // would keep the box, and the art around it, alive for good.
        std::weak_ptr<rt::DisplayObjectContainer> box = boq;
        const auto hideBox = [box] {
            if (auto held = box.lock()) held->setVisible(false);
        };
        listenClick(boq, "blokBtn", hideBox);
        listenClick(boq, "reportBtn", hideBox);
    }
    if (m_host.smileySource) {
        ChatSmilePanel::Hooks hooks;
        hooks.source = m_host.smileySource;
        hooks.picture = m_host.smileyPicture;
        hooks.tooltipClip = m_host.tooltipArt ? m_host.tooltipArt() : nullptr;
        hooks.standaloneWeb = m_host.standaloneWeb;
        hooks.putIntoInput = [this](const SmileyEntry& e) { addSmilieInputText(e); };
        hooks.hidden = [this] { setSmilePanelVisible(false); };
        m_smilePanel = std::make_unique<ChatSmilePanel>(std::move(hooks));
        // The panel goes into the clip's contenedor_mc, failing that into the clip itself, and
        // without a clip straight into the chat's content.
        auto panelClip = childBox(m_chatMc, "smilePanel");
        if (auto holder = childBox(panelClip, "contenedor_mc")) holder->addChild(m_smilePanel->content());
        else (panelClip ? panelClip : m_content)->addChild(m_smilePanel->content());
        if (panelClip) m_smilePanel->attachArt(child(panelClip, "mask_mc"), child(panelClip, "scrollBar_mc"));
        if (panelClip)
            listenClick(panelClip, "buyBtn", [source = m_host.smileySource] { source->openSmileyShop(); });
        // Lines find their smileys in the panel's list.
        if (!m_host.smilies) m_host.smilies = [this] { return m_smilePanel->smilies(); };
    }
    // Runs after the panel is made, so the panel and its art clip start hidden together with the
    // flag at false.
    setSmilePanelVisible(false);
    addInputText();
}

// The art clip and the panel are separate objects and either may be missing, so both are set here
// beside the flag that smileClicked toggles. Changing one of them elsewhere would let the three
// drift apart.
void Chat::setSmilePanelVisible(bool v) {
    m_smilePanelVisible = v;
    if (auto panel = child(m_chatMc, "smilePanel")) panel->setVisible(v);
    if (m_smilePanel) m_smilePanel->setVisible(v);
}

void Chat::hideSmilieToolTip() {
    if (m_smilePanel) m_smilePanel->hideSmilieToolTip();
}

// Finds the art's parts, hides those that start hidden and overwrites the geometry with their
// measured sizes. Where a part is missing, the values passed to the constructor stand.
void Chat::wireArt(ChatOutput::Geometry& list) {
    m_chatMc = childBox(m_content, "chatMc");
    m_cover = childBox(m_content, "chatOff");
    if (m_cover) {
        m_cover->setVisible(false);
        m_cover->setAlpha(0);
    }
    if (auto panel = child(m_chatMc, "smilePanel")) panel->setVisible(false);
    if (auto boq = child(m_chatMc, "boqMc")) boq->setVisible(false);
    // The art's input is only a placeholder: it is hidden, and addInputText builds the real one at
    // its position and from its size.
    if (auto input = child(m_chatMc, "imputMc")) {
        input->setVisible(false);
        m_inputX = input->x();
        m_inputY = input->y();
        m_inputWidth = input->width();
        m_inputHeight = input->height();
    }
    auto outputMc = childBox(m_chatMc, "outputMc");
    if (auto mask = child(outputMc, "mask_mc")) {
        mask->setVisible(false);
        list.top = mask->y();
        list.width = mask->width();
        list.height = mask->height();
    }
    auto bar = childBox(outputMc, "scrollBar_mc");
    if (auto track = child(bar, "background_mc")) list.trackHeight = track->height();
    if (auto thumb = child(bar, "ruler_mc")) list.thumbHeight = thumb->height();
    if (bar) bar->setVisible(false);
}

// A missing button is skipped without notice, which lets the constructor wire the same names for
// any art.
void Chat::listenClick(const std::shared_ptr<rt::DisplayObjectContainer>& parent, const char* name,
                       std::function<void()> fn) {
    auto button = child(parent, name);
    if (!button) return;
    button->addEventListener(rt::MouseEvent::CLICK, m_life, [fn = std::move(fn)](rt::Event&) { fn(); });
}

void Chat::smileClicked() {
    hideSmilieToolTip();
    setSmilePanelVisible(!m_smilePanelVisible);
    // Closing ends here; the buy display and the opened callback belong to the opening click
    // alone.
    if (!m_smilePanelVisible) return;
    if (m_smilePanel) m_smilePanel->showSmileBuy();
    if (onSmilePanelOpened) onSmilePanelOpened();
}

// The flag is set even without cover art, because updateMsgChat and inputKeyDown go by it and not
// by what is on the display.
void Chat::showCover(bool shown, bool fade) {
    m_coverShown = shown;
    if (!m_cover) return;
    // The box under the cover goes at once, and comes back at once with
    // the fading cover no longer taking the pointer nor showing its own
    // button: the two never both show buttons where only one takes clicks.
    if (m_chatMc) m_chatMc->setVisible(!shown);
    m_cover->setMouseEnabled(shown);
    m_cover->setMouseChildren(shown);
    if (auto on = child(m_cover, "offBtn")) on->setVisible(shown);
    // Drops a fade still under way, so that two fades don't pull the alpha in opposite directions
    // and an old fade-out can't hide a cover that has just been shown again.
    if (m_coverTween) m_tweener.kill(m_coverTween);
    m_coverTween = 0;
    if (!fade) {
        m_cover->setVisible(shown);
        m_cover->setAlpha(shown ? 1 : 0);
        return;
    }
    // The cover must be visible while its alpha moves in either direction; after a fade-out,
    // onComplete hides it.
    m_cover->setVisible(true);
    rt::TweenOptions options;
    options.onComplete = [this, shown] {
        m_coverTween = 0;
        if (!shown) m_cover->setVisible(false);
    };
    m_coverTween = rt::DisplayTween::to(m_tweener, m_cover, kCoverFadeS, {{"alpha", shown ? 1.0 : 0.0}}, std::move(options));
}

// Both buttons are named "offBtn": the one in the chat box closes the chat, the one on the cover
// opens it again.
void Chat::offClicked() { showCover(true, true); }
void Chat::onClicked() { showCover(false, true); }

// Both timers' callbacks write to this object, so neither may stay pending after it.
Chat::~Chat() {
    m_loop.cancelTimer(m_messageTimer);
    m_loop.cancelTimer(m_blockTimer);
}

void Chat::addWelcomeLine(bool firstBuild) {
    addSystemLine(chatWelcomeLine(m_host.text ? m_host.text("IDS_TAVI_CHAT_WELCOME") : "Welcome to the ",
                                  m_host.roomType ? m_host.roomType() : "", m_host.roomId ? m_host.roomId() : 0,
                                  m_host.roomName ? m_host.roomName() : "", firstBuild));
}

// A system line speaks for the room, not for a player: it is written in the
// lines' own black, which reads on the line's white, where a name colour
// drawn at random (the palette's yellow or pink) would not.
void Chat::addSystemLine(const std::string& text) {
    // Id, name and smiley list are empty, so the cell gets no player and no smiley entries to look
    // for in the text.
    m_output.addCell(std::make_shared<ChatCell>("", text, "", m_output.widthMask(), "0", std::vector<SmileyEntry>{},
                                                m_host.makeSmiley, m_host.pick,
                                                m_host.lineArt ? m_host.lineArt() : nullptr));
}

void Chat::updateMsgChat(const std::string& id, const std::string& name, const std::string& text,
                         const std::string& colour) {
    if (m_coverShown) return; // dropped, not kept for later
    // The list is asked for with each line, so a line uses the smileys known when it arrives.
    auto smileys = m_host.smilies ? m_host.smilies() : std::vector<SmileyEntry>{};
    auto cell = std::make_shared<ChatCell>(id, name, text, m_output.widthMask(), colour, smileys, m_host.makeSmiley,
                                           m_host.pick, m_host.lineArt ? m_host.lineArt() : nullptr);
    cell->content()->addEventListener(rt::MouseEvent::CLICK, m_life, [this](rt::Event&) { hideSmilieToolTip(); });
    m_output.addCell(std::move(cell));
}

// Clears only on a change of room; calling it again for the same room keeps the lines.
void Chat::reset() {
    const int room = m_host.roomId ? m_host.roomId() : 0;
    if (room == m_rememberedRoom) return;
    m_rememberedRoom = room;
    clearRoom();
}

// The welcome is added after the output's reset, which would otherwise take it away too. The cover
// goes without a fade, so the new room starts with its box open.
void Chat::clearRoom() {
    m_output.reset();
    if (m_smilePanel) m_smilePanel->reset();
    setSmilePanelVisible(false);
    showCover(false);
    addWelcomeLine(false);
}

// Switching off also stops both buttons from taking the mouse, so the player can't lift the cover;
// switching on restores them while the cover fades.
void Chat::enableChat(bool on) {
    showCover(!on, true);
    for (const auto& button : {child(m_chatMc, "offBtn"), child(m_cover, "offBtn")})
        if (auto target = std::dynamic_pointer_cast<rt::InteractiveObject>(button)) target->setMouseEnabled(on);
}

// Replaces the input with a new, empty one instead of clearing the old, which is first taken off
// its parent. The width leaves 5 spare and never falls below 1: 200 gives 195, while 4 gives 1.
void Chat::addInputText() {
    if (m_input)
        if (auto parent = m_input->parent()) parent->removeChild(*m_input);
    m_input = std::make_shared<rt::RichTextInput>(m_inputWidth > 5 ? m_inputWidth - 5 : 1, m_inputHeight);
    m_input->setDefaultFormat(chatTextFormat());
    m_input->setX(m_inputX);
    m_input->setY(m_inputY);
    // Enter is left to the box: it sends instead of breaking the line.
    m_input->addEventListener(rt::KeyboardEvent::KEY_DOWN, m_life, [this](rt::Event& e) {
        if (auto* key = dynamic_cast<rt::KeyboardEvent*>(&e)) inputKeyDown(key->keyCode);
    });
    m_input->addEventListener(rt::Event::CHANGE, m_life, [this](rt::Event&) { showSendLook(m_chatMc, *m_input); });
    (m_chatMc ? m_chatMc : m_content)->addChild(m_input);
    showSendLook(m_chatMc, *m_input);
}

void Chat::addSmilieInputText(const SmileyEntry& smiley) {
    auto graphic = m_host.makeSmiley ? m_host.makeSmiley(smiley, ChatSmileMode::TOOLTIP_IMPUT) : nullptr;
    // An empty sprite stands in when the host makes no graphic, so the smiley still has a place in
    // the text and its symbol can be sent.
    if (!graphic) graphic = std::make_shared<rt::Sprite>();
    m_input->appendGraphic(graphic);
    const int end = m_input->length();
    m_input->setSelection(end, end);
    focusInput();
    setSmilePanelVisible(false);
    // Ties this very graphic to its symbol; outgoingText uses the record to turn the picture back
    // into text.
    m_inserted.push_back({graphic, smiley.symbol});
    showSendLook(m_chatMc, *m_input);
}

void Chat::sendClicked() { trySend(); }

void Chat::inputKeyDown(unsigned keyCode) {
    // 13 is the key code of Enter, which is ignored while the cover is up.
    if (keyCode == 13 && !m_coverShown) trySend();
}

// The order of checks decides the answer. During a block nothing happens, not even a new notice,
// and the block is not extended. A repeated run is refused before the rate limit is looked at, and
// empty input is passed over without using up the window. One message opens a window of
// kMessageWindowMs; a second try inside it leads to a block of kBlockMs.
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
    // Keeps at most one block timer pending, so an earlier one can't lift this block too soon.
    m_loop.cancelTimer(m_blockTimer);
    m_blockTimer = m_loop.setTimeout(kBlockMs, m_life.guard([this] { m_writingAllowed = true; }));
    addSystemLine(notice);
    // The refused text stays in the input, with the stretch from its start to the caret selected.
    m_input->setSelection(0, m_input->caretIndex());
    focusInput();
    m_inserted.clear();
}

// Walks the parts in order and writes symbols in place of pictures: "hi ", a graphic recorded as
// ":)" and " all" give "hi :) all". Graphics are matched by pointer, so the same smiley inserted
// twice has two records. A graphic without a record adds nothing.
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
        // The text must be read before addInputText, which swaps in an empty input. The host is
        // called last, when the input is already the new one.
        std::string text = outgoingText();
        addInputText();
        if (m_host.sendChatMessage) m_host.sendChatMessage(text);
    }
    m_input->setSelection(0, 0);
    focusInput();
    // After a send the records point to graphics of the replaced input, so they are dropped before
    // new smileys are added.
    m_inserted.clear();
}

// The player goes on typing without clicking back into the input.
void Chat::focusInput() {
    // An input that is not on a stage has nothing to take the focus from, so the call then does
    // nothing.
    if (rt::Stage* stage = m_input ? m_input->stage() : nullptr) stage->setFocus(m_input.get());
}

} // namespace bingo::round
