#include "runtime/render/ShapePictures.h"

#include <cmath>
#include <utility>
#include <variant>

#include "runtime/render/CairoConvert.h"
#include "runtime/render/GraphicsPainter.h"

namespace rt {

namespace {

// Larger pictures are not made: such a shape is drawn straight.
constexpr long long kMaxPicturePixels = 512LL * 512LL;
// The picture reaches this far past the shape's extent, which rounds its
// antialiased edge short.
constexpr double kPictureMargin = 2;

// Shapes at least this large in device pixels are drawn through a picture:
// drawn whole they cost far more than copying the damaged part, and their
// strokes, gradients and edges round differently under another clip. A
// smaller picture costs about what drawing the shape whole costs (a small
// shape needs no clip: it stays inside its extent), so the first whole
// repaint is not made to pay for pictures that save nothing later. Bitmap
// fills are left out: their pixels change without the graphics' version.
constexpr long long kSmallestPicturePixels = 128LL * 64LL;

bool drawnThroughPicture(const Graphics& graphics, const PixelRect& rect) {
    if (rect.area() < kSmallestPicturePixels) return false;
    for (const GraphicsPart& part : graphics.parts())
        if (part.fill && std::holds_alternative<BitmapFill>(*part.fill)) return false;
    return true;
}

struct PictureSpace {
    Matrix inPicture; // toDevice less its whole pixels of translation
    double wholeX = 0, wholeY = 0;
};

PictureSpace pictureSpace(const Matrix& toDevice) {
    PictureSpace s{toDevice, std::floor(toDevice.tx), std::floor(toDevice.ty)};
    s.inPicture.tx -= s.wholeX;
    s.inPicture.ty -= s.wholeY;
    return s;
}

std::optional<PixelRect> pictureRectIn(const Graphics& graphics, const Matrix& inPicture) {
    const std::optional<Rect> extent = graphics.deviceExtent(inPicture);
    if (!extent || extent->isEmpty()) return std::nullopt;
    const PixelRect rect = PixelRect::covering(extent->inflated(kPictureMargin, kPictureMargin));
    if (rect.empty() || rect.area() > kMaxPicturePixels || !drawnThroughPicture(graphics, rect)) return std::nullopt;
    return rect;
}

Surface drawPicture(const Graphics& graphics, const Matrix& inPicture, const PixelRect& rect,
                    const ColorTransform& transform) {
    Surface picture(rect.width, rect.height);
    cairo_surface_set_device_offset(picture.cairo(), -rect.x, -rect.y);
    cairo_t* cr = cairo_create(picture.cairo());
    const cairo_matrix_t cm = toCairo(inPicture);
    cairo_set_matrix(cr, &cm);
    paintGraphics(cr, graphics, transform);
    cairo_destroy(cr);
    cairo_surface_set_device_offset(picture.cairo(), 0, 0);
    cairo_surface_flush(picture.cairo());
    return picture;
}

} // namespace

ShapePictureBudget::ShapePictureBudget(long long maxPixels) : m_max(maxPixels) {}

ShapePictureBudget::~ShapePictureBudget() {
    while (!m_kept.empty()) m_kept.front().picture->release();
}

void ShapePictureBudget::dropOutside(const DisplayObject& root) {
    for (auto it = m_kept.begin(); it != m_kept.end();) {
        KeptShapePicture* picture = it->picture;
        const bool outside = &it->owner->treeRoot() != &root;
        ++it; // release() erases the entry
        if (outside) picture->release();
    }
}

void ShapePictureBudget::used(Entries::iterator it) { m_kept.splice(m_kept.end(), m_kept, it); }

ShapePictureBudget::Entries::iterator ShapePictureBudget::add(KeptShapePicture* picture, const DisplayObject* owner) {
    m_kept.push_back({picture, owner});
    m_pixels += picture->pixels();
    return std::prev(m_kept.end());
}

void ShapePictureBudget::remove(Entries::iterator it, long long pixels) {
    m_pixels -= pixels;
    m_kept.erase(it);
}

void ShapePictureBudget::trim() {
    // The newest picture stays, whatever its size: it is being drawn.
    while (m_pixels > m_max && m_kept.size() > 1) m_kept.front().picture->release();
}

KeptShapePicture::~KeptShapePicture() { release(); }

long long KeptShapePicture::pixels() const {
    return m_picture ? static_cast<long long>(m_picture->width()) * m_picture->height() : 0;
}

void KeptShapePicture::release() {
    if (m_budget) m_budget->remove(m_entry, pixels());
    m_budget = nullptr;
    m_picture.reset();
}

const Surface* KeptShapePicture::find(const ShapePictureSource& source, ShapePictureBudget& budget) {
    if (!m_picture || m_budget != &budget || !(m_source == source)) return nullptr;
    budget.used(m_entry);
    return &*m_picture;
}

const Surface* KeptShapePicture::peek(const ShapePictureSource& source, const ShapePictureBudget& budget) const {
    if (!m_picture || m_budget != &budget || !(m_source == source)) return nullptr;
    return &*m_picture;
}

const Surface& KeptShapePicture::keep(const ShapePictureSource& source, const DisplayObject& owner, Surface picture,
                                      ShapePictureBudget& budget) {
    release();
    m_source = source;
    m_picture.emplace(std::move(picture));
    m_budget = &budget;
    m_entry = budget.add(this, &owner);
    budget.trim();
    return *m_picture;
}

std::optional<PixelRect> shapePictureRect(const Graphics& graphics, const Matrix& toDevice) {
    return pictureRectIn(graphics, pictureSpace(toDevice).inPicture);
}

const Surface* currentShapePicture(const DisplayObject& owner, const Graphics& graphics, const Matrix& toDevice,
                                   const ColorTransform& transform, const ShapePictureBudget& budget,
                                   PixelRect& where) {
    const auto* kept = owner.findAttached<KeptShapePicture>();
    if (!kept) return nullptr;
    const PictureSpace space = pictureSpace(toDevice);
    const std::optional<PixelRect> rect = pictureRectIn(graphics, space.inPicture);
    if (!rect) return nullptr;
    const Matrix& m = space.inPicture;
    const Surface* picture =
        kept->peek({&graphics, graphics.version(), m.a, m.b, m.c, m.d, m.tx, m.ty, transform}, budget);
    if (!picture) return nullptr;
    where = {static_cast<int>(space.wholeX) + rect->x, static_cast<int>(space.wholeY) + rect->y, rect->width,
             rect->height};
    return picture;
}

void paintShape(cairo_t* cr, const DisplayObject& owner, const Graphics& graphics, const Matrix& toDevice,
                const ColorTransform& transform, ShapePictureBudget* budget) {
    const PictureSpace space = pictureSpace(toDevice);
    const std::optional<PixelRect> rect = pictureRectIn(graphics, space.inPicture);
    if (!rect) {
        const cairo_matrix_t cm = toCairo(toDevice);
        cairo_set_matrix(cr, &cm);
        paintGraphics(cr, graphics, transform);
        return;
    }
    const Matrix& m = space.inPicture;
    const ShapePictureSource source{&graphics, graphics.version(), m.a, m.b, m.c, m.d, m.tx, m.ty, transform};
    std::optional<Surface> once;
    const Surface* picture = nullptr;
    if (budget) {
        auto& kept = const_cast<DisplayObject&>(owner).attached<KeptShapePicture>();
        picture = kept.find(source, *budget);
        if (!picture) picture = &kept.keep(source, owner, drawPicture(graphics, m, *rect, transform), *budget);
    } else {
        once.emplace(drawPicture(graphics, m, *rect, transform));
        picture = &*once;
    }
    const double x = space.wholeX + rect->x, y = space.wholeY + rect->y;
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_set_source_surface(cr, picture->cairo(), x, y);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_rectangle(cr, x, y, rect->width, rect->height);
    cairo_fill(cr);
    cairo_restore(cr);
}

} // namespace rt
