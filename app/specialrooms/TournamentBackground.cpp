/*
 * Builds the content path of a room background and loads that picture through a one-item queue. A
 * load first drops whatever the previous one left, then either answers null at once or sets up a
 * new queue. Failure and success both reach the caller through the queue's completion handler,
 * which clears the state before it calls back.
 */
#include "app/specialrooms/TournamentBackground.h"

#include "framework/dev/Dev.h"

namespace bingo {

namespace {

bool plainFileName(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    // Without the cast, a signed char would make UTF-8 bytes from 0x80 up negative, and so refused
    // as control characters.
    for (const char ch : name)
        if (ch == '/' || ch == '\\' || static_cast<unsigned char>(ch) < 0x20 || ch == 0x7f) return false;
    return true;
}

} // namespace

std::string tournamentBackgroundPath(const std::string& bg, bool mobile, bool retinaIpad, bool iphone5) {
    if (!plainFileName(bg)) return {};
    if (!mobile) return "content/world/background_rooms/" + bg;
    // Tested before retinaIpad, so it wins when both are set; "a.jpg" with only mobile and
    // retinaIpad gives "content/world/background_rooms_Ipad/a.jpg".
    if (iphone5) return "content/world/background_rooms_Iphone5/" + bg;
    return std::string("content/world/background_rooms") + (retinaIpad ? "_Ipad/" : "_mobile/") + bg;
}

TournamentBackground::~TournamentBackground() { m_life.reset(); }

void TournamentBackground::load(const std::string& path, Loaded loaded) {
    m_life.reset();
    m_loading = false;
    m_queue.reset();
    m_item.reset();
    if (path.empty() || !m_transport) {
        fw::Dev::log(path.empty() ? "tournament background: the rooms document names no usable picture"
                                  : "tournament background: no content transport");
        // Runs before load() returns, with loading() already false.
        if (loaded) loaded(nullptr);
        return;
    }
    m_queue = std::make_unique<rt::LoaderQueue>(*m_transport, m_items, rt::LoaderQueueOptions{"roomBg", 1, true});
    rt::LoadRequest request{"roomBg", path, rt::LoadKind::Image, 0, "", {}, {}, {}};
    request.onError = m_life.guard([path](rt::LoadItem& item) {
        fw::Dev::log("tournament background: " + path + " failed: " + item.error());
    });
    m_item = m_queue->add(std::move(request));
    m_loading = true;
    m_queue->onComplete(m_life.guard([this, loaded = std::move(loaded)] {
        std::shared_ptr<rt::BitmapData> picture = m_item ? m_item->image() : nullptr;
        // The picture is let go of before anyone hears of it; the finished
        // queue itself goes with the next load or the owner.
        auto done = loaded;
        m_loading = false;
        m_life.reset();
        m_item.reset();
        m_items.disposeAll();
        if (done) done(std::move(picture));
    }));
    // Started last, so even a completion during start() finds its handler and leaves m_loading
    // false.
    m_queue->start();
}

} // namespace bingo
