#pragma once
// One inventory cell of the power-up shop: the power-up's picture, its
// count badge ("countMc"/"countTxt") and name ("nameTxt"). A rise of the
// count fires one lightning ("rayo_animation" of the "store" library) per
// unit gained, each at its own random moment.
#include <memory>
#include <string>
#include <vector>

#include "runtime/core/Lifetime.h"
#include "runtime/display/MovieClip.h"

namespace store {

class PowerUpShopEntry {
public:
    // alternative: the newer layout (an empty look on frame 2 for none owned).
    PowerUpShopEntry(std::shared_ptr<rt::MovieClip> cell, bool alternative, bool mobile, bool amazon);
    ~PowerUpShopEntry() { destroy(); }
    PowerUpShopEntry(const PowerUpShopEntry&) = delete;
    PowerUpShopEntry& operator=(const PowerUpShopEntry&) = delete;

    void setValues(const std::string& id, const std::string& name, int count, bool fromProfile = false);
    void animateBuy(int newCount);
    int count() const { return m_count; }
    // Lightnings scheduled and not yet fired, and those on show.
    std::size_t pendingLightnings() const { return m_pending; }
    std::size_t runningLightnings() const { return m_running.size(); }
    const std::shared_ptr<rt::MovieClip>& content() const { return m_cell; }
    void destroy();

private:
    void hideParts();
    void setCountText();
    void showPicture();
    void lightning();

    std::shared_ptr<rt::MovieClip> m_cell;
    bool m_alternative;
    bool m_mobile;
    bool m_amazon;
    int m_count = 0;
    std::string m_id;
    std::size_t m_pending = 0;
    std::vector<std::shared_ptr<rt::MovieClip>> m_running;
    rt::Lifetime m_life;
};

} // namespace store
