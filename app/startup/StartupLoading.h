#pragma once
// The start-up's loading screens: the preloader with its gate, the post
// loader that fetches the rest in the background, and the host of the
// update popup shown over the preloader before the game exists.
#include <memory>

#include "app/Bingo.h"
#include "app/startup/PostLoader.h"
#include "app/startup/Preloader.h"

namespace bingo {

struct StartupLoading {
    std::unique_ptr<PostLoader> postLoader;
    std::unique_ptr<Preloader> preloader;
    std::unique_ptr<Bingo> updateHost;

    // The teardown's first phase: the preloader stops its gate and lets go
    // of the campaigns and the root.
    void release() {
        if (preloader) preloader->release();
    }
    void destroyOwners() {
        updateHost.reset();
        preloader.reset();
        postLoader.reset();
    }
};

} // namespace bingo
