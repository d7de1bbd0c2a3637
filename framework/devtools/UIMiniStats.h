#pragma once
// A one-line read-out of frames per second and memory in use, for developer
// builds. It counts only while on the stage.
#include <cstdint>
#include <functional>
#include <memory>

#include "framework/devtools/MiniStatsLine.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/TextField.h"

namespace fw {

class UIMiniStats : public rt::Sprite {
public:
    using MemoryProbe = std::function<std::uint64_t()>;
    // By default the memory figure is the process's resident size.
    explicit UIMiniStats(MemoryProbe memory = {});
    const char* className() const override { return "UIMiniStats"; }

    const std::string& info() const { return m_line.text(); }
    static std::uint64_t residentBytes();

private:
    void onAdded();
    void onRemoved();
    void onFrame();

    MemoryProbe m_memory;
    MiniStatsLine m_line;
    std::shared_ptr<rt::TextField> m_field;
    rt::ListenerId m_frameListener = 0;
};

} // namespace fw
