#pragma once
// Whether the jewel room's all-jewels prize has been shown to the player,
// kept in the player's save under "patternProfile".
#include <cstdint>

namespace svc {
class Save;
}

namespace profile {

class PatternProfile {
public:
    explicit PatternProfile(svc::Save& save) : m_save(save) {}
    // 0: not shown yet, 1: shown. A missing or unreadable value reads 0 (and is stored).
    std::int32_t verifyAllJewelsUnlocked();
    // Stores the value and saves at once.
    void setVerifyAllJewelsUnlocked(std::int32_t value);

private:
    svc::Save& m_save;
};

} // namespace profile
