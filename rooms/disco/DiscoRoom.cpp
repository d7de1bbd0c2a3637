/*
 * Works out whether today is one of the listed disco days and shows the room's welcome popup.
 * DiscoRoom reads the clock, the day list and the levels through service callbacks; init checks
 * once and then repeats the check on a timer. WelcomeDisco stands apart from that state: open
 * builds it and hands it to the UI manager, and both of its buttons end in close.
 */
#include "rooms/disco/DiscoRoom.h"

#include <cmath>
#include <sstream>
#include <stdexcept>

#include "framework/dev/Dev.h"
#include "framework/display/LibraryContent.h"
#include "framework/screens/UIManager.h"
#include "runtime/display/MovieClip.h"

namespace rooms {

namespace {
DiscoRoom*& instance() {
    static DiscoRoom* room = nullptr;
    return room;
}
} // namespace

DiscoRoom::DiscoRoom(DiscoServices services) : m_s(std::move(services)) { instance() = this; }

DiscoRoom::~DiscoRoom() {
    // The timer's callback holds this object's address, so it must not outlive it.
    if (m_timer && m_s.loop) m_s.loop->cancelTimer(m_timer);
    // A room created later may already have taken the slot, and then it stays.
    if (instance() == this) instance() = nullptr;
}

DiscoRoom* DiscoRoom::i() { return instance(); }

void DiscoRoom::init() {
    if (!m_s.roomId || m_s.roomId() == -1 || m_timer) return;
    if (m_s.loop) m_timer = m_s.loop->setInterval(NEXT_TIME, [this] { check(); });
    check();
}

// The second modulo keeps days before 1970 in range: day -1 gives 3, a Wednesday.
int DiscoRoom::weekDay(double utcSeconds) {
    const auto days = static_cast<std::int64_t>(std::floor(utcSeconds / 86400.0));
    // 1 January 1970 was a Thursday (4).
    return static_cast<int>(((days + 4) % 7 + 7) % 7);
}

bool DiscoRoom::isDiscoDay(double utcSeconds, const std::string& discoDays) {
    const int today = weekDay(utcSeconds);
    std::stringstream list(discoDays);
    std::string entry;
    while (std::getline(list, entry, ',')) {
        try {
            // An empty or non-numeric entry throws, and catching it inside the loop lets the later
            // entries count.
            if (std::stoi(entry) == today) return true;
        } catch (const std::exception&) {
            // Not a number: never today.
        }
    }
    return false;
}

void DiscoRoom::check() {
    m_isShowToday = false;
    if (!m_s.now || !m_s.discoDays) return;
    m_isShowToday = isDiscoDay(m_s.now(), m_s.discoDays());
}

bool DiscoRoom::unlock() const {
    return m_s.playerLevel && m_s.roomLevel && m_s.playerLevel() >= m_s.roomLevel();
}

// ---- the welcome ----

std::shared_ptr<WelcomeDisco> WelcomeDisco::open(const std::string& mode) {
    fw::UIManager* manager = fw::UIManager::i();
    if (!manager) return nullptr;
    std::shared_ptr<WelcomeDisco> popup;
    try {
        popup = fw::create<WelcomeDisco>(fw::fromLibrary(LIBRARY, SYMBOL, manager->popupContainer), mode);
    } catch (const std::exception& e) {
        fw::Dev::log(std::string("disco room: no welcome: ") + e.what());
        return nullptr;
    }
    manager->addPopUpScreen(popup);
    return popup;
}

void WelcomeDisco::init() {
    fw::BingoUIScreen::init();
    if (!m_content) return;
    if (auto clip = std::dynamic_pointer_cast<rt::MovieClip>(m_content)) clip->gotoAndStop(m_mode);
    m_closeBtn = addButton("closeBtn", [this](rt::Event&) { close(); });
    m_playBtn = addButton("playBtn", [this](rt::Event&) { close(); });
}

void WelcomeDisco::close() {
    if (m_closed) return;
    // Set before the removal, so a second press does nothing.
    m_closed = true;
    if (auto* manager = fw::UIManager::i())
        manager->removePopupScreen(std::static_pointer_cast<fw::BaseUIScreen>(shared_from_this()));
}

void WelcomeDisco::destroy() {
    if (!m_content) return;
    m_closeBtn.reset();
    m_playBtn.reset();
    fw::BingoUIScreen::destroy();
}

} // namespace rooms
