// The panda room's scripted round: thirteen frames over a fixed board, five
// blocks the player clicks in turn, the highlights moved onto the cards, the
// bingo and the ending pictures over the summary.
#include <algorithm>

#include "framework/controls/LoadingImage.h"
#include "framework/screens/UIManager.h"
#include "framework/util/Utils.h"
#include "rooms/panda/CardPanda.h"
#include "round/cards/Card.h"
#include "round/cards/FourCardsView.h"
#include "round/world/BingoWorld.h"
#include "runtime/display/Event.h"
#include "tutorial/BasicTutorial.h"
#include "tutorial/RoomRound.h"

namespace tutorial {

using bingo::round::BingoWorld;
using bingo::round::CardNumber;

namespace {
constexpr const char* kContinue = "btnContinue";
// Each holder's name in the art with the picture it gets. loadPictures() adds the root and ".png".
constexpr const char* kPictures[3][2] = {{"holderPanda1", "6_Golden"}, {"holderPanda2", "1_basketball"}, {"holderPanda3", "4_Skipper"}};
} // namespace

TPanda::TPanda(fw::PropertySet props, BasicTutorial& flow)
    : RoomRound(std::move(props), flow, kPanda) {}

void TPanda::init() {
    RoomRound::init();
    const TutorialHooks& h = flow().hooks();
    if (h.addPowerUp) h.addPowerUp(TutorialState::kSingleCover, 1);
    else flow().log("panda tutorial: no power-up stock to add the free single cover to");
    std::vector<TutorialPage> pages;
    const std::vector<std::vector<std::string>> shows = {
        {kContinue, "ButtonSkip"}, {}, {kContinue}, {"arrow", "glowBlocks"}, {kContinue}, {kContinue, "glowPandas"},
        {"arrow"}, {"arrow"}, {}, {"arrow", "glowColumn"}, {"arrow"}, {kContinue},
        {kContinue, "holderPanda1", "holderPanda2", "holderPanda3"}};
    // Pages count from 1 and the list from 0: shows[3], with the arrow and glowBlocks, is page 4
    // with the text IDS_TUT_PANDA_4.
    for (std::size_t i = 0; i < shows.size(); ++i) pages.push_back({"IDS_TUT_PANDA_" + std::to_string(i + 1), shows[i]});
    setPages(std::move(pages));
    m_step = 0;
    showFrame(1);
    wireContinue(kContinue);
    onContinue([this] { showFrame(2); });
    wireSkip("ButtonSkip");
    // Armed at once: a purchase on frame 1 starts the round as well.
    armBuy([this] { bought(); });
}

void TPanda::bought() {
    // The hint is hidden while the bought round starts, and comes back on frame 3 once
    // kBuyHiddenMs has passed.
    setContentVisible(false);
    if (BingoWorld* w = world()) w->preStartGame();
    showChild(kContinue, false);
    hideArrow();
    later(kBuyHiddenMs, [this] {
        setContentVisible(true);
        showFrame(3);
        hideArrow();
        onContinue([this] { goToFrame(4, 5); });
    });
}

// Shows a frame now and keeps in marker the frame that the next block click will show:
// goToFrame(4, 5) shows 4, and the click brings 5. The old highlights leave the cards before the
// page changes, and the new ones move after it, since moveHighlights() picks the glows visible at
// that moment.
void TPanda::goToFrame(int frame, int marker) {
    removeHighlights();
    hideArrow();
    showFrame(frame);
    hideArrow();
    moveHighlights();
    m_toFrame = marker;
    later(kStepMs, [this] { blockStep(); });
}

void TPanda::blockStep() {
    if (!content()) return;
    // This step is handed over as the retry. m_step has not moved yet, so the retry plays the same
    // block.
    if (!cardsReady([this] { blockStep(); })) return;
    auto* card = dynamic_cast<rooms::panda::CardPanda*>(card0());
    if (!card) return flow().log("panda tutorial: card 0 is not a panda card");
    if (m_step < kBlocks) {
        // The card's own clicks would go to the room, which knows nothing of
        // these balls: the tutorial daubs its blocks itself.
        for (const auto& cell : card->cells()) cell->noSelect();
        const int row = kBlockList[m_step][0], column = kBlockList[m_step][1];
        m_block = card->getBlockAt(row, column);
        // The previous block's listener is dropped first, so one block at a time answers the
        // script.
        m_clickLife.reset();
        m_blockClip = m_block ? cellClip(*m_block) : nullptr;
        if (!m_block || !m_blockClip) {
            flow().log("panda tutorial: no block at " + std::to_string(row) + "," + std::to_string(column));
        } else {
            m_blockClip->addEventListener(rt::MouseEvent::CLICK, m_clickLife, [this](rt::Event&) { numberClicked(); });
            double dx = 0, dy = 0;
            // The offsets add up. On a phone dy is -1, or 0.5 for the last block; on a tablet it
            // is -1.5, or 0 for the last.
            if (m_step == kBlocks - 1) dy += 1.5;
            if (mobile()) {
                dy -= 1;
                dx += 0.2;
                if (flow().hooks().tablet) dy -= 0.5;
            }
            pointArrowAt(*m_block, dx, dy);
            moveHighlights();
            // The ball called carries the number of the block under the arrow, so the two agree.
            if (BingoWorld* w = world()) w->updateBingoBall(m_block->number());
            later(kArrowMs, [this] {
                showArrow();
                moveHighlights();
            });
        }
    } else {
        // All blocks are played, so the step that follows the last click checks for the bingo
        // instead of pointing at another block.
        later(kCheckMs, [this] { checkBingo([this] { bingo(); }); });
    }
    ++m_step;
}

// Daubs the block, then uses m_toFrame twice: first as the frame to show now, then in the switch
// to choose what comes next. The five blocks are clicked on frames 4, 7, 8, 10 and 11. Where the
// next block follows by itself, step() books it; where the player has to read on, m_toFrame goes
// to 0 and the next goToFrame() sets it again.
void TPanda::numberClicked() {
    if (!m_block) return;
    if (auto* card = dynamic_cast<rooms::panda::CardPanda*>(card0())) card->selectNumber(m_block->number(), true);
    m_clickLife.reset();
    m_blockClip.reset();
    hideArrow();
    // Cleared so that another click before the next block is set up returns at the top.
    m_block = nullptr;
    if (m_toFrame != 0) {
        removeHighlights();
        showFrame(m_toFrame);
        hideArrow();
    }
    auto step = [this] { later(kStepMs, [this] { blockStep(); }); };
    switch (m_toFrame) {
    case 5:
        onContinue([this] {
            showFrame(6);
            onContinue([this] { goToFrame(7, 8); });
        });
        m_toFrame = 0;
        break;
    case 8: m_toFrame = 9; step(); break;
    case 9:
        // Page 9 lists no continue button. When none is shown, frame 10 follows by itself after
        // kAutoFrameMs.
        if (childShown(kContinue)) onContinue([this] { goToFrame(10, 11); });
        else later(kAutoFrameMs, [this] { goToFrame(10, 11); });
        m_toFrame = 0;
        break;
    case 11: m_toFrame = 12; step(); break;
    // The 13 set here is not shown by a click: the blocks are used up, and frame 13 comes from
    // summaryStep().
    case 12: m_toFrame = 13; step(); break;
    default: m_toFrame = 0; break;
    }
    moveHighlights();
}

void TPanda::bingo() {
    if (m_won) return; // one bingo ends the script
    m_won = true;
    later(kBingoMs, [this] {
        showFrame(12);
        removeHighlights();
        onContinue([this] { summaryStep(); });
    });
}

void TPanda::summaryStep() {
    flow().log("panda tutorial: the summary step");
    removeHighlights();
    showFrame(13);
    loadPictures();
    // Ending the round comes before keepOverSummary(), which then puts this popup's content above
    // the summary so that the pictures stay in view.
    endRound();
    keepOverSummary();
    onContinue([this] { endRoutine(); });
}

void TPanda::loadPictures() {
    const TutorialHooks& h = flow().hooks();
    for (const auto& [holderName, picture] : kPictures) {
        auto holder = content()->getChildByNameAs<rt::DisplayObjectContainer>(holderName);
        if (!holder) continue;
        std::string path = std::string(kPictureRoot) + picture + ".png";
        if (h.resolveContent) path = h.resolveContent(path);
        // Measured in the holder's own space and before the picture goes in, so it is the empty
        // holder's size.
        const rt::Rect box = holder->getBounds(holder.get());
        // Kept in m_pictures until destroy(), so the loaders live as long as the ending is shown.
        m_pictures.push_back(std::make_shared<fw::LoadingImage>(path, holder, box.width, box.height, false));
    }
}

// Moves the visible glows of the current page out of the popup and into the round's display. A
// moved glow is no longer a child of content(), so calling this again on the same page finds
// nothing new to move.
void TPanda::moveHighlights() {
    if (!content()) return;
    BingoWorld* w = world();
    bingo::round::FourCardsView* view = w ? w->cardsView() : nullptr;
    std::shared_ptr<rt::DisplayObjectContainer> cards = view ? view->content() : nullptr;
    if (!cards) return;
    // Gathered first, because relocating a glow changes the child list being walked.
    std::vector<std::shared_ptr<rt::DisplayObject>> glows;
    for (const auto& child : content()->children())
        if (child->name().find("glow") != std::string::npos && child->visible()) glows.push_back(child);
    for (const auto& glow : glows) {
        // The glow lies over the blocks, so it must not take the clicks meant for them.
        if (auto box = std::dynamic_pointer_cast<rt::InteractiveObject>(glow)) box->setMouseEnabled(false);
        const TutorialHooks& h = flow().hooks();
        if (!h.mobile) {
            // Just above the cards' first child, or at index 0 when there are none.
            fw::Utils::relocate(*glow, *cards, std::min(1, cards->numChildren()));
        } else if (!h.tablet) {
            rt::DisplayObjectContainer* parent = cards->parent();
            if (!parent) continue;
            // On a phone the glow goes into the cards' parent, near the top: with 3 children the
            // index is 2.
            fw::Utils::relocate(*glow, *parent, std::max(0, parent->numChildren() - 1));
        } else {
            // On a tablet the glow goes inside the block being pointed at. With no block set it
            // stays in the popup and is not recorded.
            auto block = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(m_blockClip);
            if (!block) continue;
            fw::Utils::relocate(*glow, *block);
        }
        m_highlights.push_back(glow);
    }
}

void TPanda::removeHighlights() {
    // The glows now hang in the round's own display, so they are taken off from this list and not
    // through the popup.
    for (const auto& glow : m_highlights) fw::Utils::remove(glow.get());
    m_highlights.clear();
}

void TPanda::destroy() {
    // The listener and the glows are attached to the round's cards, so they are removed here
    // before the popup itself goes.
    m_clickLife.reset();
    removeHighlights();
    m_pictures.clear();
    // Moved over the summary, the clip is no longer the popup layer's to take off.
    auto* manager = fw::UIManager::i();
    if (manager && content() && content()->parent() && content()->parent() != manager->popupContainer.get())
        fw::Utils::remove(content().get());
    m_block = nullptr;
    m_blockClip.reset();
    // Comes last, since the steps above still need content().
    RoomRound::destroy();
}

} // namespace tutorial
