// Prints the frame time of the chat box on its "ingameUI" art with 500
// lines in its list and a new line every second (24 frames a second, on
// the virtual clock), and the cost of laying out one line. Not a test.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "round/chat/Chat.h"
#include "runtime/assets/AssetLibrary.h"
#include "runtime/core/Loop.h"
#include "runtime/display/Stage.h"
#include "runtime/render/Renderer.h"

using namespace bingo::round;

namespace {

double msSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Takes a copy because it sorts. An empty list prints nothing, which also avoids dividing by zero.
// For an even count the median is the upper middle value: of 4 samples, index 2.
void print(const char* what, std::vector<double> ms) {
    if (ms.empty()) return;
    std::sort(ms.begin(), ms.end());
    double sum = 0;
    for (double v : ms) sum += v;
    std::printf("%s: mean %.3f ms, median %.3f ms, worst %.3f ms (%zu)\n", what, sum / static_cast<double>(ms.size()),
                ms[ms.size() / 2], ms.back(), ms.size());
}

} // namespace

int main(int argc, char** argv) {
    const int seconds = argc > 1 ? std::stoi(argv[1]) : 20;
    auto loaded = rt::AssetLibrary::loadFile(BINGO_DATA_DIR "/content/ingameUI/library.xml");
    if (!loaded.library) {
        std::fprintf(stderr, "ingameUI: %s\n", loaded.error.c_str());
        return 1;
    }
    auto library = loaded.library;
    auto make = [library](const char* name) {
        return std::dynamic_pointer_cast<rt::DisplayObjectContainer>(library->createInstance(name));
    };
    rt::Loop loop(true);
    // The host's callbacks hold this list and make by reference, so both are declared before the
    // chat.
    const std::vector<SmileyEntry> smileys{{"smile", "Smile", 100, ":)", false}, {"heart", "Heart", 50, "<3", false}};
    ChatHost host;
    host.roomName = [] { return std::string("Ruby"); };
    host.smilies = [&] { return smileys; };
    host.makeSmiley = [](const SmileyEntry&, std::string_view) { return std::make_shared<rt::Sprite>(); };
    host.lineArt = [&] { return make("chatCell"); };
    host.pick = [](std::size_t n) { return n - 1; };
    Chat chat(loop, host, make("chat"));

    auto stage = rt::make<rt::Stage>(loop);
    stage->setStageSize(760, 580);
    stage->addChild(chat.content());
    rt::Renderer renderer(*stage);

    std::vector<double> lineMs;
    for (int i = 0; i < 500; ++i) {
        const auto start = std::chrono::steady_clock::now();
        chat.updateMsgChat("p" + std::to_string(i % 7), "Player " + std::to_string(i % 7),
                           "line " + std::to_string(i) + " with a smiley :) and some words <3", "-1");
        lineMs.push_back(msSince(start));
    }
    renderer.render();

    std::vector<double> frameMs, newLineFrameMs;
    // The default 20 seconds gives 480 frames: 20 with a new line (0, 24, 48 and so on) and 460
    // without.
    const int frames = seconds * 24;
    for (int f = 0; f < frames; ++f) {
        const bool newLine = f % 24 == 0;
        if (newLine) chat.updateMsgChat("p1", "Player 1", "one more line :) at frame " + std::to_string(f), "-1");
        loop.advanceFrames(1);
        const auto start = std::chrono::steady_clock::now();
        renderer.render();
        (newLine ? newLineFrameMs : frameMs).push_back(msSince(start));
    }
    print("chat line laid out (first 500)", lineMs);
    print("chat frame, 500+ lines, 760x580", frameMs);
    print("chat frame with a new line", newLineFrameMs);
    return 0;
}
