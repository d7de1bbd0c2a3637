/*
 * Shows a shared pixel buffer and registers with it as a viewer, so that a change to the pixels
 * marks this object damaged. The constructor, setBitmapData() and the destructor keep each
 * registration paired with one removal.
 */
#pragma once
// A leaf object showing bitmap data at its origin, one unit per pixel.
#include <memory>

#include "runtime/display/BitmapData.h"
#include "runtime/display/DisplayObject.h"

namespace rt {

enum class PixelSnapping { Never, Always, Auto };

class Bitmap : public DisplayObject {
public:
    explicit Bitmap(std::shared_ptr<BitmapData> data = nullptr, PixelSnapping snapping = PixelSnapping::Auto,
                    bool smoothing = false)
        : m_data(std::move(data)), m_snapping(snapping), m_smoothing(smoothing) {
        // The buffer keeps a plain pointer to this object, which the destructor must take back.
        if (m_data) m_data->addViewer(*this);
    }
    ~Bitmap() override;
    const char* className() const override { return "Bitmap"; }

    const std::shared_ptr<BitmapData>& bitmapData() const { return m_data; }
    void setBitmapData(std::shared_ptr<BitmapData> data);
    bool smoothing() const { return m_smoothing; }
    void setSmoothing(bool v) {
        // Setting the same value again causes no redraw.
        if (m_smoothing != v) markDamaged();
        m_smoothing = v;
    }
    PixelSnapping pixelSnapping() const { return m_snapping; }
    void setPixelSnapping(PixelSnapping v) {
        if (m_snapping != v) markDamaged();
        m_snapping = v;
    }

    std::optional<Rect> contentBounds(bool includeStrokes) const override;
    // The whole rectangle counts, transparent pixels too.
    bool hitTestContent(const Point& local) const override;

private:
    // Shared: several bitmaps may show one buffer, and each holds it alive.
    std::shared_ptr<BitmapData> m_data;
    PixelSnapping m_snapping;
    bool m_smoothing;
};

} // namespace rt
