/*
 * Runs two pages on one screen clip: a main page with a clip per sub-collection number, and an
 * inside page with the tiles of one of them. The constructor collects the numbers from the items
 * and wires the clips; showPandas and showPandaCollection then switch pages by hiding one set and
 * showing the other. m_selected holds the open number, 0 on the main page, and must be set before
 * selectedProgress and addPandaItems, which read it. Both pages write to the same glimmoProgress
 * clip, each moving it to its own frame before setting the texts.
 */
#include "profile/PandaCollectionsView.h"

#include <algorithm>
#include <set>

#include "economy/collections/Collections.h"
#include "framework/dev/Dev.h"
#include "profile/ProfileArt.h"
#include "runtime/display/Event.h"
#include "runtime/display/InteractiveObject.h"
#include "runtime/display/Sprite.h"

namespace profile {

namespace {

constexpr int kTilesPerRow = 3;
constexpr double kTileCell = 96;

std::string fraction(int a, int b) { return std::to_string(a) + "/" + std::to_string(b); }

// The first cast covers the object itself, the second its children. Null fails both casts, so a
// missing clip can be passed in.
void ignoreMouse(rt::DisplayObject* object) {
    if (auto* interactive = dynamic_cast<rt::InteractiveObject*>(object)) interactive->setMouseEnabled(false);
    if (auto* box = dynamic_cast<rt::DisplayObjectContainer*>(object)) box->setMouseChildren(false);
}

} // namespace

PandaCollectionsView::PandaCollectionsView(std::shared_ptr<rt::DisplayObjectContainer> screen, std::function<fw::Panel*()> panel,
                                           const ProfileServices& services, const ProfileFriend* viewed, bool mobile)
    : m_screen(std::move(screen)), m_panel(std::move(panel)), m_services(services), m_friend(viewed), m_mobile(mobile) {
    if (m_services.pandaViews.load) m_services.pandaViews.load();
    if ((m_inside = childAs<rt::DisplayObjectContainer>(m_screen.get(), "insidePandaCollection"))) {
        m_inside->setVisible(false);
        goTo(m_screen.get(), "insidePandaCollection", "no_counter");
        if (auto back = childAt(m_inside.get(), "backBtn"))
            back->addEventListener(rt::MouseEvent::CLICK, m_life, [this](rt::Event&) { pandaBackClick(); });
    }
    // The numbers the items carry: 1, 2 and 4 give three clips, 1, 2 and 4.
    if (eco::Collections* c = collections()) {
        std::set<int> found;
        for (const auto& item : c->getItemsByArchitecture(kPandaRoom)) found.insert(static_cast<int>(item->subCollection));
        // The set has already sorted the numbers and dropped repeats. Without collections
        // m_numbers stays empty: no clip is wired and showPandaCollection opens nothing.
        m_numbers.assign(found.begin(), found.end());
    }
    for (int k : m_numbers) {
        rt::DisplayObjectContainer* clip = clipOf(k);
        // A number without a clip gets no listeners but stays in m_numbers, so overallProgress
        // still counts it.
        if (!clip) continue;
        const std::string frame = "collection" + std::to_string(k);
        goTo(m_screen.get(), "pandaCollection_" + std::to_string(k), frame);
        clip->setVisible(false);
        ignoreMouse(childAt(clip, "txt").get());
        if (auto* sprite = dynamic_cast<rt::Sprite*>(clip)) sprite->setButtonMode(true);
        clip->addEventListener(rt::MouseEvent::CLICK, m_life, [this, k](rt::Event&) { showPandaCollection(k); });
        if (!m_mobile) {
            const std::string name = "pandaCollection_" + std::to_string(k);
            // name and frame are captured by value because they end with this pass of the loop,
            // while the listener runs later.
            clip->addEventListener(rt::MouseEvent::ROLL_OVER, m_life, [this, name, frame](rt::Event&) {
                goTo(m_screen.get(), name, frame + "_over");
            });
            clip->addEventListener(rt::MouseEvent::ROLL_OUT, m_life,
                                   [this, name, frame](rt::Event&) { goTo(m_screen.get(), name, frame); });
        }
    }
}

PandaCollectionsView::~PandaCollectionsView() {
    // The clips belong to the screen, which can outlive this view, so the listeners tied to m_life
    // are cut before anything else goes.
    m_life.reset();
    removePandaItems();
}

rt::DisplayObjectContainer* PandaCollectionsView::clipOf(int number) const {
    // Looked up by name on each call. The bare pointer lasts only as long as the screen holds the
    // clip, so use it at once and don't store it.
    return childAs<rt::DisplayObjectContainer>(m_screen.get(), "pandaCollection_" + std::to_string(number)).get();
}

eco::Collections* PandaCollectionsView::collections() const {
    return m_services.collections ? m_services.collections() : nullptr;
}

// The pointer leads into the friend object handed to the constructor, which therefore has to
// outlive this view.
const nlohmann::json* PandaCollectionsView::friendCollections() const { return m_friend ? &m_friend->collections : nullptr; }

int PandaCollectionsView::owned(int number) const {
    eco::Collections* c = collections();
    return c ? c->countPandaCollectionItemsCompleted(number, friendCollections()) : 0;
}

int PandaCollectionsView::total(int number) const {
    eco::Collections* c = collections();
    return c ? c->countTotalPandaCollectionItems(number) : 0;
}

void PandaCollectionsView::refreshClips() {
    for (int k : m_numbers) {
        rt::DisplayObjectContainer* clip = clipOf(k);
        if (!clip) continue;
        const int pending = m_services.pandaViews.pending ? m_services.pandaViews.pending(static_cast<std::uint32_t>(k)) : 0;
        // With nothing pending the badge is hidden and keeps its old text; with 2 pending it shows
        // "2".
        show(clip, "pandaNumber", pending > 0);
        if (pending > 0) setText(clip, "pandaNumber.value", std::to_string(pending));
        setText(clip, "txt_pandasN", fraction(owned(k), total(k)));
    }
}

// Either way the tiles go and m_selected returns to 0, so insideOpen is false afterwards. Turning
// it on also rereads the counts before the clips appear.
void PandaCollectionsView::showPandas(bool on) {
    if (!on) {
        for (int k : m_numbers)
            if (rt::DisplayObjectContainer* clip = clipOf(k)) clip->setVisible(false);
        if (m_inside) m_inside->setVisible(false);
        removePandaItems();
        m_selected = 0;
        return;
    }
    m_selected = 0;
    removePandaItems();
    refreshClips();
    for (int k : m_numbers)
        if (rt::DisplayObjectContainer* clip = clipOf(k)) clip->setVisible(true);
    if (m_inside) m_inside->setVisible(false);
    overallProgress();
}

// With numbers 1, 2 and 4, one of them complete, 5, 3 and 0 pandas owned and 2 saved, the texts
// read "1/3" and "10".
void PandaCollectionsView::overallProgress() {
    goTo(m_screen.get(), "glimmoProgress", "panda");
    eco::Collections* c = collections();
    int complete = 0, ownedAll = 0;
    for (int k : m_numbers) {
        if (c && c->isPandaCollectionCompleted(k, friendCollections())) ++complete;
        ownedAll += owned(k);
    }
    const std::int64_t saved = m_services.pandaViews.savedPandas ? m_services.pandaViews.savedPandas() : 0;
    setText(m_screen.get(), "glimmoProgress.fullPandaCollections_number_text",
            fraction(complete, static_cast<int>(m_numbers.size())));
    setText(m_screen.get(), "glimmoProgress.total_pandas_number_text", std::to_string(ownedAll + saved));
    ignoreMouse(childAt(m_screen.get(), "glimmoProgress").get());
}

void PandaCollectionsView::showPandaCollection(int number) {
    // Checked before anything changes, so an unknown number leaves the page on show as it was.
    if (std::find(m_numbers.begin(), m_numbers.end(), number) == m_numbers.end()) return;
    removePandaItems();
    m_selected = number;
    if (m_inside) {
        // The title is copied from the label on the sub-collection's own clip; without that label
        // the old title stays.
        const std::string title = textOf(clipOf(number), "txt");
        if (clipOf(number) && childAt(clipOf(number), "txt")) setText(m_inside.get(), "collectionName", title);
        setText(m_inside.get(), "collectionProgress", fraction(owned(number), total(number)));
    }
    refreshClips();
    for (int k : m_numbers)
        if (rt::DisplayObjectContainer* clip = clipOf(k)) clip->setVisible(false);
    if (m_inside) m_inside->setVisible(true);
    selectedProgress();
    // Has to run before the call to seen below: the tiles ask isPending for their newPanda mark,
    // and would find nothing pending afterwards.
    addPandaItems();
    // Seen from now on; a friend's profile leaves the player's own list alone.
    if (!m_friend && m_services.pandaViews.seen) m_services.pandaViews.seen(static_cast<std::uint32_t>(number));
}

void PandaCollectionsView::selectedProgress() {
    const int k = m_selected;
    if (m_mobile) goTo(m_inside.get(), "colorsCollectionsFlat", "collection" + std::to_string(k));
    eco::Collections* c = collections();
    const bool complete = c && c->isPandaCollectionCompleted(k, friendCollections());
    // The frame is chosen first, since the texts below are read from and written to the frame on
    // show.
    goTo(m_screen.get(), "glimmoProgress", complete ? "completed" : "incompleted");
    rt::DisplayObjectContainer* box = childAs<rt::DisplayObjectContainer>(m_screen.get(), "glimmoProgress").get();
    std::string progress = textOf(box, "progressTxt");
    // Only the first match is replaced, 6 being its length: "Glimmo Progress" becomes "Collection
    // Progress". A text without the word is written back unchanged.
    if (const auto at = progress.find("Glimmo"); at != std::string::npos) progress.replace(at, 6, "Collection");
    setText(box, "progressTxt", progress);
    setText(box, "numberTxt", fraction(owned(k), total(k)));
    setText(box, "numberIconTxt",
            std::to_string(m_services.glimmoTicketsByRoom ? m_services.glimmoTicketsByRoom(kPandaRoom) : 0));
    setText(box, "titleIconTxt", "tickets");
    show(box, "HowToCompleteTxt", !m_mobile && !complete);
    ignoreMouse(box);
}

void PandaCollectionsView::addPandaItems() {
    eco::Collections* c = collections();
    fw::Panel* panel = m_panel ? m_panel() : nullptr;
    // Without collections or a panel the inside page opens with its texts but no tiles.
    if (!c || !panel) return;
    const auto items = c->getPandaCollectionItems(m_selected);
    for (std::size_t i = 0; i < items.size(); ++i) {
        std::unique_ptr<ProfileEntry> tile;
        // Every tile uses the same art, so the first failure ends the loop; tiles already added
        // stay on the panel.
        try {
            tile = std::make_unique<ProfileEntry>(makeArt("itemProfilePandas"), items[i], friendCollections(), m_services,
                                                  m_mobile, false);
        } catch (const std::runtime_error& e) {
            return fw::Dev::log(std::string("profile: no panda tile: ") + e.what());
        }
        const auto& clip = tile->content();
        show(clip.get(), "countMc", false);
        clip->setName("item" + std::to_string(i));
        if (auto frames = std::dynamic_pointer_cast<rt::MovieClip>(clip)) {
            const auto labels = frames->currentLabels();
            // The frame is changed only when the label exists; a clip without it keeps its current
            // frame.
            if (std::any_of(labels.begin(), labels.end(), [](const auto& l) { return l.name == "normal"; }))
                frames->gotoAndStop("normal");
        }
        ignoreMouse(clip.get());
        const bool pending = m_services.pandaViews.isPending && m_services.pandaViews.isPending(items[i]->key);
        show(clip.get(), "newPanda", pending);
        // The remainder gives the column and the quotient the row: item 4 has column 1 and row 1,
        // so it sits at 96, 96.
        clip->setX(static_cast<double>(i % kTilesPerRow) * kTileCell);
        clip->setY(static_cast<double>(i / kTilesPerRow) * kTileCell);
        panel->addChild(clip);
        // The tile must be kept here: it takes its clip off the panel when it is destroyed, so
        // dropping it would empty the cell again.
        m_tiles.push_back(std::move(tile));
    }
}

// A tile takes its clip off the panel as it goes.
void PandaCollectionsView::removePandaItems() { m_tiles.clear(); }

// showPandas rereads the pending counts, so the badge of the sub-collection just left is up to
// date.
void PandaCollectionsView::pandaBackClick() {
    removePandaItems();
    showPandas(true);
}

} // namespace profile
