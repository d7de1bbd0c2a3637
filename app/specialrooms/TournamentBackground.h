#pragma once
// The tournament room's background picture, which its door loads before the
// tournament menu opens: the rooms document's "bg" of room 101, from the web
// page's folder of room backgrounds or the device's own.
#include <functional>
#include <memory>
#include <string>

#include "runtime/core/Lifetime.h"
#include "runtime/display/BitmapData.h"
#include "runtime/loader/LoaderQueue.h"
#include "runtime/loader/LoadTransport.h"
#include "runtime/loader/LoadedItems.h"

namespace bingo {

// The content path of the picture; empty for a name from the rooms document
// that is not a plain file name (a folder, "..", control characters).
std::string tournamentBackgroundPath(const std::string& bg, bool mobile, bool retinaIpad, bool iphone5);

// Loads one picture at a time as "roomBg" and lets the picture go once it
// has reported. `loaded` runs once, with the picture or null (failed, no path, no
// transport); a load started while one runs replaces it, whose callback is
// then dropped.
class TournamentBackground {
public:
    using Loaded = std::function<void(std::shared_ptr<rt::BitmapData>)>;
    explicit TournamentBackground(rt::LoadTransport* transport) : m_transport(transport) {}
    ~TournamentBackground();
    TournamentBackground(const TournamentBackground&) = delete;
    TournamentBackground& operator=(const TournamentBackground&) = delete;

    void load(const std::string& path, Loaded loaded);
    bool loading() const { return m_loading; }

private:
    rt::LoadTransport* m_transport;
    rt::LoadedItems m_items;
    std::unique_ptr<rt::LoaderQueue> m_queue;
    std::shared_ptr<rt::LoadItem> m_item;
    bool m_loading = false;
    rt::Lifetime m_life;
};

} // namespace bingo
