/*
 * Keeps the bitmap registered as a viewer of exactly the data it shows, so pixel changes reach it
 * as damage.
 */
#include "runtime/display/Bitmap.h"

namespace rt {

Bitmap::~Bitmap() {
    if (m_data) m_data->removeViewer(*this);
}

void Bitmap::setBitmapData(std::shared_ptr<BitmapData> data) {
    if (data == m_data) return;
    // Runs before the swap, while the old data still sets the bounds.
    markDamaged();
    if (m_data) m_data->removeViewer(*this);
    m_data = std::move(data);
    if (m_data) m_data->addViewer(*this);
}

std::optional<Rect> Bitmap::contentBounds(bool) const {
    if (!m_data || m_data->width() == 0 || m_data->height() == 0) return std::nullopt;
    return m_data->rect();
}

bool Bitmap::hitTestContent(const Point& local) const {
    auto b = contentBounds(false);
    return b && b->containsPoint(local);
}

} // namespace rt
