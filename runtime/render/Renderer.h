#pragma once
// Turns the stage into a frame image: on demand (screenshots, headless runs)
// or every frame in the loop's render phase for a window.
//
// The renderer keeps the last frame and draws again only what the stage's
// damage tracker reports changed since, the changed rectangles cut at the
// edges of the frame's fixed bands of rows. Every object is drawn the same
// way in every frame (small ones whole under a clip of their own or, for
// shapes, none; tall ones under a clip of each band they reach: cairo
// rounds an image's sampling, a gradient or an edge differently under
// another clip), so the result is the
// same, pixel for pixel, as drawing the whole frame. A new stage size, a new
// background or setFullRepaint(true) draw every band.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/core/Loop.h"
#include "runtime/display/DamageRegion.h"
#include "runtime/display/Stage.h"
#include "runtime/render/DisplayPainter.h"
#include "runtime/render/ShapePictures.h"
#include "runtime/render/Surface.h"

namespace rt {

class Renderer {
public:
    // Drawing needs the stage alive; a renderer may outlive a stage held in
    // a shared_ptr (it then only lets go of it).
    explicit Renderer(const Stage& stage);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // What shows where nothing is drawn (0xRRGGBB).
    void setBackgroundColor(std::uint32_t rgb);
    // On: every frame is drawn whole, for comparison and tests. Off (the
    // default): only what changed is drawn again.
    void setFullRepaint(bool on) { m_fullRepaint = on; }
    bool fullRepaint() const { return m_fullRepaint; }

    // Brings the frame up to date with the stage; it has the stage's size.
    const Surface& render();
    // The last frame drawn.
    const Surface& frame() const { return m_frame; }
    // The rectangles the last render() drew, band by band from the top
    // (whole bands for a whole frame); none when nothing had changed.
    const std::vector<PixelRect>& repainted() const { return m_repainted; }
    bool writeScreenshot(const std::string& path, std::string* error = nullptr);
    // The shapes' pictures kept for the next frames (see ShapePictures.h).
    const ShapePictureBudget& shapePictures() const { return m_shapePictures; }
    // How many times objects' filters have run in this renderer's frames (a
    // filtered picture kept from an earlier frame runs none).
    std::uint64_t filterRuns() const { return m_filterRuns; }

    // Draws each frame in Phase::Render and hands the frame (and what of it
    // was drawn) on. Nothing is drawn until this is called, so a headless run
    // pays only for the frames it asks for.
    void attach(Loop& loop, std::function<void(const Surface&)> onFrame);
    void attach(Loop& loop, std::function<void(const Surface&, const std::vector<PixelRect>&)> onFrame);
    void detach();

private:
    // A mask off the stage cuts what it masks on the stage, but no tracker
    // sees it change: it is kept as it was drawn and compared every frame.
    struct LoneMask {
        std::weak_ptr<const DisplayObject> mask;
        std::weak_ptr<const DisplayObject> root;
        std::uint64_t rootRevision;
        std::uint64_t maskRevision;
        Matrix toRoot;
    };

    // Background and stage inside the bands' areas, drawn into target in one walk.
    void paint(cairo_surface_t* target, const std::vector<PaintBand>& bands);
    // The bands' areas drawn into the frame, nothing else of it touched.
    void paintAreas(const std::vector<PaintBand>& bands);
    void keepLoneMasks(const std::vector<const DisplayObject*>& masks);
    bool loneMaskChanged() const;

    const Stage& m_stage;
    std::weak_ptr<const DisplayObject> m_stageAlive; // empty for a stage not held in a shared_ptr
    bool m_stageShared;
    int m_damageId;
    std::uint32_t m_background = 0xFFFFFF;
    bool m_fullRepaint = false;
    bool m_wholeNext = true;
    Surface m_frame;
    std::optional<Surface> m_aside; // where bands are drawn whose areas alone go into the frame
    std::vector<PixelRect> m_repainted;
    std::vector<LoneMask> m_loneMasks;
    ShapePictureBudget m_shapePictures;
    unsigned m_renders = 0;
    std::uint64_t m_filterRuns = 0;
    Loop* m_loop = nullptr;
    HandlerId m_handler = 0;
};

} // namespace rt
