/*
 * Drives the queue on a loop that the tests advance themselves, mostly against a transport with
 * scripted replies. A test adds items, scripts their replies, starts the queue and advances the
 * loop, then compares the order of fetches, the completions and what the registry holds. The last
 * two tests read the demo files from disk through SourceTransport instead and wait for the queue
 * to complete.
 */
#include <gtest/gtest.h>

#include "runtime/assets/AssetLibrary.h"
#include "runtime/core/Loop.h"
#include "runtime/data/Crypto.h"
#include "runtime/display/BitmapData.h"
#include "runtime/display/MovieClip.h"
#include "runtime/loader/FakeLoadTransport.h"
#include "runtime/loader/LoaderQueue.h"
#include "runtime/loader/SourceTransport.h"
#include "runtime/sound/SilentAudioBackend.h"
#include "runtime/sound/Sound.h"
#include "runtime/sound/SoundMixer.h"

namespace rt {
namespace {

// Shared set-up with one transport and one registry per test. Completions are counted from the
// queue's callback, so a batch reported twice shows up as 2.
class LoaderQueueTest : public ::testing::Test {
protected:
    LoaderQueue& makeQueue(LoaderQueueOptions options = {}) {
        // A second call replaces the queue but keeps the transport, the registry and the count, so
        // a test that loops must reset what it compares.
        queue = std::make_unique<LoaderQueue>(transport, registry, options);
        queue->onComplete([this] { ++completions; });
        return *queue;
    }
    std::shared_ptr<LoadItem> add(const std::string& name, LoadKind kind = LoadKind::Text, std::uint64_t estimate = 0) {
        LoadRequest r;
        r.name = name;
        // The same prefix is used in serve(), so a test can name an item and its reply alike.
        // Direct calls to the transport have to spell it out.
        r.source = "content/" + name;
        r.kind = kind;
        r.estimatedBytes = estimate;
        return queue->add(std::move(r));
    }
    void serve(const std::string& name, std::string_view bytes, double delayMs = 0) {
        transport.serve("content/" + name, bytes, delayMs);
    }

    Loop loop{true};
    FakeLoadTransport transport{loop};
    LoadedItems registry;
    // Declared after the transport and the registry, so it is destroyed before them; the queue
    // holds references to both.
    std::unique_ptr<LoaderQueue> queue;
    int completions = 0;
};

// The start-up's rule for a failed file: pause, move it to the end, and
// 16 s later retry it and resume. The batch completes only once it loaded.
TEST_F(LoaderQueueTest, AFailedItemRetriedLaterCompletesTheBatch) {
    makeQueue();
    for (const char* n : {"a", "b", "c"}) add(n);
    serve("a", "A");
    // Replies to one source are used in the order they were scripted: the first fetch of b fails
    // and the second one gets B.
    transport.fail("content/b", "connection reset");
    serve("b", "B");
    serve("c", "C");
    std::vector<std::string> errors;
    queue->onError([&](LoadItem& item) {
        errors.push_back(item.error());
        queue->pause();
        // The item has already left the Loading state when onError runs; otherwise moveToEnd()
        // would refuse it.
        queue->moveToEnd(item.name());
        // The name is copied into the timer, which fires long after this callback has returned.
        loop.setTimeout(16000, [this, name = item.name()] {
            queue->retry(name);
            queue->resume();
        });
    });
    queue->start();

    // One second short of the timer, so b must still stand as failed and the batch must be open,
    // though a and c are done.
    loop.advanceMs(15000);
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(queue->item("b")->failed());
    EXPECT_EQ(errors, std::vector<std::string>{"content/b: connection reset"});
    EXPECT_EQ(registry.find("b"), nullptr);

    // Now at 17 s, past the retry at 16 s.
    loop.advanceMs(2000);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(queue->item("b")->text(), "B");
    EXPECT_EQ(queue->item("b")->attempts(), 2);
    // Only b is fetched twice; the pause and the retry must not load a or c again.
    EXPECT_EQ(transport.fetched(), (std::vector<std::string>{"content/a", "content/b", "content/c", "content/b"}));
    EXPECT_EQ(queue->items().back()->name(), "b");
    // The registry lists items in the order they finished loading, and b was held last.
    EXPECT_EQ(registry.names(), (std::vector<std::string>{"a", "c", "b"}));
}

TEST_F(LoaderQueueTest, ProgressNeverGoesDownAndEndsAtOne) {
    // Two connections for three items: flaky has to wait until small frees its slot at about 100
    // ms.
    makeQueue({"", 2, false});
    add("big", LoadKind::Text, 9000);
    add("small", LoadKind::Text, 1000);
    add("flaky", LoadKind::Text, 500);
    serve("big", std::string(9000, 'x'), 300);
    serve("small", std::string(1000, 'x'), 100);
    transport.fail("content/flaky", "timed out", 50);
    serve("flaky", "ok", 50);
    queue->onError([this](LoadItem& item) {
        // Retried without a pause, so the queue stays open only because skipFailed is off and a
        // failed item counts as unfinished.
        loop.setTimeout(1000, [this, name = item.name()] { queue->retry(name); });
    });
    std::vector<double> raw, weighted;
    // Both measures are sampled at each report, including those around the failure and the retry,
    // where a drop would show.
    queue->onProgress([&] {
        raw.push_back(queue->progress());
        weighted.push_back(queue->weightedProgress());
    });
    queue->start();
    loop.advanceMs(3000);

    ASSERT_EQ(completions, 1);
    // Each finish reports progress once, and there are four: big, small, the failed try of flaky
    // and its second try.
    ASSERT_GE(raw.size(), 4u);
    for (const auto* series : {&raw, &weighted}) {
        EXPECT_TRUE(std::is_sorted(series->begin(), series->end()));
        EXPECT_DOUBLE_EQ(series->back(), 1.0);
    }
    // The 2 is the real size of "ok"; the estimate of 500 for flaky no longer counts once it has
    // loaded.
    EXPECT_EQ(queue->bytesLoaded(), 9000u + 1000u + 2u);
    EXPECT_EQ(queue->bytesTotal(), queue->bytesLoaded());
}

class LoaderQueueConnections : public LoaderQueueTest, public ::testing::WithParamInterface<int> {};

TEST_P(LoaderQueueConnections, RunsNoMoreTransfersAtOnceThanAllowed) {
    makeQueue({"", GetParam(), false});
    std::size_t peakRunning = 0;
    // Seen from the queue's side, and only at the moments of a report, so this can miss the true
    // peak. That is why it is only compared as an upper bound below, while the transport's own
    // peak must match exactly.
    queue->onProgress([&] { peakRunning = std::max(peakRunning, queue->runningCount()); });
    for (int i = 0; i < 10; ++i) {
        add("f" + std::to_string(i));
        // Delays from 100 to 190 ms make the transfers end one after another, so slots are
        // refilled singly.
        serve("f" + std::to_string(i), "x", 100 + 10 * i);
    }
    queue->start();
    // start() fills the slots before it returns, without the loop advancing. With a limit of 12
    // the ten items are the bound.
    EXPECT_EQ(transport.activeCount(), std::size_t(std::min(GetParam(), 10)));
    loop.advanceMs(5000);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(transport.peakActiveCount(), std::size_t(std::min(GetParam(), 10)));
    EXPECT_LE(peakRunning, std::size_t(GetParam()));
}

// One at a time, the default limit, and a limit above the number of items.
INSTANTIATE_TEST_SUITE_P(Limits, LoaderQueueConnections, ::testing::Values(1, 6, 12));

TEST_F(LoaderQueueTest, AnXmlDocumentIsSharedByEveryLookup) {
    makeQueue();
    add("roomsData", LoadKind::Xml);
    serve("roomsData", "<rooms><room id=\"1\"/></rooms>");
    queue->start();
    loop.advanceFrames(2);
    ASSERT_EQ(completions, 1);

    // Changes the document through one lookup; the next line reads the change through another.
    registry.xml("roomsData")->root().child("room").setAttribute("id", "7");
    EXPECT_EQ(registry.find("roomsData")->xml()->root().child("room").attribute("id"), "7");
    // Compares the pointers: the queue's item and the registry give the same document, not equal
    // copies.
    EXPECT_EQ(registry.xml("roomsData"), queue->item("roomsData")->xml());
}

TEST_F(LoaderQueueTest, PauseStartsNothingNewAndResumeGoesOn) {
    makeQueue({"", 1, false});
    for (const char* n : {"a", "b", "c"}) {
        add(n);
        serve(n, n, 100);
    }
    queue->start();
    // With one connection a is already running here, while b and c are waiting.
    queue->pause();
    loop.advanceMs(1000);
    // The running transfer finished; nothing else started.
    EXPECT_TRUE(queue->item("a")->loaded());
    // Counts fetches rather than loaded items, so a transfer begun during the pause would show
    // even if unfinished.
    EXPECT_EQ(transport.fetched().size(), 1u);
    EXPECT_EQ(completions, 0);

    queue->resume();
    // Long enough for b and c in turn, at 100 ms each.
    loop.advanceMs(1000);
    EXPECT_EQ(completions, 1);
}

TEST_F(LoaderQueueTest, MoveToEndReordersWhatIsNotRunning) {
    makeQueue({"", 1, false});
    for (const char* n : {"a", "b", "c"}) {
        add(n);
        serve(n, n, 100);
    }
    // Nothing runs before start(), so even the first item can move; the order becomes b, c, a.
    EXPECT_TRUE(queue->moveToEnd("a"));
    queue->start();
    EXPECT_FALSE(queue->moveToEnd("b")); // running now
    EXPECT_FALSE(queue->moveToEnd("nope"));
    loop.advanceMs(1000);
    EXPECT_EQ(transport.fetched(), (std::vector<std::string>{"content/b", "content/c", "content/a"}));
}

TEST_F(LoaderQueueTest, SkipFailedDecidesWhetherAFailureCompletes) {
    // The same three items run under both settings: one loads and two fail.
    for (bool skipFailed : {true, false}) {
        SCOPED_TRACE(skipFailed);
        completions = 0;
        // The registry outlives the queue of the first round, and its "good" would otherwise
        // satisfy the check in the second.
        registry.disposeAll();
        makeQueue({"", 6, skipFailed});
        add("good");
        add("bad");
        serve("good", "G");
        transport.fail("content/bad", "404");
        std::vector<std::string> itemErrors;
        LoadRequest extra;
        // No reply is scripted for this source, which the transport reports as a failure. The item
        // has its own onError, so the test also covers the callback of a single item.
        extra.name = "worse";
        extra.source = "content/worse";
        extra.onError = [&](LoadItem& item) { itemErrors.push_back(item.error()); };
        queue->add(extra);
        queue->start();
        loop.advanceFrames(3);
        EXPECT_EQ(completions, skipFailed ? 1 : 0);
        // The failures are counted the same either way; skipFailed only decides whether they hold
        // up completion.
        EXPECT_EQ(queue->failedCount(), 2u);
        EXPECT_TRUE(registry.contains("good"));
        EXPECT_FALSE(registry.contains("bad"));
        // The text before the colon is the source, put in front of the transport's own message.
        EXPECT_EQ(itemErrors, std::vector<std::string>{"content/worse: no reply scripted for content/worse"});
    }
}

TEST_F(LoaderQueueTest, TheSha256IsCheckedBeforeTheContentIsUsed) {
    struct Case {
        std::string hash;
        bool loads;
    };
    std::string body = "<config/>";
    std::string good = sha256Hex(body);
    std::string upper = good;
    std::transform(upper.begin(), upper.end(), upper.begin(), ::toupper);
    makeQueue({"", 6, true});
    // The upper-case hash must pass too, so the comparison may not depend on the case of the hex
    // digits.
    std::vector<Case> cases{{good, true}, {upper, true}, {std::string(64, '0'), false}, {"", true}};
    for (std::size_t i = 0; i < cases.size(); ++i) {
        LoadRequest r;
        r.name = "cfg" + std::to_string(i);
        // All the items share one source; only lookup names have to be unique within a queue.
        r.source = "content/cfg.xml";
        r.kind = LoadKind::Xml;
        r.sha256 = cases[i].hash;
        queue->add(r);
    }
    transport.serve("content/cfg.xml", body);
    queue->start();
    loop.advanceFrames(2);
    // skipFailed lets the batch finish with a mismatch in it, so each item is judged by itself.
    for (std::size_t i = 0; i < cases.size(); ++i) {
        auto item = queue->item("cfg" + std::to_string(i));
        EXPECT_EQ(item->loaded(), cases[i].loads) << i;
        EXPECT_EQ(registry.contains(item->name()), cases[i].loads) << i;
        if (!cases[i].loads) {
            // The body is well-formed XML, so a missing document shows that the mismatch kept it
            // from being used.
            EXPECT_EQ(item->xml(), nullptr);
            EXPECT_NE(item->error().find("SHA-256"), std::string::npos) << item->error();
            EXPECT_NE(item->error().find("content/cfg.xml"), std::string::npos) << item->error();
        }
    }
}

TEST_F(LoaderQueueTest, BadContentIsAnItemError) {
    struct Case {
        LoadKind kind;
        const char* bytes;
        const char* expected;
    };
    makeQueue({"", 6, true});
    // The transfers themselves succeed; each failure comes from reading the bytes as the given
    // kind. The third column is a piece of the message that the reader for that kind must give.
    std::vector<Case> cases{{LoadKind::Xml, "<a><b></a>", "line 1"},
                            {LoadKind::Image, "not a picture", "neither a PNG nor an SVG"},
                            {LoadKind::Library, "<library name=\"x\"><shape/></library>", "needs the attribute \"name\""}};
    for (std::size_t i = 0; i < cases.size(); ++i) {
        std::string name = "item" + std::to_string(i);
        add(name, cases[i].kind);
        serve(name, cases[i].bytes);
    }
    queue->start();
    loop.advanceFrames(2);
    ASSERT_EQ(completions, 1);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        auto item = queue->item("item" + std::to_string(i));
        EXPECT_TRUE(item->failed());
        EXPECT_NE(item->error().find(cases[i].expected), std::string::npos) << item->error();
        // The message must also name the source, or a failure in a large batch could not be traced
        // to its file.
        EXPECT_NE(item->error().find("content/item"), std::string::npos) << item->error();
    }
}

TEST_F(LoaderQueueTest, ALibraryLoadsItsFilesFromItsOwnFolder) {
    const std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"4\" height=\"4\"><rect width=\"4\" height=\"4\"/></svg>";
    // The bitmap's file is given relative to the library. It must be looked up in the library's
    // folder with the query ?v=3 left out, since the picture is served under exactly that address.
    transport.serve("https://cdn.test/ui/lib.xml?v=3",
                    "<library name=\"ui\">"
                    "<bitmap name=\"Dot\" file=\"art/dot.svg\" sha256=\"" + sha256Hex(svg) + "\"/>"
                    "<clip name=\"Popup\"><frame><child name=\"dot\" class=\"Dot\"/></frame></clip>"
                    "</library>");
    transport.serve("https://cdn.test/ui/art/dot.svg", svg);
    // This library is well-formed, but the one picture it names can't be fetched, and that must
    // fail the whole item.
    transport.serve("content/broken/lib.xml", "<library name=\"b\"><bitmap name=\"Dot\" file=\"dot.svg\"/></library>");
    transport.fail("content/broken/dot.svg", "404");
    makeQueue({"", 6, true});
    LoadRequest ui{"ui", "https://cdn.test/ui/lib.xml?v=3", LoadKind::Library, 100, "", {}, {}, {}};
    queue->add(ui);
    LoadRequest broken{"broken", "content/broken/lib.xml", LoadKind::Library, 100, "", {}, {}, {}};
    queue->add(broken);
    queue->start();
    // A library takes more than one round: its XML arrives first, and only then are the files it
    // names known.
    loop.advanceFrames(4);
    ASSERT_EQ(completions, 1);

    auto item = registry.find("ui");
    // On failure the item is missing from the registry, so the message is taken from the queue,
    // which still has it.
    ASSERT_NE(item, nullptr) << queue->item("ui")->error();
    EXPECT_TRUE(item->hasClass("Popup"));
    auto clip = std::dynamic_pointer_cast<MovieClip>(item->createInstance("Popup"));
    ASSERT_NE(clip, nullptr);
    // The child is an instance of the bitmap class, so it exists only if the clip and the loaded
    // picture were joined up.
    EXPECT_NE(clip->getChildByName("dot"), nullptr);
    EXPECT_EQ(registry.libraryWithClass("Dot"), item->library());

    EXPECT_TRUE(queue->item("broken")->failed());
    // The error names the file inside the library, not just the library itself.
    EXPECT_NE(queue->item("broken")->error().find("\"dot.svg\""), std::string::npos) << queue->item("broken")->error();
}

TEST_F(LoaderQueueTest, AnEmptyQueueCompletesWithinStart) {
    makeQueue();
    queue->start();
    // The loop has not been advanced, so the completion must have come from within start().
    EXPECT_EQ(completions, 1);
    EXPECT_DOUBLE_EQ(queue->progress(), 1.0);
}

TEST_F(LoaderQueueTest, DestroyingTheQueueFromACallbackIsSafe) {
    makeQueue();
    add("a");
    add("b");
    serve("a", "A");
    // Slow enough to be still running when c finishes and its callback destroys the queue.
    serve("b", "B", 500);
    LoadRequest r{"c", "content/c", LoadKind::Text, 0, "", {}, {}, {}};
    // Runs inside itemFinished(), which must touch no member of the queue after this returns.
    r.onComplete = [this](LoadItem&) { queue.reset(); };
    queue->add(r);
    serve("c", "C");
    queue->start();
    loop.advanceMs(1000);
    EXPECT_EQ(queue, nullptr);
    EXPECT_EQ(transport.activeCount(), 0u); // "b" was cancelled
}

TEST_F(LoaderQueueTest, RefusesItemsWithoutNameOrWithADuplicateName) {
    makeQueue();
    add("a");
    EXPECT_THROW(add("a"), std::invalid_argument);
    // A default request has no name, which is refused before anything is queued.
    EXPECT_THROW(queue->add(LoadRequest{}), std::invalid_argument);
}

TEST_F(LoaderQueueTest, TheRegistryHoldsItemsUntilDisposed) {
    makeQueue();
    add("cfg", LoadKind::Xml);
    serve("cfg", "<a/>");
    queue->start();
    loop.advanceFrames(2);
    // Kept across the replacement and the disposal below, to show what they do to a document
    // someone still holds.
    auto doc = registry.xml("cfg");
    ASSERT_NE(doc, nullptr);

    // Loading the name again replaces the held item.
    LoaderQueue second(transport, registry);
    // The same lookup name from another source. It needs a second queue, because the first refuses
    // a name it already has.
    LoadRequest again{"cfg", "content/cfg2", LoadKind::Xml, 0, "", {}, {}, {}};
    second.add(again);
    transport.serve("content/cfg2", "<b/>");
    second.start();
    loop.advanceFrames(2);
    EXPECT_EQ(registry.xml("cfg")->root().name(), "b");
    // Still a single entry: the new item took the old one's place rather than joining it.
    EXPECT_EQ(registry.names(), std::vector<std::string>{"cfg"});

    EXPECT_TRUE(registry.dispose("cfg"));
    // The name was forgotten by the first call, so there is nothing left to dispose of.
    EXPECT_FALSE(registry.dispose("cfg"));
    EXPECT_EQ(registry.xml("cfg"), nullptr);
    EXPECT_EQ(doc->root().name(), "a"); // a holder of the old document keeps it
}

// The demo library's files through the real transport, one item per kind.
TEST(LoaderQueueFromDataFolder, EachKindGivesItsContent) {
    Loop loop(true);
    // No HTTP client is needed, as all the sources are paths below the data folder.
    SourceTransport transport(loop, BINGO_DATA_DIR, nullptr);
    LoadedItems registry;
    LoaderQueue queue(transport, registry, {"demo", 6, true});
    const std::string folder = "examples/demo/";
    queue.add({"lib", folder + "library.xml", LoadKind::Library, 6000, "", {}, {}, {}});
    // The same file as the library above, read as plain XML: the kind decides what is made of the
    // bytes.
    queue.add({"doc", folder + "library.xml", LoadKind::Xml, 6000, "", {}, {}, {}});
    queue.add({"coin", folder + "coin.png", LoadKind::Image, 120, "", {}, {}, {}});
    queue.add({"ding", folder + "ding.wav", LoadKind::Sound, 1600, "", {}, {}, {}});
    queue.add({"svg", folder + "star.svg", LoadKind::Text, 200, "", {}, {}, {}});
    queue.add({"raw", folder + "coin.png", LoadKind::Binary, 120, "", {}, {}, {}});
    bool complete = false;
    queue.onComplete([&] { complete = true; });
    queue.start();
    ASSERT_TRUE(loop.runUntil([&] { return complete; }, 10));
    // skipFailed lets the batch complete even if a file fails, so this loop can name the item and
    // its error instead of the wait simply running out.
    for (const auto& item : queue.items()) EXPECT_TRUE(item->loaded()) << item->name() << ": " << item->error();

    EXPECT_TRUE(registry.find("lib")->hasClass("PopupIpad"));
    EXPECT_NE(registry.find("lib")->createInstance("Popup"), nullptr);
    EXPECT_EQ(registry.xml("doc")->root().attribute("name"), "demo");
    EXPECT_EQ(registry.find("coin")->image()->width(), 16);
    // A loaded sound, and a library's, is decoded when first needed.
    EXPECT_FALSE(registry.find("ding")->sound()->isDecoded());
    EXPECT_FALSE(registry.find("lib")->library()->sound("Ding")->isDecoded());
    // Asking for the frames is what triggers the decoding, so the checks before and after must
    // stay in this order.
    EXPECT_GT(registry.find("ding")->sound()->frames(), 0u);
    EXPECT_TRUE(registry.find("ding")->sound()->isDecoded());
    EXPECT_NE(registry.find("svg")->text().find("<svg"), std::string::npos);
    // The Binary kind keeps the bytes of the PNG file as they are, while the same file loaded as
    // an image gives a picture 16 wide.
    EXPECT_EQ(registry.find("raw")->bytes().size(), 120u);
}

// A plain dispose leaves what is shown and playing alone (holders keep the
// content); a dispose that stops the content silences the load's sound and
// empties its picture for everyone who still shows it.
TEST(LoaderQueueFromDataFolder, DisposeThatStopsTheContentTakesItOffDisplayAndSilencesIt) {
    Loop loop(true);
    auto backend = std::make_shared<SilentAudioBackend>(loop);
    // The backend is set for the whole program, so the test takes it away again at its end.
    SoundMixer::setBackend(backend);
    SourceTransport transport(loop, BINGO_DATA_DIR, nullptr);
    LoadedItems registry;
    LoaderQueue queue(transport, registry, {"demo", 6, true});
    const std::string folder = "examples/demo/";
    // Each file is loaded twice under different names, giving two separate items: one for the
    // plain dispose, the other for the one that stops its content. Stopping the second must not
    // reach the first.
    for (const char* suffix : {"", "2"}) {
        queue.add({std::string("coin") + suffix, folder + "coin.png", LoadKind::Image, 120, "", {}, {}, {}});
        queue.add({std::string("ding") + suffix, folder + "ding.wav", LoadKind::Sound, 1600, "", {}, {}, {}});
    }
    bool complete = false;
    queue.onComplete([&] { complete = true; });
    queue.start();
    ASSERT_TRUE(loop.runUntil([&] { return complete; }, 10));

    // Pictures and channels are fetched before the disposal, because afterwards the registry no
    // longer finds the items.
    const auto keptPicture = registry.find("coin")->image();
    const auto keptChannel = registry.find("ding")->sound()->play(0, 99);
    const auto flushedPicture = registry.find("coin2")->image();
    const auto flushedChannel = registry.find("ding2")->sound()->play(0, 99);
    ASSERT_TRUE(keptChannel && flushedChannel);

    EXPECT_TRUE(registry.dispose("coin"));
    EXPECT_TRUE(registry.dispose("ding"));
    EXPECT_TRUE(registry.dispose("coin2", true));
    EXPECT_TRUE(registry.dispose("ding2", true));
    EXPECT_EQ(keptPicture->width(), 16);
    EXPECT_TRUE(keptChannel->isPlaying());
    // The held picture is still a valid object, but it has been emptied: its width is 0, where the
    // kept one still has 16.
    EXPECT_EQ(flushedPicture->width(), 0);
    EXPECT_FALSE(flushedChannel->isPlaying());
    EXPECT_FALSE(registry.contains("ding2"));
    // Stopped by hand, since the plain dispose left it playing and the backend is about to be
    // removed.
    keptChannel->stop();
    SoundMixer::setBackend(nullptr);
}

} // namespace
} // namespace rt
