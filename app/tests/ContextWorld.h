#pragma once
// The application context a shell part needs outside the shell: a stage and
// tweens on the given loop, empty string tables and a sound manager with no
// sounds. Declare it right after the loop, so it goes before the loop does.
#include <memory>

#include "framework/context/AppContext.h"
#include "framework/locale/Locale.h"
#include "framework/sound/SfxMgr.h"
#include "runtime/core/Loop.h"
#include "runtime/data/XmlDocument.h"
#include "runtime/display/Stage.h"
#include "runtime/tween/Tweener.h"

namespace apptest {

struct ContextWorld {
    explicit ContextWorld(rt::Loop& loop) : stage(rt::make<rt::Stage>(loop)), tweener(loop), context(loop, tweener, *stage) {
        fw::Locale::create({}, rt::XmlDocument::parseOrThrow("<locale/>"));
        fw::SfxMgr::create({});
    }
    std::shared_ptr<rt::Stage> stage;
    rt::Tweener tweener;
    fw::AppContext context;
};

} // namespace apptest
