#pragma once
// The framework's sound manager, when this run has sound (none before the
// context, nor in a run without an audio device).
#include "framework/context/AppContext.h"
#include "framework/sound/SfxMgr.h"

namespace bingo {

inline fw::SfxMgr* lobbySoundManager() {
    return fw::AppContext::exists() && fw::AppContext::current().hasSound() ? fw::SfxMgr::i() : nullptr;
}

} // namespace bingo
