/*
 * Builds campaign popups, and carousels of them, from JSON descriptions, and hands each over once
 * it is ready. Popup and Carousel work by counting: pictures, parts, buttons and pages answer
 * through completed() or failed(), and the object dispatches FINISHED when the answers received
 * reach the number expected, or ERROR at the first failure. PopupManager goes through build(),
 * which listens before calling init(), owns the object until one of those events arrives, and then
 * passes it to the caller or disposes it. A Carousel uses whole Popup objects as pages and
 * forwards their clicks and timer ends together with the campaign they belong to.
 */
#include "crm/Popup.h"

#include <algorithm>

#include "framework/dev/Dev.h"

namespace crm {

Popup::Popup(const PopupKit& kit, Campaign owner, nlohmann::json* description)
    : m_kit(kit), m_owner(std::move(owner)), m_description(description) {}

Popup::~Popup() { dispose(); }

void Popup::init() {
    setUseHandCursor(false);
    setVisible(true);
    nlohmann::json& d = *m_description;
    // Under build() this throw is caught and becomes an ordinary failure. Carousel::init() puts an
    // empty object in place of a missing description, so its pages don't reach it.
    if (!d.is_object()) throw std::invalid_argument("the popup description is not an object");
    const std::string bg = textOf(d, "bgImg");
    if (!bg.empty()) ++m_expected;
    if (has(d, "assets") && d["assets"].is_array()) {
        // Iterates by reference on purpose: Timer keeps a pointer to its own entry, which has to
        // be the one in the live description and not a loop copy.
        for (auto& part : d["assets"]) {
            // Entries that are not objects, and types other than the three below, are dropped
            // without being counted, so they can't hold up completion.
            if (!part.is_object()) continue;
            const std::string type = textOf(part, "type");
            std::shared_ptr<DynamicContent> made;
            if (type == "text") made = std::make_shared<Text>(part);
            else if (type == "timer") {
                auto timer = std::make_shared<Timer>(m_kit, &part);
                timer->addEventListener(TimerEvent::COMPLETE, m_life, [this](rt::Event&) { dispatchEvent(TimerEvent::COMPLETE); });
                made = timer;
            } else if (type == "button") {
                auto button = std::make_shared<Button>(m_kit, part);
                // The listener is stored on the button itself; a strong pointer inside it would
                // form a cycle and the button would never be freed.
                std::weak_ptr<Button> weak = button;
                button->addEventListener(rt::MouseEvent::CLICK, m_life, [this, weak](rt::Event&) {
                    if (auto b = weak.lock()) {
                        ButtonEvent click(b->id());
                        dispatchEvent(click);
                    }
                });
                made = button;
            } else
                continue;
            made->addEventListener(PopupEvent::FINISHED, m_life, [this](rt::Event&) { completed(); });
            made->addEventListener(PopupEvent::ERROR, m_life, [this](rt::Event&) { failed(); });
            m_parts.push_back(made);
        }
    }
    if (!bg.empty()) {
        loadScaledPicture(
            m_kit, m_life, bg, numberOf(d, "width"), numberOf(d, "height"), true,
            [this](std::shared_ptr<rt::DisplayObject> picture) {
                m_background = picture;
                // The background may arrive before or after the parts, so it goes in at index 0 to
                // lie beneath them in either case.
                addChildAt(picture, 0);
                completed();
            },
            [this] { failed(); });
    }
    // Fixed before any part starts, so a part that completes at once never
    // completes the popup early.
    m_expected += static_cast<int>(m_parts.size());
    // A description with no background and no usable parts is a valid, empty popup. Nothing would
    // ever answer for it, so it finishes here.
    if (m_expected == 0) {
        m_ended = true;
        dispatchEvent(PopupEvent::FINISHED);
        return;
    }
    // Loops over a copy because a part can fail inside its own init(): failed() dispatches ERROR,
    // build() calls dispose(), and that clears m_parts while this loop is still running.
    for (auto& part : std::vector(m_parts)) part->init();
}

// With a background and two parts m_expected is 3, so the first two answers return early and the
// third finishes. Parts are added only now, in description order, whatever order they became ready
// in.
void Popup::completed() {
    if (m_ended || ++m_received < m_expected) return;
    m_ended = true;
    for (auto& part : m_parts) addChild(part);
    dispatchEvent(PopupEvent::FINISHED);
}

// m_ended is shared with completed(), so after the first error later answers are ignored and no
// second end event goes out.
void Popup::failed() {
    if (m_ended) return;
    m_ended = true;
    dispatchEvent(PopupEvent::ERROR);
}

// Only the first timer in description order is asked; any further ones do not count here.
std::optional<std::int64_t> Popup::getTimeLeft() const {
    for (const auto& part : m_parts)
        if (auto timer = std::dynamic_pointer_cast<Timer>(part)) return timer->getTimeLeft();
    return std::nullopt;
}

// Also run by the destructor, after an explicit call has perhaps already been made; the second
// pass then finds no parts left. Resetting m_life ends the listeners and loads tied to it, whose
// callbacks capture a bare this.
void Popup::dispose() {
    for (auto& part : m_parts) part->dispose();
    m_parts.clear();
    m_life.reset();
}

namespace {

// A popup being built waits for its parts' answers, which may never come (a
// picture the network never delivers). Until then this list owns it, not a
// cycle of its own listeners, so it stays reachable; a run that ends while
// one waits leaves it here rather than destroying it half way through exit.
std::vector<std::shared_ptr<void>>& pendingBuilds() {
    static auto* pending = new std::vector<std::shared_ptr<void>>();
    return *pending;
}

// Builds one popup or carousel and hands it over once: the first of its
// FINISHED or ERROR counts, and the listeners go with it.
template <class T>
void build(std::shared_ptr<T> made, std::function<void(std::shared_ptr<T>)> success, PopupManager::Failure failure) {
    // A caller without a failure callback learns of the error as a null popup passed to success.
    auto fail = [success, failure] {
        if (failure) failure();
        else if (success) success(nullptr);
    };
    // Has to happen before init(), which may finish or fail synchronously: finish() treats an
    // object missing from this list as already handed over.
    pendingBuilds().push_back(made);
    std::weak_ptr<T> weak = made;
    // The ids exist only after registration, yet finish is copied into both listeners before that.
    // Sharing the vector lets either copy remove both.
    auto ids = std::make_shared<std::vector<rt::ListenerId>>();
    auto finish = [weak, ids, success, fail](bool ok) {
        // This local pointer keeps the object alive once its entry is erased below. It is weak in
        // the capture so that the object's own listeners don't own it.
        std::shared_ptr<T> p = weak.lock();
        if (!p) return;
        auto& pending = pendingBuilds();
        const auto at = std::find(pending.begin(), pending.end(), std::static_pointer_cast<void>(p));
        if (at == pending.end()) return;  // handed over already
        // Erased before any callback runs, so a further event raised from inside one stops at the
        // check above.
        pending.erase(at);
        for (auto id : *ids) p->removeEventListener(id);
        if (ok) return success(p);
        p->dispose();
        fail();
    };
    ids->push_back(made->addEventListener(PopupEvent::FINISHED, [finish](rt::Event&) { finish(true); }));
    ids->push_back(made->addEventListener(PopupEvent::ERROR, [finish](rt::Event&) { finish(false); }));
    try {
        made->init();
    } catch (const std::exception& e) {
        fw::Dev::log(std::string("popup kit: the popup could not be built: ") + e.what());
        // If init() had already reported an end before throwing, this call finds no pending entry
        // and the caller is not told twice.
        finish(false);
    }
}

} // namespace

void PopupManager::render(const PopupKit& kit, const Campaign& campaign, Success success, Failure failure) {
    if (!campaign || !campaign->is_object() || !campaign->contains("popup") || !(*campaign)["popup"].is_object()) {
        fw::Dev::log("popup kit: the campaign has no popup description");
        if (failure) failure();
        else if (success) success(nullptr);
        return;
    }
    // The description pointer leads into the campaign's own JSON, so the campaign is passed along
    // as owner to keep that memory valid for the popup's lifetime.
    build<Popup>(std::make_shared<Popup>(kit, campaign, &(*campaign)["popup"]), std::move(success), std::move(failure));
}

// Nothing is checked here: Carousel::init() tests the description and the events itself and
// reports through ERROR, which build() turns into the failure callback.
void PopupManager::renderCarousel(const PopupKit& kit, nlohmann::json description, std::vector<Campaign> events,
                                  std::function<void(std::shared_ptr<Carousel>)> success, Failure failure) {
    build<Carousel>(std::make_shared<Carousel>(kit, std::move(description), std::move(events)), std::move(success),
                    std::move(failure));
}

} // namespace crm

namespace crm {

Carousel::Carousel(const PopupKit& kit, nlohmann::json description, std::vector<Campaign> events)
    : m_kit(kit), m_description(std::move(description)), m_events(std::move(events)) {}

Carousel::~Carousel() { dispose(); }

// Each call raises m_expected, so every button made here must also get its init(), or the carousel
// would wait forever. A missing record still yields a button, built from an empty object.
std::shared_ptr<Button> Carousel::makeButton(const char* key) {
    const nlohmann::json& record = m_description["carousel"];
    auto button = std::make_shared<Button>(m_kit, has(record, key) ? record[key] : nlohmann::json::object());
    button->addEventListener(PopupEvent::FINISHED, m_life, [this](rt::Event&) { completed(); });
    button->addEventListener(PopupEvent::ERROR, m_life, [this](rt::Event&) { failed(); });
    ++m_expected;
    return button;
}

void Carousel::init() {
    m_index = 0;
    if (!has(m_description, "carousel") || textOf(m_description["carousel"], "bgImg").empty()) {
        // Reported through a zero timeout, so the failure arrives after init() has returned; the
        // guard ties the callback to m_life.
        m_kit.loop->setTimeout(0, m_life.guard([this] { failed(); }));
        return;
    }
    ++m_expected; // the frame
    if (m_events.empty()) {
        m_kit.loop->setTimeout(0, m_life.guard([this] { failed(); }));
        return;
    }
    const nlohmann::json& record = m_description["carousel"];
    m_close = makeButton("close");
    m_close->addEventListener(rt::MouseEvent::CLICK, m_life, [this](rt::Event&) {
        CarouselEvent click(CarouselEvent::CLICK, std::string("close"), nullptr);
        dispatchEvent(click);
    });
    // Both arrows are made together or not at all, which is why later code tests m_left alone.
    if (m_events.size() > 1) {
        m_left = makeButton("leftArrow");
        m_right = makeButton("rightArrow");
        m_left->addEventListener(rt::MouseEvent::CLICK, m_life, [this](rt::Event&) { previous(); });
        m_right->addEventListener(rt::MouseEvent::CLICK, m_life, [this](rt::Event&) { next(); });
    }
    for (const Campaign& event : m_events) {
        // Writes an empty description into the campaign itself, which gives the page an object to
        // point into. Such a page expects nothing, finishes at once and shows blank, and pages
        // stay aligned with events.
        if (!event->contains("popup") || !(*event)["popup"].is_object()) (*event)["popup"] = nlohmann::json::object();
        auto page = std::make_shared<Popup>(m_kit, event, &(*event)["popup"]);
        page->addEventListener(PopupEvent::FINISHED, m_life, [this](rt::Event&) { completed(); });
        page->addEventListener(PopupEvent::ERROR, m_life, [this](rt::Event&) { failed(); });
        page->addEventListener(ButtonEvent::CLICK, m_life, [this, event](rt::Event& e) {
            // The page only knows the button's id; the campaign captured here tells the listener
            // which page was clicked. The close button sends a null campaign instead.
            CarouselEvent click(CarouselEvent::CLICK, static_cast<ButtonEvent&>(e).id(), event);
            dispatchEvent(click);
        });
        page->addEventListener(TimerEvent::COMPLETE, m_life, [this, event](rt::Event&) {
            CarouselEvent done(CarouselEvent::TIMER_COMPLETE, std::nullopt, event);
            dispatchEvent(done);
        });
        m_pages.push_back(page);
    }
    // Three events make 7: the frame, close, two arrows and three pages. One event makes 3. The
    // total is complete before the first init() below, so an immediate answer can't end the count
    // early.
    m_expected += static_cast<int>(m_pages.size());
    m_close->init();
    for (auto& page : m_pages) page->init();
    if (m_left) {
        m_left->init();
        m_right->init();
    }
    if (m_pages.size() > 1 && has(record, "pageCount")) {
        m_pageCount = std::make_shared<Text>(record["pageCount"]);
        m_pageCount->init();
        // A placeholder until showPage() writes real numbers. This text is not part of the count,
        // so nothing waits for it.
        m_pageCount->setText("? of " + std::to_string(m_pages.size()));
    }
    loadScaledPicture(
        m_kit, m_life, textOf(record, "bgImg"), numberOf(m_description, "width"), numberOf(m_description, "height"),
        true,
        [this](std::shared_ptr<rt::DisplayObject> frame) {
            m_frame = frame;
            addChildAt(frame, 0);
            completed();
        },
        [this] { failed(); });
}

void Carousel::completed() {
    if (m_ended || ++m_received < m_expected) return;
    m_ended = true;
    addChild(m_close);
    if (m_pageCount) addChild(m_pageCount);
    if (m_left) {
        addChild(m_left);
        addChild(m_right);
    }
    // The first page is in place before FINISHED goes out, so listeners receive a carousel that
    // already shows something.
    showPage(0);
    dispatchEvent(PopupEvent::FINISHED);
}

void Carousel::failed() {
    if (m_ended) return;
    m_ended = true;
    dispatchEvent(PopupEvent::ERROR);
}

void Carousel::showPage(int index) {
    if (m_pages.empty()) return;
    // m_index still names the page on display here, so it must not change until that page has been
    // detached.
    crm::detach(*m_pages.at(static_cast<std::size_t>(m_index)));
    m_index = index;
    if (m_pageCount) m_pageCount->setText(std::to_string(index + 1) + " of " + std::to_string(m_pages.size()));
    const nlohmann::json& at = m_description["carousel"].value("popup", nlohmann::json::object());
    auto& page = m_pages.at(static_cast<std::size_t>(index));
    page->setX(numberOf(at, "x"));
    page->setY(numberOf(at, "y"));
    const double w = numberOf(at, "width"), h = numberOf(at, "height");
    // Dividing the width by the current scale gives the unscaled width, so showing a page again
    // doesn't compound the scaling. At width 400 and scale 0.5 the natural width is 800, and a 600
    // box gives 0.75; next time 600 / 0.75 is 800 again. A zero box or page size leaves the scale
    // alone. Each axis is fitted separately, so proportions may change.
    if (w > 0 && page->width() > 0) page->setScaleX(w / (page->width() / page->scaleX()));
    if (h > 0 && page->height() > 0) page->setScaleY(h / (page->height() / page->scaleY()));
    addChild(page);
}

void Carousel::previous() {
    if (!m_ended || m_pages.empty()) return;
    const int n = static_cast<int>(m_pages.size());
    // Adding n keeps the left side from going negative, since % keeps the sign in C++: from page 0
    // of 3, (0 - 1 + 3) % 3 is 2, while -1 would make at() throw.
    showPage((m_index - 1 + n) % n);
}

void Carousel::next() {
    if (!m_ended || m_pages.empty()) return;
    showPage((m_index + 1) % static_cast<int>(m_pages.size()));
}

std::optional<std::vector<Carousel::PageTime>> Carousel::getTimeLeft() const {
    std::vector<PageTime> out;
    // Pages are created one per event in the same order, so index i picks the matching campaign.
    // Pages without a countdown are left out, and the result can be shorter than the page list.
    for (std::size_t i = 0; i < m_pages.size(); ++i)
        if (auto left = m_pages[i]->getTimeLeft()) out.push_back({m_events[i], *left});
    if (out.empty()) return std::nullopt;
    return out;
}

void Carousel::dispose() {
    if (m_pageCount) m_pageCount->dispose();
    for (auto* b : {&m_left, &m_right, &m_close})
        if (*b) (*b)->dispose();
    // The pages are disposed but stay in the vector: init() may still be looping over it when a
    // page fails at once and build() disposes the carousel.
    for (auto& page : m_pages) page->dispose();
    m_life.reset();
}

} // namespace crm
