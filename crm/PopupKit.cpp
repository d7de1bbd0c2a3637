/*
 * Reads members out of JSON part descriptions and turns picture addresses into scaled bitmaps. The
 * readers answer a fallback, an empty text or nothing when a member is absent or of another type,
 * so they do not throw on a malformed description. loadScaledPicture reports through one of two
 * callbacks, which the parts turn into their FINISHED or ERROR event.
 */
#include "crm/PopupKit.h"

#include <cmath>

#include "runtime/display/Bitmap.h"
#include "runtime/display/DisplayObjectContainer.h"

namespace crm {

std::int64_t PopupKit::now() const { return static_cast<std::int64_t>(std::ceil(nowSeconds ? nowSeconds() : 0)); }

void detach(rt::DisplayObject& object) {
    if (auto* parent = object.parent()) parent->removeChild(object);
}

double numberOf(const nlohmann::json& d, const char* key, double fallback) {
    if (!d.is_object()) return fallback;
    const auto it = d.find(key);
    return it != d.end() && it->is_number() ? it->get<double>() : fallback;
}

std::string textOf(const nlohmann::json& d, const char* key) {
    if (!d.is_object()) return {};
    const auto it = d.find(key);
    return it != d.end() && it->is_string() ? it->get<std::string>() : std::string();
}

bool has(const nlohmann::json& d, const char* key) { return d.is_object() && d.contains(key) && !d[key].is_null(); }

std::optional<std::uint32_t> rgbOf(const nlohmann::json& d, const char* key) {
    if (!d.is_object()) return std::nullopt;
    const auto it = d.find(key);
    if (it == d.end() || !it->is_number()) return std::nullopt;
    const double v = it->get<double>();
    // Written as a negated range so that NaN, which fails both comparisons, is refused before the
    // cast.
    if (!(v >= 0 && v <= 16777215.0)) return std::nullopt;
    return static_cast<std::uint32_t>(v);
}

void loadScaledPicture(const PopupKit& kit, const rt::Lifetime& owner, const std::string& url, double width,
                       double height, bool smoothing, std::function<void(std::shared_ptr<rt::DisplayObject>)> added,
                       std::function<void()> failed) {
    if (url.empty() || !kit.pictures) {
        // The zero timeout lets this call return before the failure is reported.
        if (kit.loop) kit.loop->setTimeout(0, owner.guard([failed] { failed(); }));
        return;
    }
    kit.pictures(
        url, owner,
        [width, height, smoothing, added](std::shared_ptr<rt::BitmapData> data) {
            // The size is read before data is moved into the bitmap. No data gives 0 x 0, which
            // skips the divisions; a width of 200 on a 400 pixel wide picture gives a scale of
            // 0.5.
            const double w = data ? data->width() : 0, h = data ? data->height() : 0;
            auto picture = std::make_shared<rt::Bitmap>(std::move(data), rt::PixelSnapping::Auto, smoothing);
            if (width > 0 && w > 0) picture->setScaleX(width / w);
            if (height > 0 && h > 0) picture->setScaleY(height / h);
            added(picture);
        },
        [failed](const std::string&) { failed(); });
}

} // namespace crm
