// Render and display-list update figures for a busy scene: 500 display
// objects with text at 960 x 640. Prints milliseconds per frame and the
// peak resident memory; not a test.
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "runtime/core/Loop.h"
#include "runtime/display/Event.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextField.h"
#include "runtime/render/Renderer.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kTiles = 100; // five objects each: tile, back, label, clip and the clip's child
constexpr int kRenderFrames = 60;
constexpr int kUpdateFrames = 2000;

std::shared_ptr<rt::Timeline> badgeTimeline() {
    auto timeline = std::make_shared<rt::Timeline>();
    timeline->totalFrames = 12;
    for (int i = 0; i < 2; ++i) {
        rt::TimelineSlot slot;
        slot.name = i == 0 ? "on" : "off";
        slot.firstFrame = i == 0 ? 1 : 7;
        slot.lastFrame = i == 0 ? 6 : 12;
        const std::uint32_t color = i == 0 ? 0xFFC107 : 0x8BC34A;
        slot.create = [color] {
            auto s = rt::make<rt::Shape>();
            s->graphics().beginFill(color);
            s->graphics().drawCircle(0, 0, 8);
            s->graphics().endFill();
            return s;
        };
        for (int f = 0; f < 6; ++f) slot.frames.push_back({.x = 0, .y = f * 1.0, .alpha = 1.0 - f * 0.1});
        timeline->slots.push_back(std::move(slot));
    }
    return timeline;
}

void buildScene(rt::Stage& stage) {
    auto timeline = badgeTimeline();
    rt::TextFormat format;
    format.font = "DejaVu Sans";
    format.size = 12;
    format.color = 0x202020;
    for (int i = 0; i < kTiles; ++i) {
        auto tile = rt::make<rt::Sprite>();
        tile->setPosition(10 + (i % 10) * 95, 10 + (i / 10) * 62);
        auto back = rt::make<rt::Shape>();
        back->graphics().lineStyle(1, 0x333333);
        back->graphics().beginFill(0xE0E0E0 - static_cast<std::uint32_t>(i) * 0x010101);
        back->graphics().drawRoundRect(0, 0, 88, 56, 10);
        back->graphics().endFill();
        auto label = rt::make<rt::TextField>();
        label->setDefaultTextFormat(format);
        label->setText("Item " + std::to_string(i) + "\nready");
        label->setMultiline(true);
        label->setPosition(4, 4);
        label->setWidth(70);
        label->setHeight(48);
        auto clip = rt::make<rt::MovieClip>(timeline);
        clip->setPosition(72, 40);
        tile->addChild(back);
        tile->addChild(label);
        tile->addChild(clip);
        // Some per-frame game logic: a gentle wobble.
        rt::Sprite* raw = tile.get();
        tile->addEventListener(rt::Event::ENTER_FRAME, [raw](rt::Event&) {
            raw->setRotation(raw->rotation() > 2 ? -2 : raw->rotation() + 0.5);
        });
        stage.addChild(tile);
    }
}

int countObjects(const rt::DisplayObjectContainer& c) {
    int n = 0;
    for (const auto& child : c.children()) {
        ++n;
        if (auto* inner = dynamic_cast<const rt::DisplayObjectContainer*>(child.get())) n += countObjects(*inner);
    }
    return n;
}

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

} // namespace

int main() {
    rt::Loop loop(true);
    auto stageHolder = rt::make<rt::Stage>(loop, 960, 640);
    rt::Stage& stage = *stageHolder;
    buildScene(stage);
    rt::Renderer renderer(stage);
    renderer.render(); // warm up font caches

    std::vector<double> renderMs;
    for (int i = 0; i < kRenderFrames; ++i) {
        loop.advanceFrames(1);
        const auto start = Clock::now();
        renderer.render();
        renderMs.push_back(msSince(start));
    }
    std::sort(renderMs.begin(), renderMs.end());
    double total = 0;
    for (double v : renderMs) total += v;

    const auto updateStart = Clock::now();
    loop.advanceFrames(kUpdateFrames);
    const double updateMs = msSince(updateStart) / kUpdateFrames;

    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);

    std::printf("scene: %d display objects, %d x %d\n", countObjects(stage), stage.stageWidth(), stage.stageHeight());
    std::printf("render: mean %.2f ms, median %.2f ms, worst %.2f ms per frame (%d frames)\n",
                total / kRenderFrames, renderMs[renderMs.size() / 2], renderMs.back(), kRenderFrames);
    std::printf("update (clips + enterFrame): %.4f ms per frame (%d frames)\n", updateMs, kUpdateFrames);
    std::printf("peak memory: %ld KiB\n", usage.ru_maxrss);
    return 0;
}
