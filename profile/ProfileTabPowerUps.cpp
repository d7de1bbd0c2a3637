/*
 * Fills the power-ups page from the services and sends its clicks back out to them. One pass over
 * the screen pairs named clips with slots in a two-by-five table, and a second asks for the
 * records of each kind and writes them into the slots from the left. A slot click hands over to
 * the detail hook, while the shop button passes a callback that returns through
 * updatePowerUpsBack. Slot listeners hang on m_slotLife, which each fill renews, and the shop
 * button and its callback on m_life, which lasts until destroy.
 */
#include "profile/ProfileTabPowerUps.h"

#include "framework/display/ClipUtil.h"
#include "framework/dev/Dev.h"
#include "profile/ProfileArt.h"
#include "runtime/core/EmptyHook.h"
#include "runtime/core/Wiring.h"
#include "runtime/display/Event.h"

namespace profile {

namespace {
// Indexed by kind; a clip's name is the prefix plus a number from 1, so kind 1 and number 3 give
// "once_3".
const char* const kPrefix[2] = {"mult_", "once_"};
}

std::vector<eco::PowerUpRecord> slotEntries(const std::vector<eco::PowerUpRecord>& list) {
    std::vector<eco::PowerUpRecord> out;
    for (const auto& entry : list) {
        // Skipped before the size test, so an entry with no stock takes no slot: counts 0, 2, 0, 1
        // fill the first two slots.
        if (entry.count <= 0) continue;
        if (out.size() == kPowerUpSlots) break;
        out.push_back(entry);
    }
    return out;
}

// The clip must not be null, since it is used at once. A clip lacking the "normal" frame is only
// logged and still serves as a slot.
PowerUpSlot::PowerUpSlot(std::shared_ptr<rt::MovieClip> clip, std::function<std::string(const std::string&)> assetUrl)
    : m_clip(std::move(clip)), m_assetUrl(std::move(assetUrl)) {
    try {
        m_clip->gotoAndStop("normal");
    } catch (const std::invalid_argument& e) {
        fw::Dev::log(m_clip->name() + ": " + e.what());
    }
    m_clip->setVisible(false);
}

PowerUpSlot::~PowerUpSlot() { destroy(); }

void PowerUpSlot::setValues(const std::string& id, const std::string& name, int count) {
    if (!m_clip) return;
    m_id = id;
    setText(m_clip.get(), "countTxt", "x" + std::to_string(count));
    setText(m_clip.get(), "nameTxt", name);
    if (auto holder = childAs<rt::DisplayObjectContainer>(m_clip.get(), "imagenHolder")) {
        // The old picture is taken down before the next one loads into the same holder. An empty
        // address leaves the slot with its texts but no picture.
        if (m_picture) m_picture->destroy(true);
        const std::string address = contentAddress("content/facebook/powerUp/" + id + ".png", m_assetUrl);
        m_picture = address.empty() ? nullptr : std::make_unique<fw::LoadingImage>(address, holder, 42, 42, false, true);
    }
    m_clip->setVisible(true);
}

void PowerUpSlot::destroy() {
    if (m_picture) m_picture->destroy(true);
    m_picture.reset();
    m_clip.reset();
}

ProfileTabPowerUps::ProfileTabPowerUps(std::shared_ptr<rt::DisplayObjectContainer> page, std::optional<ProfileFriend> viewed,
                                       const ProfileServices& services, std::function<void()> refreshOwner)
    : m_page(std::move(page)), m_friend(std::move(viewed)), m_services(services), m_refreshOwner(std::move(refreshOwner)) {
    fillInfo();
}

ProfileTabPowerUps::~ProfileTabPowerUps() { destroy(); }

rt::DisplayObjectContainer* ProfileTabPowerUps::screen() const {
    return childAs<rt::DisplayObjectContainer>(m_page.get(), "powerupscreenMc").get();
}

// A null friend pointer tells the service that no friend is being viewed. Without the service the
// list is empty and the slots stay hidden.
std::vector<eco::PowerUpRecord> ProfileTabPowerUps::list(int kind, bool onlyOwned) const {
    return m_services.powerUps ? m_services.powerUps(kind, m_friend ? &*m_friend : nullptr, onlyOwned)
                               : std::vector<eco::PowerUpRecord>{};
}

void ProfileTabPowerUps::fillInfo() {
    rt::DisplayObjectContainer* s = screen();
    if (!s) return;
    fw::ClipUtil::stopAllTimelines(m_page.get());
    setText(s, "myPowerUpsTxt", localeText("IDS_TAVI_PROFILE_MYPOWERUPS"));
    setText(s, "oncePerRoundTxt", localeText("IDS_TAVI_PROFILE_ONCE_PER_ROUND"));
    if (auto more = childAs<rt::DisplayObjectContainer>(s, "getMoreBtn")) {
        setText(more.get(), "text", localeText("IDS_TAVI_PROFILE_GETMORE"));
        more->setVisible(!m_friend);
        more->addEventListener(rt::MouseEvent::CLICK, m_life, [this](rt::Event&) { pressGetMore(); });
    }
    // Ends the old slot listeners' lifetime before their slots are replaced and the clips are
    // bound again.
    m_slotLife.reset();
    for (int kind = 0; kind < 2; ++kind)
        for (std::size_t n = 1; n <= kPowerUpSlots; ++n) {
            auto& cell = m_slots[static_cast<std::size_t>(kind)][n - 1];
            // Cleared before the lookup, so a missing clip leaves a null cell, which the filling
            // loops test for.
            cell.reset();
            auto clip = childAs<rt::MovieClip>(s, kPrefix[kind] + std::to_string(n));
            if (!clip) continue;
            cell = std::make_unique<PowerUpSlot>(clip, m_services.assetUrl);
            clip->addEventListener(rt::MouseEvent::CLICK, m_slotLife,
                                   [this, kind, n](rt::Event&) { clickSlot(kind, static_cast<int>(n)); });
        }
    for (int kind = 0; kind < 2; ++kind) {
        const auto entries = slotEntries(list(kind, false));
        for (std::size_t i = 0; i < entries.size(); ++i)
            if (auto& cell = m_slots[static_cast<std::size_t>(kind)][i])
                cell->setValues(entries[i].id, entries[i].name, entries[i].count);
    }
}

void ProfileTabPowerUps::updatePowerUps() {
    for (int kind = 0; kind < 2; ++kind) {
        const auto entries = slotEntries(list(kind, true));
        for (std::size_t i = 0; i < entries.size(); ++i)
            if (auto& cell = m_slots[static_cast<std::size_t>(kind)][i])
                cell->setValues(entries[i].id, entries[i].name, entries[i].count);
    }
}

void ProfileTabPowerUps::updatePowerUpsBack() {
    if (m_refreshOwner) m_refreshOwner();
    else updatePowerUps();
}

PowerUpSlot* ProfileTabPowerUps::slot(int kind, int n) const {
    // Checked before the casts, because a negative number would turn into a huge index. Number 5
    // is the last one accepted and reads index 4.
    if (kind < 0 || kind > 1 || n < 1 || n > static_cast<int>(kPowerUpSlots)) return nullptr;
    return m_slots[static_cast<std::size_t>(kind)][static_cast<std::size_t>(n - 1)].get();
}

void ProfileTabPowerUps::clickSlot(int kind, int n) {
    const auto owned = list(kind, true);
    rt::callHook(m_services.powerUpDetail, "profile: powerUpDetail", owned, n);
}

void ProfileTabPowerUps::pressGetMore() {
    if (!m_services.powerUpShop) {
        rt::emptyHook("profile: powerUpShop");
        return;
    }
    // The callback captures this, so it is tied to m_life, which destroy resets.
    m_services.powerUpShop(rt::owned(m_life, std::function<void()>([this] { updatePowerUpsBack(); })));
}

void ProfileTabPowerUps::destroy() {
    // The page pointer doubles as the "still alive" mark, so the destructor may follow an explicit
    // destroy without harm.
    if (!m_page) return;
    m_life.reset();
    m_slotLife.reset();
    for (auto& kind : m_slots)
        for (auto& cell : kind) cell.reset();
    m_page.reset();
}

} // namespace profile
