/*
 * Shows a spinner in a container and replaces it with a picture once that has loaded. The
 * constructor does all the starting work: it registers the object, adds the spinner, checks
 * address and transport, then queues one request that ends in onLoaded or fail. The list of live
 * objects lets setTransport cut their loads before the transport changes. Both request callbacks
 * are guarded by m_lifetime, so resetting it silences them.
 */
#include "framework/controls/LoadingImage.h"

#include <algorithm>
#include <vector>

#include "framework/assets/Assets.h"
#include "runtime/core/DebugOut.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/BitmapData.h"

namespace fw {

namespace {

rt::LoadTransport*& transportSlot() {
    static rt::LoadTransport* transport = nullptr;
    return transport;
}

std::vector<LoadingImage*>& liveImages() {
    static std::vector<LoadingImage*> images;
    return images;
}

// Falls back in steps: if the mobile class is empty or raises an error, the common one is tried,
// and an error there gives an empty class, which means no spinner.
LibraryClass spinnerClass(bool forceMobileOverlay) {
    try {
        LibraryClass c = Assets::getLibraryClass("loadingOverlay", forceMobileOverlay ? "mobile_loading_mini" : "loading_mini");
        if (c) return c;
    } catch (const AssetsError&) {
    }
    try {
        return Assets::getLibraryClass("loadingOverlay", "loading_mini");
    } catch (const AssetsError&) {
        return {};
    }
}

} // namespace

void LoadingImage::setTransport(rt::LoadTransport* transport) {
    if (transport == transportSlot()) return;
    // Walks a copy, since dropping a loader could change the list itself; the search below skips
    // images that have gone in the meantime.
    const std::vector<LoadingImage*> images = liveImages();
    for (LoadingImage* image : images) {
        const auto& live = liveImages();
        if (std::find(live.begin(), live.end(), image) == live.end()) continue;
        // Its transfers are cancelled while their transport still stands.
        image->m_lifetime.reset();
        image->m_loader.reset();
    }
    transportSlot() = transport;
}

bool LoadingImage::wellFormed(const std::string& path) {
    if (path.empty()) return false;
    // The unsigned type matters: where char is signed, bytes from 0x80 up would be negative and
    // count as control characters.
    return std::none_of(path.begin(), path.end(), [](unsigned char c) { return c <= ' ' || c == 0x7F; });
}

LoadingImage::LoadingImage(const std::string& path, const std::shared_ptr<rt::DisplayObjectContainer>& container,
                           double width, double height, bool center, bool centerLoading, bool forceMobileOverlay,
                           bool allowMalformedUrl)
    : m_container(container), m_width(width), m_height(height), m_center(center) {
    liveImages().push_back(this);
    if (LibraryClass spinner = spinnerClass(forceMobileOverlay)) m_spinner = spinner.create();
    if (m_spinner) {
        // Cancels the container's own scale: at 0.5 the spinner gets 2. A scale of 0 cannot be
        // divided by, so 1 is used.
        m_spinner->setScaleX(container->scaleX() != 0 ? 1 / container->scaleX() : 1);
        m_spinner->setScaleY(container->scaleY() != 0 ? 1 / container->scaleY() : 1);
        if (centerLoading) m_spinner->setPosition(width / 2, height / 2);
        container->addChild(m_spinner);
    } else {
        rt::debugOut("LoadingImage: no spinner in the library loadingOverlay");
    }
    if (!allowMalformedUrl && !wellFormed(path)) {
        rt::debugOut("LoadingImage: malformed address \"" + path + "\" not requested");
        // Only the flag is set, without an event, because nobody can be listening yet during
        // construction.
        m_failed = true;
        return;
    }
    rt::LoadTransport* transport = transportSlot();
    if (!transport) {
        rt::debugOut("LoadingImage: no image transport set");
        m_failed = true;
        return;
    }
    m_loader = std::make_unique<rt::LoaderQueue>(*transport, m_items, rt::LoaderQueueOptions{"loadingImage", 1, true});
    rt::LoadRequest request{"image", path, rt::LoadKind::Image, 0, "", {}, {}, {}};
    request.onComplete = m_lifetime.guard([this](rt::LoadItem& item) { onLoaded(item); });
    request.onError = m_lifetime.guard([this, path](rt::LoadItem& item) {
        rt::debugOut("LoadingImage: " + path + " failed: " + item.error());
        fail();
    });
    m_loader->add(std::move(request));
    m_loader->start();
}

LoadingImage::~LoadingImage() {
    m_lifetime.reset();
    auto& live = liveImages();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

void LoadingImage::fail() {
    // Announces at most one failure, and none after destroy.
    if (m_destroyed || m_failed) return;
    m_failed = true;
    dispatchEvent(FAILED);
}

void LoadingImage::onLoaded(const rt::LoadItem& item) {
    if (m_destroyed) return;
    if (!item.image()) {
        rt::debugOut("LoadingImage: " + item.name() + " is no picture");
        fail();
        return;
    }
    auto bitmap = rt::make<rt::Bitmap>(item.image());
    bitmap->setSmoothing(true);
    const double w = bitmap->width(), h = bitmap->height();
    if (m_width > 0 && m_height > 0 && w > 0 && h > 0) {
        // The smaller ratio lets both sides fit: a 400 x 200 picture in a 100 x 100 box gets
        // min(0.25, 0.5) = 0.25 and becomes 100 x 50.
        const double scale = std::min(m_width / w, m_height / h);
        bitmap->setScaleX(scale);
        bitmap->setScaleY(scale);
    }
    // Comes after the scaling, as the offset is half of the size the bitmap has by then.
    if (m_center) bitmap->setPosition(-bitmap->width() / 2, -bitmap->height() / 2);
    m_container->addChild(bitmap);
    m_image = bitmap;
    if (m_spinner && m_spinner->parent() == m_container.get()) m_container->removeChild(*m_spinner);
    dispatchEvent(FINISHED);
}

void LoadingImage::destroy(bool flushContent) {
    if (m_destroyed) return;
    m_destroyed = true;
    // The order counts: callbacks are silenced first, then the loader goes, and only then are the
    // items disposed of that it was given to fill.
    m_lifetime.reset();
    m_loader.reset();
    if (flushContent && m_image && m_container && m_image->parent() == m_container.get())
        m_container->removeChild(*m_image);
    m_items.disposeAll();
    m_spinner.reset();
    m_container.reset();
    m_image.reset();
}

} // namespace fw
