#pragma once
// Loads an image from an address into a container, showing the small
// spinner ("loading_mini" of the library "loadingOverlay") until it is
// there, then announces "finishedLoadingImage". A failed load leaves the
// spinner and announces "failedLoadingImage" (one that cannot even start
// says so through `failed` at once).
#include <memory>
#include <string>

#include "runtime/core/Lifetime.h"
#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/EventDispatcher.h"
#include "runtime/loader/LoadTransport.h"
#include "runtime/loader/LoadedItems.h"
#include "runtime/loader/LoaderQueue.h"

namespace fw {

class LoadingImage : public rt::EventDispatcher {
public:
    static constexpr const char* FINISHED = "finishedLoadingImage";
    static constexpr const char* FAILED = "failedLoadingImage";
    // Where images come from (set at start-up); without one nothing loads.
    // A change of transport ends the loads still under way on the old one
    // (an image kept past the run that made it never calls into a transport
    // that has gone).
    static void setTransport(rt::LoadTransport* transport);

    // Starts at once. With width and height above 0 the image is scaled to
    // fit inside that box, keeping its proportions; with center its centre
    // sits at the container's origin, else its top-left corner does.
    LoadingImage(const std::string& path, const std::shared_ptr<rt::DisplayObjectContainer>& container, double width = 0,
                 double height = 0, bool center = true, bool centerLoading = false, bool forceMobileOverlay = false,
                 bool allowMalformedUrl = false);
    ~LoadingImage() override;

    // With flushContent the image is also taken out of the container.
    void destroy(bool flushContent = false);

    const std::shared_ptr<rt::DisplayObject>& spinner() const { return m_spinner; }
    const std::shared_ptr<rt::DisplayObject>& image() const { return m_image; }
    bool destroyed() const { return m_destroyed; }
    // The image will not come: a malformed address, no transport, a load
    // that failed or did not decode.
    bool failed() const { return m_failed; }
    // Addresses with spaces or control characters are not requested unless allowed.
    static bool wellFormed(const std::string& path);

private:
    void onLoaded(const rt::LoadItem& item);

    std::shared_ptr<rt::DisplayObject> m_spinner;
    std::shared_ptr<rt::DisplayObjectContainer> m_container;
    std::shared_ptr<rt::DisplayObject> m_image;
    double m_width;
    double m_height;
    bool m_center;
    rt::LoadedItems m_items;
    std::unique_ptr<rt::LoaderQueue> m_loader;
    void fail();

    bool m_destroyed = false;
    bool m_failed = false;
    rt::Lifetime m_lifetime;
};

} // namespace fw
