#pragma once
// The pattern room's art from the data folder on the test stage: the
// jewel and daub pictures under the names the room's queue gives them, and
// the "patternsAnim" and "tutorial" libraries.
#include <string>
#include <vector>

#include "framework/tests/display/ScreenFixture.h"
#include "rooms/patterns/JewelsManager.h"
#include "runtime/loader/SourceTransport.h"

namespace patternstest {

class PatternsFixture : public fwtest::ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
    }
    void TearDown() override {
        rooms::patterns::JewelsManager::setIpadWithoutRetina(false);
        ScreenFixture::TearDown();
    }
    void loadData(bool pictures, const std::vector<std::string>& libraries) {
        rt::SourceTransport transport(loop, BINGO_DATA_DIR, nullptr);
        rt::LoaderQueue queue(transport, loads);
        if (pictures) {
            std::vector<rooms::patterns::JewelPicture> list;
            rooms::patterns::JewelsManager::addAssetsToLoader(list);
            for (const auto& p : list) queue.add({p.name, p.path, rt::LoadKind::Image, 100, "", {}, {}, {}});
        }
        for (const auto& name : libraries)
            queue.add({name, "content/" + name + "/library.xml", rt::LoadKind::Library, 100, "", {}, {}, {}});
        queue.start();
        loop.runUntil([&] { return queue.complete() || queue.failedCount() > 0; }, 200);
        ASSERT_EQ(queue.failedCount(), 0);
    }
};

} // namespace patternstest
