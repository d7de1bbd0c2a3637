/*
 * Puts a finished round's summary on screen and keeps it in step with the count-up. init() checks
 * the art, wires the buttons to GameResume and draws cards, pandas and pets once. After that the
 * count-up drives everything: each change calls draw(), which reads the whole state anew from the
 * count-up, so a redraw may come at any moment and in any number. The screen keeps no amounts of
 * its own. The observer and the click handlers hold bare pointers, so remove() has to detach the
 * observer before the screen goes.
 */
#include "economy/summary/SummaryScreen.h"

#include <cmath>
#include <stdexcept>

#include "framework/assets/LibraryClip.h"
#include "framework/dev/Dev.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextField.h"

namespace eco::summary {

namespace {

// Called in the base-class initializer, so a failed load throws before any member of the screen
// exists.
fw::PropertySet art() {
    std::string error;
    fw::PropertySet props = popupArt(SummaryScreen::LIBRARY, SummaryScreen::CLASS, &error);
    if (!error.empty()) throw std::runtime_error("Error creating GameResume: " + error);
    return props;
}

// These names double as keys into the count-up's fields. A name it doesn't know comes back empty
// and is drawn as "0".
const char* const kNumberFields[] = {"coinsTxt_number", "ticketsTxt_number", "xpTxt_number",
                                     "daubsTxt_number", "giftTxt_number",    "goldboxTxt_number"};

// The reward clip of the panel and the field its value step writes.
struct RewardClip {
    const char* clip;
    const char* field;
};
// The clip names are compared with those recorded in the count-up's steps, so both tables must
// spell them alike. The order here has no effect.
const RewardClip kRewardClips[] = {{"coinsMc", "coinsTxt_number"}, {"xpMc", "xpTxt_number"},
                                   {"ticketsMc", "ticketsTxt_number"}, {"daubMc", "daubsTxt_number"},
                                   {"giftMc", "giftTxt_number"}, {"goldboxMc", "goldboxTxt_number"}};

// A null object or one that is not a text field fails the cast and is passed over, so callers can
// hand in a lookup's result unchecked.
void setTextOf(const std::shared_ptr<rt::DisplayObject>& o, const std::string& text) {
    if (auto field = std::dynamic_pointer_cast<rt::TextField>(o)) field->setText(text);
}

std::shared_ptr<rt::DisplayObjectContainer> containerOf(const std::shared_ptr<rt::DisplayObject>& o) {
    return std::dynamic_pointer_cast<rt::DisplayObjectContainer>(o);
}

} // namespace

std::shared_ptr<SummaryScreen> SummaryScreen::show(GameResume& summary, bool mobile) {
    return openPopup<SummaryScreen>(summary, mobile);
}

SummaryScreen::SummaryScreen(GameResume& summary, bool mobile)
    : RewardPopup(art()), m_summary(&summary), m_mobile(mobile) {}

void SummaryScreen::init() {
    RewardPopup::init();
    // The elements the summary must fill; a clip without one is not shown.
    std::vector<std::string> required = {"continueBtn", "titleEarnings", "coinsTxt_number",
                                         "giftTxt_number", "rewardsMc",    "goldenboxMc"};
    // Only the web layout writes to these two; on phones the title is hidden and the gift clip is
    // left alone, so their absence is no error there.
    if (!m_mobile) {
        required.emplace_back("text");
        required.emplace_back("gift");
    }
    for (const auto& name : required)
        if (!child(name)) throw std::runtime_error("Error creating GameResume: the clip has no \"" + name + "\"");

    // Without a count-up draw() returns at once, and these zeros are what stays on screen.
    for (const char* name : kNumberFields) setText(name, "0");
    setText("titleEarnings", localeText("IDS_TAVI_TITLE_EARNINGS"));
    // The title belongs to the web's layout; phones keep it out of sight.
    if (!m_mobile) setText("text", localeText("IDS_TAVI_GAME_RESUME"));
    else if (auto title = child("text")) title->setVisible(false);
    if (auto gift = clip("gift"); gift && !m_mobile) gift->gotoAndStop("normal");
    // All four holders start hidden, and drawCards() and drawPandas() reveal the ones the round
    // uses. This must therefore run before them.
    for (int c = 1; c <= 4; ++c)
        if (auto jewel = child("jewelCard" + std::to_string(c))) {
            jewel->setVisible(false);
            if (auto frames = std::dynamic_pointer_cast<rt::MovieClip>(jewel)) frames->gotoAndStop(1);
        }

    // Double payout: the badges show; otherwise they stay out of sight.
    for (const char* badge : {"cash_2x", "ticket_2x"})
        if (auto b = clip(badge)) {
            // The badge is parked on its last frame, so it stands still in its end state when
            // visible.
            b->gotoAndStop(b->totalFrames());
            b->setVisible(m_summary->doublePayout());
        }

    // The handlers copy this pointer and don't capture the screen. The summary must still exist
    // whenever a click arrives.
    GameResume* summary = m_summary;
    auto label = [this](const std::string& button, const std::string& id) {
        if (auto b = clip(button))
            if (auto text = b->getChildByNameAs<rt::TextField>("text")) text->setText(localeText(id));
    };
    addButton("continueBtn", [summary](rt::Event&) { summary->press(GameResume::Button::Continue); });
    label("continueBtn", "IDS_TAVI_CONTINUE");
    if (child("closeBtn")) addButton("closeBtn", [summary](rt::Event&) { summary->press(GameResume::Button::Close); });
    // An optional button: phones get it wired and labelled, while the web hides it if the art has
    // one.
    if (auto back = clip("backLobbyBtn")) {
        if (m_mobile) {
            addButton("backLobbyBtn", [summary](rt::Event&) { summary->press(GameResume::Button::BackToLobby); });
            label("backLobbyBtn", "IDS_TAVI_BACK_LOBBY");
        } else {
            back->setVisible(false);
        }
    }
    if (auto share = clip("checkBoxShare")) share->setVisible(false);
    // A click anywhere on the summary skips the count-up (the count-up takes it once).
    if (content()) addClickHandler(*content(), [summary](rt::Event&) { summary->click(); });

    drawCards();
    drawPandas();
    drawPets();
    // The observer is set before the first draw(), which then catches up with whatever the
    // count-up has already reached.
    if (WinningsCountUp* countUp = m_summary->countUp()) countUp->setOnChange([this] { draw(); });
    draw();
}

// Views count from 0 and the art's names from 1, so view 0 fills "bingoCard_1" and "jewelCard1". A
// card clip missing from the art skips its jewel as well.
void SummaryScreen::drawCards() {
    const auto& views = m_summary->cardViews();
    for (std::size_t c = 0; c < views.size(); ++c) {
        auto card = clip("bingoCard_" + std::to_string(c + 1));
        if (!card) continue;
        const CardView& view = views[c];
        // The frame is chosen before the children are looked up, so the text and the tag are
        // sought on the frame that will be seen.
        card->gotoAndStop(view.frame);
        if (view.frame == "other") setTextOf(card->getChildByName("positionTxt"), view.positionText);
        if (auto tag = card->getChildByName("badBingoTag")) tag->setVisible(view.badBingoTag);
        if (view.jewelFrame.empty()) continue;
        auto jewel = clip("jewelCard" + std::to_string(c + 1));
        if (!jewel) continue;
        try {
            // An unknown frame label throws before setVisible() is reached, so the holder stays
            // hidden and the rest of the cards are still drawn.
            jewel->gotoAndStop(view.jewelFrame);
            jewel->setVisible(true);
        } catch (const std::invalid_argument&) {
            fw::Dev::log("GameResume: \"jewelCard" + std::to_string(c + 1) + "\" has no frame \"" + view.jewelFrame + "\"");
        }
    }
}

// Holders go by the order of the bingos, not by card: the first picture lands in "jewelCard1"
// whichever card won it. Pictures beyond the fourth are dropped.
void SummaryScreen::drawPandas() {
    const auto& pictures = m_summary->pandaPictures();
    for (std::size_t k = 0; k < pictures.size() && k < 4; ++k) {
        auto holder = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(child("jewelCard" + std::to_string(k + 1)));
        if (!holder) continue;
        // Clears the holder's own art, including a jewel drawCards() may have just revealed, so
        // that only the panda is seen.
        holder->removeChildren();
        holder->setVisible(true);
        // On the web the special panda stands over a glow.
        const bool glows = !m_mobile && k < m_summary->pandaGlows().size() && m_summary->pandaGlows()[k];
        // The glow joins the holder before the picture is created, which puts it behind. If it
        // can't be loaded, the panda is shown without it.
        if (glows) {
            std::string error;
            if (auto glow = fw::createLibraryClip(GLOW_LIBRARY, GLOW_CLASS, &error)) {
                glow->setName(GLOW_CLASS);
                holder->addChild(glow);
            } else {
                fw::Dev::log("GameResume: no glow behind the special panda: " + error);
            }
        }
        // The loader is kept in m_pandas so that it lives on after this loop and its picture is
        // not cut short.
        m_pandas.push_back(std::make_unique<fw::LoadingImage>(pictures[k], holder, 180, 180, true));
    }
}

// Card 0 uses "petCard1" and "petItemCard1". Both holders are needed; with one missing the card is
// logged and skipped.
void SummaryScreen::drawPets() {
    for (const auto& [card, itemKey] : m_summary->petCards()) {
        auto pet = containerOf(child("petCard" + std::to_string(card + 1)));
        auto item = containerOf(child("petItemCard" + std::to_string(card + 1)));
        if (!pet || !item) {
            fw::Dev::log("GameResume: no pet holders for card " + std::to_string(card + 1));
            continue;
        }
        // The handle's type is erased, and holding it in m_pets keeps the pet's display alive
        // until remove() clears the list.
        if (auto shown = m_summary->showPet(card, itemKey, pet, item)) m_pets.push_back(std::move(shown));
    }
}

// Safe to call repeatedly, since it adds nothing to earlier draws. A closed screen ignores late
// changes.
void SummaryScreen::draw() {
    WinningsCountUp* countUp = m_summary->countUp();
    if (!countUp || closed()) return;
    for (const char* name : kNumberFields) setText(name, countUp->field(name).empty() ? "0" : countUp->field(name));

    // The panel shows the clip of the latest value step with its amount.
    if (auto panel = clip("rewardsMc")) {
        panel->gotoAndStop("showcard");
        // After steps "coinsMc" and "xpMc" the latest is "xpMc", so only that clip shows, with the
        // text of "xpTxt_number". Before the first step or after the skip the name is empty,
        // matches no clip and hides them all.
        const std::string latest = countUp->steps().empty() || countUp->skipped() ? std::string()
                                                                                  : countUp->steps().back().first;
        for (const RewardClip& r : kRewardClips) {
            auto rewardClip = containerOf(panel->getChildByName(r.clip));
            if (!rewardClip) continue;
            rewardClip->setVisible(latest == r.clip);
            if (auto value = containerOf(rewardClip->getChildByName("valueMc")))
                setTextOf(value->getChildByName("valueTxt"), countUp->field(r.field));
        }
        panel->setVisible(!countUp->skipped());
    }
    drawGoldBox();
}

void SummaryScreen::drawGoldBox() {
    WinningsCountUp* countUp = m_summary->countUp();
    auto box = clip("goldenboxMc");
    auto unlocked = child("unlocked_txt");
    // A missing count-up counts as not shown. The && also keeps the next lines from reading the
    // frame through a null pointer.
    const bool shown = countUp && countUp->goldBoxShown();
    if (box) box->setVisible(shown);
    if (unlocked) unlocked->setVisible(shown && countUp->shownFrame() == "able");
    if (!shown || !box) return;
    box->gotoAndStop(countUp->shownFrame());
    // The "none" and "able" frames have contents to fill in. "disable" needs nothing beyond the
    // frame change above.
    if (countUp->shownFrame() == "none") {
        if (auto inner = containerOf(box->getChildByName("mc"))) {
            const bool itemRoom = m_summary->itemRoom();
            setTextOf(inner->getChildByName("nogoldenTxtUpper"),
                      localeText(itemRoom ? "IDS_NO_GOLDEN_BOX_UPPER" : "IDS_GOLDEN_BOX_UNAVAILABLE_UPPER"));
            setTextOf(inner->getChildByName("nogoldenTxtLower"),
                      localeText(itemRoom ? "IDS_NO_GOLDEN_BOX_LOWER" : "IDS_GOLDEN_BOX_UNAVAILABLE_LOWER"));
        }
    } else if (countUp->shownFrame() == "able") {
        // With one item only "goldBox_collectible1" can be used; with three items the two
        // "goldBox2" slots can, and the single one is hidden. Slots left without a card are hidden
        // too.
        const auto slots = WinningsCountUp::goldBoxSlots(static_cast<int>(m_summary->items().size()),
                                                         m_summary->winningCards());
        for (const char* slot : {"goldBox_collectible1", "goldBox2_collectible1", "goldBox2_collectible2"}) {
            bool used = false;
            for (const auto& s : slots) used = used || s.first == slot;
            if (auto holder = box->getChildByName(slot)) holder->setVisible(used);
        }
        for (const auto& [slot, card] : slots) {
            auto holder = containerOf(box->getChildByName(slot));
            const auto picture = CollectibleSlots::getCollectibleImage(card);
            // Tested left to right, so PopupKit::i() is reached only when a kit is installed and a
            // picture exists.
            if (holder && picture && PopupKit::installed() && PopupKit::i().loadPicture)
                PopupKit::i().loadPicture(holder, *picture, 60);
        }
    }
}

// The shade is spread over the whole stage: the summary is modal, and the
// room behind it (the next round's purchase panel) takes no click.
void SummaryScreen::centreIn(const rt::Rect& area) {
    const std::shared_ptr<rt::DisplayObject> own = content();
    if (!own) return;
    const std::shared_ptr<rt::DisplayObject> panel = child("bg") ? child("bg") : own;
    const rt::Rect box = panel->getBounds(own.get());
    // The box is measured in the content's own units, hence the factor scaleX. With an area from 0
    // to 1000, a box at x 20 of width 400 and scale 0.5, x becomes (1000 - 200) / 2 - 10 = 390,
    // and the panel spans 400 to 600.
    own->setX(std::round(area.x + (area.width - box.width * own->scaleX()) / 2 - box.x * own->scaleX()));
    own->setY(std::round(area.y + (area.height - box.height * own->scaleY()) / 2 - box.y * own->scaleY()));
    const std::shared_ptr<rt::DisplayObject> shade = child("shade");
    const rt::Stage* stage = own->stage();
    // Without a stage there is no size to cover, and a scale of zero can't be turned back into
    // local coordinates. The centring above is already done by then.
    if (!shade || !stage || own->scaleX() <= 0 || own->scaleY() <= 0) return;
    const rt::Rect drawn = shade->getBounds(shade.get());
    if (drawn.width <= 0 || drawn.height <= 0) return;
    // The stage's corners in the coordinates of the summary's content.
    const rt::Point from = own->globalToLocal(rt::Point(0, 0));
    // Converted only after the content has been moved, because the result depends on its new
    // position.
    const rt::Point to = own->globalToLocal(rt::Point(stage->stageWidth(), stage->stageHeight()));
    const double sx = (to.x - from.x) / drawn.width, sy = (to.y - from.y) / drawn.height;
    shade->setScaleX(sx);
    shade->setScaleY(sy);
    // Allows for shade art that doesn't begin at its origin. For local corners -100 and 900, a
    // drawn width of 500 and drawn.x 10, sx is 2 and x is -120, so the left edge falls at -120 +
    // 20 = -100.
    shade->setX(from.x - sx * drawn.x);
    shade->setY(from.y - sy * drawn.y);
}

std::string SummaryScreen::shownText(const std::string& name) const {
    auto field = std::dynamic_pointer_cast<rt::TextField>(child(name));
    return field ? field->text() : std::string();
}

// Only the visibility changes. The observer stays attached, so the fields are kept up to date
// while hidden.
void SummaryScreen::hide() {
    if (content()) content()->setVisible(false);
}

// The observer captured this screen as a bare pointer and goes first, so no later change can call
// into a screen that has left. The pets are released before the popup is left.
void SummaryScreen::remove() {
    if (WinningsCountUp* countUp = m_summary->countUp()) countUp->setOnChange({});
    m_pets.clear();
    leave();
}

} // namespace eco::summary
