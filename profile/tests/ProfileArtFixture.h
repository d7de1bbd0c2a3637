/*
 * The base set-up runs first because the transport and the queue use its loop and loads; the loop
 * is then driven until the library has loaded or failed.
 */
#pragma once
// A display fixture with the real "profile" art library loaded.
#include <gtest/gtest.h>

#include "profile/ProfileArt.h"
#include "runtime/loader/LoaderQueue.h"
#include "runtime/loader/SourceTransport.h"

namespace profile {

template <class Base>
class ProfileArtFixture : public Base {
protected:
    void SetUp() override {
        Base::SetUp();
        rt::SourceTransport transport(this->loop, BINGO_DATA_DIR, nullptr);
        rt::LoaderQueue queue(transport, this->loads);
        queue.add({kLibrary, "content/profile/library.xml", rt::LoadKind::Library, 100, "", {}, {}, {}});
        queue.start();
        // Stopping on a failure too lets the assertion below report the item's error.
        this->loop.runUntil([&] { return queue.complete() || queue.failedCount() > 0; }, 100);
        ASSERT_TRUE(this->loads.library(kLibrary)) << queue.item(kLibrary)->error();
    }
};

} // namespace profile
