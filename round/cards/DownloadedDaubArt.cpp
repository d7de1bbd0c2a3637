/*
 * Builds a cover-drawing function around one picture load shared by all its calls. The returned
 * function owns the shared state, and the load callback moves that state from Loading to Ready or
 * Failed. Calls made during loading hand out an empty holder and queue it, and the callback fills
 * the queued holders. Later calls draw the picture or the fallback directly.
 */
#include "round/cards/DownloadedDaubArt.h"

#include <algorithm>
#include <vector>

#include "framework/assets/Assets.h"
#include "runtime/core/DebugOut.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/Sprite.h"

namespace bingo::round {

namespace {

struct PictureState {
    enum class Stage { Loading, Ready, Failed };
    Stage stage = Stage::Loading;
    std::shared_ptr<rt::BitmapData> picture;
    // The cells covered while the picture loads: their art holder, the area
    // to fit in and the cover to show should the picture not come.
    struct Waiting {
        // Held weakly, so the queue doesn't keep alive a holder that everyone else has let go.
        std::weak_ptr<rt::Sprite> holder;
        rt::Rect area;
        std::shared_ptr<rt::DisplayObject> fallback;
    };
    std::vector<Waiting> waiting;
};

// The picture inside the area, as large as it fits, in the area's middle.
std::shared_ptr<rt::DisplayObject> fitted(const std::shared_ptr<rt::BitmapData>& picture, const rt::Rect& area) {
    auto bitmap = rt::make<rt::Bitmap>(picture);
    bitmap->setSmoothing(true);
    const double w = bitmap->width(), h = bitmap->height();
    // A picture or area without size would divide by zero or scale to nothing, so the bitmap then
    // stays unscaled.
    if (w > 0 && h > 0 && area.width > 0 && area.height > 0) {
        // A 200 by 100 picture in a 50 by 50 area takes min(0.25, 0.5) = 0.25, becomes 50 by 25
        // and sits 12.5 below the area's top.
        const double scale = std::min(area.width / w, area.height / h);
        bitmap->setScaleX(scale);
        bitmap->setScaleY(scale);
        bitmap->setPosition(area.x + (area.width - w * scale) / 2, area.y + (area.height - h * scale) / 2);
    }
    return bitmap;
}

} // namespace

std::string downloadedDaubPath(const std::string& artId) { return "mobile/daub/daub_" + artId + ".png"; }

FourCardsView::DaubArt fallbackDaubArt(const std::string& artId, const std::string& library) {
    bool own = false;
    // A lookup that throws AssetsError leaves `own` false, which selects cover "1".
    try {
        own = static_cast<bool>(fw::Assets::getLibraryClass(library, "daubCover_" + artId));
    } catch (const fw::AssetsError&) {
    }
    return FourCardsView::builtInDaubArt(own ? artId : "1", library);
}

FourCardsView::DaubArt downloadedDaubArt(const std::string& artId, const PictureLoad& load,
                                         FourCardsView::DaubArt fallback,
                                         std::function<void(const std::string& line)> log) {
    auto state = std::make_shared<PictureState>();
    const std::string path = downloadedDaubPath(artId);
    if (!load) {
        state->stage = PictureState::Stage::Failed;
    } else {
        // The weak pointer lets a picture that arrives after the art function is gone be ignored.
        // The stage test ignores a second call.
        load(path, [weak = std::weak_ptr<PictureState>(state), path, log](std::shared_ptr<rt::BitmapData> picture) {
            auto s = weak.lock();
            if (!s || s->stage != PictureState::Stage::Loading) return;
            // The stage must be decided before the next line moves the picture out.
            s->stage = picture ? PictureState::Stage::Ready : PictureState::Stage::Failed;
            s->picture = std::move(picture);
            if (!s->picture) {
                const std::string line = "daub art: no picture \"" + path + "\"; the built-in cover is drawn";
                if (log) log(line);
                else rt::debugOut(line);
            }
            for (const auto& w : s->waiting) {
                auto holder = w.holder.lock();
                if (!holder) continue;
                if (s->picture) holder->addChild(fitted(s->picture, w.area));
                else if (w.fallback) holder->addChild(w.fallback);
            }
            s->waiting.clear();
        });
    }
    return [state, fallback = std::move(fallback)](const CardNumber& cell,
                                                  const rt::Rect& area) -> std::shared_ptr<rt::DisplayObject> {
        switch (state->stage) {
        case PictureState::Stage::Ready: return fitted(state->picture, area);
        case PictureState::Stage::Failed: return fallback ? fallback(cell, area) : nullptr;
        case PictureState::Stage::Loading: break;
        }
        auto holder = rt::make<rt::Sprite>();
        // The fallback is built now, while the cell is at hand, because the queue keeps no
        // reference to the cell.
        state->waiting.push_back({holder, area, fallback ? fallback(cell, area) : nullptr});
        return holder;
    };
}

} // namespace bingo::round
