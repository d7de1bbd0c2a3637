/*
 * Turns a parsed library definition and its media files into a library that makes display objects
 * by class name. loadFile() reads and parses the XML and gathers the files; build() then checks or
 * decodes the media, lays the clips out as timelines and frees the source data it no longer needs.
 * From then on make() builds each instance, going down through sprites directly and through clips
 * by way of their timeline slots, which call make() again. Timelines are keyed by the address of
 * their class definition, so the list of classes must not change after the build. Loading stops at
 * the first error and returns it as text.
 */
#include "runtime/assets/AssetLibrary.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <numbers>
#include <set>

#include "runtime/assets/ImageDecoder.h"
#include "runtime/assets/LibraryParser.h"
#include "runtime/core/DebugOut.h"
#include "runtime/data/Crypto.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/BitmapData.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/TextField.h"
#include "runtime/sound/SoundDecoder.h"
#include "runtime/store/ConfinedPath.h"

namespace rt {
namespace {

constexpr double kRadiansPerDegree = std::numbers::pi / 180.0;

std::string lowercase(std::string s) {
    // std::tolower is undefined for negative values, which a plain char may hold, hence the cast.
    for (char& ch : s) ch = char(std::tolower(static_cast<unsigned char>(ch)));
    return s;
}

// The start of an error message, such as `lobby.xml:12: class "Button": `, so that an author can
// find the class in the source.
std::string where(const LibraryDefinition& d, const ClassDef& c) {
    return d.sourceName + ":" + std::to_string(c.line) + ": class \"" + c.name + "\": ";
}

Filter toFilter(const FilterDef& def) {
    return std::visit(
        [](const auto& f) -> Filter {
            using T = std::decay_t<decltype(f)>;
            if constexpr (std::is_same_v<T, GlowDef>) {
                return GlowFilter{f.colour.rgb, f.colour.alpha, f.blurX, f.blurY, f.strength, f.quality, f.inner, f.knockout};
            } else if constexpr (std::is_same_v<T, DropShadowDef>) {
                return DropShadowFilter{f.distance, f.angle,    f.colour.rgb, f.colour.alpha, f.blurX,    f.blurY,
                                        f.strength, f.quality, f.inner,      f.knockout,     f.hideObject};
            } else if constexpr (std::is_same_v<T, BlurDef>) {
                return BlurFilter{f.blurX, f.blurY, f.quality};
            } else {
                // The last branch takes whatever the tests above did not match, here the colour
                // matrix. A new kind of filter needs its own branch before it.
                ColorMatrixFilter m;
                std::copy(f.matrix.begin(), f.matrix.end(), m.matrix.begin());
                return m;
            }
        },
        def);
}

FilterList toFilters(const std::vector<FilterDef>& defs) {
    FilterList out;
    for (const auto& d : defs) out.push_back(toFilter(d));
    return out;
}

ColorTransform toColorTransform(const std::optional<ColourTransformDef>& def) {
    // Without a written transform the default one applies.
    if (!def) return {};
    return ColorTransform{def->redMultiplier, def->greenMultiplier, def->blueMultiplier, def->alphaMultiplier,
                          def->redOffset,     def->greenOffset,     def->blueOffset,     def->alphaOffset};
}

// The same placement that applyChild sets on an object, as data for one frame of a clip. Filters
// are not part of it: buildTimelines sets those when the instance is created.
SlotFrame toSlotFrame(const ChildDef& c) {
    return SlotFrame{c.x, c.y, c.scaleX, c.scaleY, c.rotation, c.alpha, c.visible, toColorTransform(c.colourTransform)};
}

// Places a sprite's child on top of what its class has already set up. The name, colour transform
// and filters are touched only if written, so a text class keeps its own filters when the child
// names none.
void applyChild(DisplayObject& o, const ChildDef& c) {
    if (!c.name.empty()) o.setName(c.name);
    o.setX(c.x);
    o.setY(c.y);
    o.setScaleX(c.scaleX);
    o.setScaleY(c.scaleY);
    o.setRotation(c.rotation);
    o.setAlpha(c.alpha);
    o.setVisible(c.visible);
    if (c.colourTransform) o.setColorTransform(toColorTransform(c.colourTransform));
    if (!c.filters.empty()) o.setFilters(toFilters(c.filters));
}

// Carries out one command. Fill and line style stay in force on the Graphics for the commands
// after it, so a class's commands must run in their written order.
void draw(Graphics& g, const DrawCommandDef& command) {
    std::visit(
        [&g](const auto& c) {
            using T = std::decay_t<decltype(c)>;
            if constexpr (std::is_same_v<T, SolidFillDef>) {
                g.beginFill(c.colour.rgb, c.colour.alpha);
            } else if constexpr (std::is_same_v<T, GradientFillDef>) {
                std::vector<std::uint32_t> colours;
                std::vector<double> alphas, ratios;
                for (const auto& s : c.stops) {
                    colours.push_back(s.colour.rgb);
                    alphas.push_back(s.colour.alpha);
                    // Stops are written as fractions, while the fill takes 0 to 255: 0.5 becomes
                    // 127.5.
                    ratios.push_back(s.ratio * 255);
                }
                Matrix box;
                // The definition gives degrees and the matrix takes radians, so 90 becomes about
                // 1.571.
                box.createGradientBox(c.width, c.height, c.rotation * kRadiansPerDegree, c.x, c.y);
                g.beginGradientFill(c.radial ? GradientType::Radial : GradientType::Linear, std::move(colours),
                                    std::move(alphas), std::move(ratios), box);
            } else if constexpr (std::is_same_v<T, StrokeDef>) {
                g.lineStyle(c.width, c.colour.rgb, c.colour.alpha);
            } else if constexpr (std::is_same_v<T, NoStrokeDef>) {
                // With no arguments this ends the stroke; shapes drawn afterwards have no outline.
                g.lineStyle();
            } else if constexpr (std::is_same_v<T, EndFillDef>) {
                g.endFill();
            } else if constexpr (std::is_same_v<T, RectDef>) {
                g.drawRect(c.x, c.y, c.width, c.height);
            } else if constexpr (std::is_same_v<T, RoundRectDef>) {
                // drawRoundRect takes the full width of the corner's ellipse, not its radius: a
                // radius of 6 is passed as 12.
                g.drawRoundRect(c.x, c.y, c.width, c.height, c.radius * 2);
            } else if constexpr (std::is_same_v<T, CircleDef>) {
                g.drawCircle(c.x, c.y, c.radius);
            } else if constexpr (std::is_same_v<T, EllipseDef>) {
                g.drawEllipse(c.x, c.y, c.width, c.height);
            } else if constexpr (std::is_same_v<T, MoveToDef>) {
                g.moveTo(c.x, c.y);
            } else if constexpr (std::is_same_v<T, LineToDef>) {
                g.lineTo(c.x, c.y);
            } else {
                // What is left is the curve, with its control point before its end point.
                g.curveTo(c.controlX, c.controlY, c.x, c.y);
            }
        },
        command);
}

std::shared_ptr<TextField> makeText(const TextClassDef& t) {
    auto field = make<TextField>();
    TextFormat format = TextFormat::defaults();
    format.font = t.font;
    format.size = t.size;
    format.color = t.colour.rgb;
    format.bold = t.bold;
    format.italic = t.italic;
    // Indexed by the numeric value of the definition's alignment, so the order here must match
    // that enum.
    static constexpr TextAlign kAligns[] = {TextAlign::Left, TextAlign::Center, TextAlign::Right, TextAlign::Justify};
    format.align = kAligns[static_cast<int>(t.align)];
    // Set before the text, because the default format applies to text that is put in afterwards.
    field->setDefaultTextFormat(format);
    field->setMultiline(t.multiline);
    field->setWordWrap(t.wordWrap);
    field->setSelectable(t.selectable);
    field->setWidth(t.width);
    field->setHeight(t.height);
    field->setText(t.text);
    field->setFilters(toFilters(t.filters));
    return field;
}

// Reads a whole file or explains in `error` why not. The size is checked before the memory is
// taken, so an oversized file costs nothing; one of exactly `limit` bytes is accepted.
std::optional<Bytes> readFile(const std::filesystem::path& path, std::size_t limit, std::string& error) {
    std::error_code ec;
    auto size = std::filesystem::file_size(path, ec);
    if (ec) {
        error = path.string() + ": cannot read the file: " + ec.message();
        return std::nullopt;
    }
    if (size > limit) {
        error = path.string() + ": the file is larger than " + std::to_string(limit) + " bytes";
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    Bytes bytes(size);
    // Asks for all the bytes at once, so a file that cannot be opened, or has become shorter since
    // it was measured, fails here instead of giving a partly filled buffer. An empty file
    // succeeds.
    if (!in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(size))) {
        error = path.string() + ": cannot read the file";
        return std::nullopt;
    }
    return bytes;
}

} // namespace

AssetLibraryResult AssetLibrary::build(std::shared_ptr<LibraryDefinition> definition,
                                       const std::map<std::string, Bytes>& files, const LibraryLimits& limits) {
    auto library = std::make_shared<AssetLibrary>(Token{});
    // Asked before the pointer is moved on. A count of 1 means that the caller gave up its own
    // reference; if it kept one, the definition is still in use elsewhere and must stay whole.
    const bool handedOver = definition.use_count() == 1;
    library->m_definition = std::move(definition);
    // Media and timelines come before the clean-up below, since they read the file list and the
    // keyframes that it discards. On an error no library is returned at all.
    if (std::string error = library->loadMedia(files, limits); !error.empty()) return {nullptr, error};
    if (std::string error = library->buildTimelines(); !error.empty()) return {nullptr, error};
    if (handedOver) library->letGoOfWhatIsBuilt();
    return {library, {}};
}

// Instances of a clip are made from its timeline, never from its keyframes
// again (a sprite's one set of children is what its instances are made of),
// and the files have been read.
void AssetLibrary::letGoOfWhatIsBuilt() {
    // Swapping with an empty vector gives the memory back, which clear() need not do. Only the
    // keyframes go; the class definitions stay where they are, because timelines and slots point
    // at them.
    for (ClassDef& c : m_definition->classes)
        if (auto* clip = std::get_if<ClipClassDef>(&c.body); clip && !clip->sprite)
            std::vector<FrameDef>().swap(clip->frames);
    std::vector<LibraryFileDef>().swap(m_definition->files);
}

// The library file itself is read by its plain path and under its own size limit; the files it
// names go through the confined reader with another limit.
AssetLibraryResult AssetLibrary::loadFile(const std::filesystem::path& libraryFile, const LibraryLimits& limits) {
    std::string error;
    auto xml = readFile(libraryFile, limits.maxLibraryBytes, error);
    if (!xml) return {nullptr, error};
    auto parsed = parseLibrary(toText(*xml), libraryFile.string(), limits);
    if (!parsed.ok()) return {nullptr, parsed.error};
    std::map<std::string, Bytes> files;
    const std::filesystem::path folder = libraryFile.parent_path();
    for (const auto& f : parsed.definition->files) {
        // A missing file is left out: build() names the class that needs it.
        std::error_code ec;
        if (!std::filesystem::exists(folder / f.path, ec)) continue;
        // Read inside the library's folder like every data-folder path: a
        // link, to a file or on the way to it, is refused.
        auto bytes = confined::readFile(folder, f.path, limits.maxReferencedFileBytes);
        if (!bytes) return {nullptr, libraryFile.string() + ": the library's file: " + bytes.error};
        // Keyed by the path as written in the library, which is how loadMedia looks it up.
        files.emplace(f.path, std::move(*bytes.value));
    }
    return build(std::move(parsed.definition), files, limits);
}

// A bitmap class's pixels, shared by the classes of one file at one size.
// A large SVG is kept as its file, checked, and drawn when first asked for:
// the lobby's libraries hold full-screen pictures of screens a visit may
// never open. Pictures of other kinds are decoded when the library is built
// (decoding them costs about what checking them does).
struct AssetLibrary::Picture {
    // At least this many pixels at its declared size.
    static constexpr long long kDrawnWhenAskedPixels = 256LL * 256LL;

    // Decides by declared size and content, not by file extension. 256 x 256 is just enough; 1024
    // x 63, or 64512 pixels, is not and is decoded at once.
    static bool drawnWhenAsked(const Bytes& bytes, int width, int height) {
        // Only the first 4096 bytes are searched for the svg tag; a file whose tag comes later is
        // decoded at once.
        const std::string_view head(reinterpret_cast<const char*>(bytes.data()), std::min<std::size_t>(bytes.size(), 4096));
        // The first byte tells: 0x89 begins a PNG and 0xff a JPEG.
        const bool pngOrJpeg = bytes.size() >= 2 && (bytes[0] == 0x89 || bytes[0] == 0xff);
        // Widened before multiplying, so that large sides cannot overflow an int.
        return static_cast<long long>(width) * height >= kDrawnWhenAskedPixels && !pngOrJpeg &&
               head.find("<svg") != std::string_view::npos;
    }

    // Draws at the first call and returns the same pixels from then on, so every class and
    // instance that uses this picture shares one BitmapData.
    const std::shared_ptr<BitmapData>& pixelsNow() {
        if (!pixels) {
            DecodedImage image = decodeImage(file, name, width, height, maxSide);
            if (image.ok()) {
                pixels = image.bitmap;
            } else {
                // It was checked; a drawing that fails now shows as nothing.
                debugOut("AssetLibrary: " + image.error);
                // A transparent bitmap of at least 1 x 1, so callers get no null. It is kept like
                // a real one, and the drawing is not tried again.
                pixels = std::make_shared<BitmapData>(std::max(1, width), std::max(1, height), true, 0);
            }
            // The file is needed for one drawing only, so its memory is released here.
            Bytes().swap(file);
            // Cleared before it was ever drawn: the pixels are disposed of now, as they would have
            // been had they existed then.
            if (cleared) pixels->dispose();
        }
        return pixels;
    }
    // Does not draw a picture just to dispose of it; the flag makes a later pixelsNow() do so.
    void clear() {
        cleared = true;
        if (pixels) pixels->dispose();
    }

    std::shared_ptr<BitmapData> pixels;
    Bytes file; // until drawn
    std::string name;
    int width = 0, height = 0, maxSide = 0;
    bool cleared = false;
};

// Goes through the bitmap and sound classes in their written order and returns the first problem
// as text, or an empty string if there is none.
std::string AssetLibrary::loadMedia(const std::map<std::string, Bytes>& files, const LibraryLimits& limits) {
    const LibraryDefinition& d = *m_definition;
    std::set<std::string> checked;
    auto fileFor = [&](const ClassDef& c, const std::string& path, std::string& error) -> const Bytes* {
        auto it = files.find(path);
        if (it == files.end()) {
            error = where(d, c) + "the file \"" + path + "\" is missing";
            return nullptr;
        }
        if (it->second.size() > limits.maxReferencedFileBytes) {
            error = where(d, c) + "the file \"" + path + "\" is larger than " + std::to_string(limits.maxReferencedFileBytes) + " bytes";
            return nullptr;
        }
        // Hashed once per path, however many classes use the file. A file listed without a sha256
        // is accepted as it is, and a digest written in capitals also matches.
        if (checked.insert(path).second)
            for (const auto& f : d.files)
                if (f.path == path && !f.sha256.empty() && sha256Hex(ByteView(it->second)) != lowercase(f.sha256)) {
                    error = where(d, c) + "the file \"" + path + "\" does not match its sha256";
                    return nullptr;
                }
        return &it->second;
    };
    // Keyed by file and size: two classes showing one file at the same size share a picture, while
    // one SVG at two sizes becomes two.
    std::map<std::tuple<std::string, int, int>, std::shared_ptr<Picture>> decoded;
    for (const ClassDef& c : d.classes) {
        std::string error;
        if (const auto* b = std::get_if<BitmapClassDef>(&c.body)) {
            const Bytes* bytes = fileFor(c, b->file, error);
            if (!bytes) return error;
            // A key seen for the first time yields a null pointer, which is the sign to fill the
            // picture in.
            auto& picture = decoded[{b->file, b->width, b->height}];
            if (!picture) {
                picture = std::make_shared<Picture>();
                if (Picture::drawnWhenAsked(*bytes, b->width, b->height)) {
                    // Checked during the build because an error can still be returned here, naming
                    // the class; the later drawing can only log it.
                    if (std::string why = checkImage(*bytes, b->file, b->width, b->height, limits.maxImageSide);
                        !why.empty())
                        return where(d, c) + why;
                    // A copy, because the map of files belongs to the caller and need not last
                    // until the picture is drawn.
                    picture->file = *bytes;
                    picture->name = b->file;
                    picture->width = b->width;
                    picture->height = b->height;
                    picture->maxSide = limits.maxImageSide;
                } else {
                    DecodedImage image = decodeImage(*bytes, b->file, b->width, b->height, limits.maxImageSide);
                    if (!image.ok()) return where(d, c) + image.error;
                    picture->pixels = image.bitmap;
                }
            }
            // Entered under the class's name even when the picture is shared, so make() finds each
            // bitmap class directly.
            m_bitmaps.emplace(c.name, picture);
        } else if (const auto* s = std::get_if<SoundClassDef>(&c.body)) {
            const Bytes* bytes = fileFor(c, s->file, error);
            if (!bytes) return error;
            // The sound check throws, while the rest of the loader returns its errors as text; the
            // exception is turned into such a text here.
            try {
                // Checked now, decoded when first played: a room loads
                // many more sounds than a visit plays.
                m_sounds.emplace(c.name, decodeSoundWhenPlayed(*bytes));
            } catch (const SoundError& e) {
                return where(d, c) + "the sound \"" + s->file + "\" does not decode: " + e.what();
            }
        }
    }
    return {};
}

// Lays each clip's keyframes out as timeline slots. A named child that is
// on the keyframe right before, with the same class, continues that slot
// (the same instance stays); any other child starts a new slot. Slots are
// stacked so that every keyframe shows its children in the written order.
std::string AssetLibrary::buildTimelines() {
    const LibraryDefinition& d = *m_definition;
    for (const ClassDef& c : d.classes) {
        const auto* clip = std::get_if<ClipClassDef>(&c.body);
        // A sprite has a single set of children, which make() builds directly, so it needs no
        // timeline.
        if (!clip || clip->sprite) continue;
        Timeline timeline;
        timeline.totalFrames = clip->totalFrames();
        std::vector<std::vector<std::size_t>> order; // slot indexes per keyframe, bottom first
        std::map<std::string, std::size_t> previous; // name -> slot, for the keyframe before
        std::vector<const ClassDef*> slotClasses;    // per slot
        // Frames count from 1. Keyframes lasting 5 and 3 frames start at 1 and 6.
        int start = 1;
        for (const FrameDef& f : clip->frames) {
            if (!f.label.empty()) timeline.labels.push_back({f.label, start});
            std::map<std::string, std::size_t> current;
            order.emplace_back();
            for (const ChildDef& child : f.children) {
                std::size_t slotIndex;
                const ClassDef* target = d.find(child.className);
                // A child without a name cannot be recognised again, so it gets a new slot in each
                // keyframe.
                auto it = child.name.empty() ? previous.end() : previous.find(child.name);
                // The name alone is not enough: if its class has changed, the child is a new
                // instance in a new slot.
                if (it != previous.end() && slotClasses[it->second] == target) {
                    slotIndex = it->second;
                } else {
                    slotIndex = timeline.slots.size();
                    TimelineSlot slot;
                    slot.name = child.name;
                    slot.firstFrame = start;
                    // Converted now and captured by value, since the keyframes may be freed after
                    // the build. The target class is captured as a pointer, which stays good
                    // because the list of classes is kept.
                    FilterList filters = toFilters(child.filters);
                    // The library outlives its timelines' slots (clips hold it).
                    slot.create = [this, target, filters]() {
                        auto o = make(*target);
                        if (o && !filters.empty()) o->setFilters(filters);
                        return o;
                    };
                    timeline.slots.push_back(std::move(slot));
                    slotClasses.push_back(target);
                }
                // Looked up only after the push_back above, which may move the slots and would
                // leave an earlier reference dangling.
                TimelineSlot& slot = timeline.slots[slotIndex];
                // With keyframes of 5 and 3 frames, a child kept in both ends first at 5 and then
                // at 8, and has 8 entries.
                slot.lastFrame = start + f.duration - 1;
                // One entry per frame, not per keyframe. A slot continues only from the keyframe
                // right before, so its entries have no gaps and entry k belongs to firstFrame + k.
                slot.frames.insert(slot.frames.end(), std::size_t(f.duration), toSlotFrame(child));
                if (!child.name.empty()) current[child.name] = slotIndex;
                order.back().push_back(slotIndex);
            }
            // Only the last keyframe is remembered: a child that is absent for one and then
            // returns gets a new slot.
            previous = std::move(current);
            start += f.duration;
        }
        // Depths by a topological sort of "below" pairs; ties keep slot order.
        std::size_t n = timeline.slots.size();
        // For each slot, those that some keyframe puts directly above it; `incoming` counts the
        // slots still waited for below each one. A pair seen in several keyframes counts once, or
        // the count would never come down to 0.
        std::vector<std::set<std::size_t>> above(n);
        std::vector<int> incoming(n, 0);
        for (const auto& keyframe : order)
            for (std::size_t i = 1; i < keyframe.size(); ++i)
                if (above[keyframe[i - 1]].insert(keyframe[i]).second) ++incoming[keyframe[i]];
        // An ordered set, so the lowest free slot is taken first. If keyframe 1 shows A, B and
        // keyframe 2 shows A, C, B, the slots are A 0, B 1, C 2; B has to wait for C, and the
        // depths become A 0, C 1, B 2.
        std::set<std::size_t> ready;
        for (std::size_t i = 0; i < n; ++i)
            if (incoming[i] == 0) ready.insert(i);
        int depth = 0;
        while (!ready.empty()) {
            std::size_t s = *ready.begin();
            ready.erase(ready.begin());
            timeline.slots[s].depth = depth++;
            for (std::size_t t : above[s])
                if (--incoming[t] == 0) ready.insert(t);
        }
        // Some slots never came free, so their order contradicts itself: with A below B in one
        // keyframe and B below A in the next, each waits for the other. A slot has one depth for
        // its whole life, so this cannot be laid out.
        if (depth != int(n)) {
            std::string names;
            for (std::size_t i = 0; i < n; ++i)
                if (incoming[i] > 0) names += (names.empty() ? "\"" : ", \"") + timeline.slots[i].name + "\"";
            return where(d, c) + "children kept from one frame to the next change their stacking order (" + names +
                   "); rename one of them so it is a new child";
        }
        m_timelines.emplace(&c, std::move(timeline));
    }
    return {};
}

// Inline classes exist only as parts of other classes. They are treated as unknown here, so no
// lookup by name from outside reaches them, while make() finds them in the definition directly.
const ClassDef* AssetLibrary::findAuthored(std::string_view className) const {
    const ClassDef* c = m_definition->find(className);
    return c && !c->inlineClass ? c : nullptr;
}

bool AssetLibrary::hasClass(std::string_view className) const { return findAuthored(className) != nullptr; }

std::vector<std::string> AssetLibrary::classNames() const {
    std::vector<std::string> names;
    for (const ClassDef& c : m_definition->classes)
        if (!c.inlineClass) names.push_back(c.name);
    return names;
}

// Returns null for an unknown or inline class, and also for a sound, which has nothing to display.
std::shared_ptr<DisplayObject> AssetLibrary::createInstance(std::string_view className) const {
    const ClassDef* c = findAuthored(className);
    return c ? make(*c) : nullptr;
}

std::shared_ptr<BitmapData> AssetLibrary::bitmapData(std::string_view className) const {
    auto it = m_bitmaps.find(className);
    // The bitmap table holds inline classes too, hence the extra check. The first request for a
    // large SVG draws it here, so this call can take noticeably longer than the next.
    return it != m_bitmaps.end() && hasClass(className) ? it->second->pixelsNow() : nullptr;
}

std::optional<Sound> AssetLibrary::sound(std::string_view className) const {
    auto it = m_sounds.find(className);
    // As with bitmaps, an inline sound class is in the table but is not given out.
    if (it == m_sounds.end() || !hasClass(className)) return std::nullopt;
    return it->second;
}

// Bitmap instances share their pixels with the library, so this reaches pictures already on
// display as well as later ones.
void AssetLibrary::stopAndClear() {
    for (const auto& [name, sound] : m_sounds) sound.stopChannels();
    for (const auto& [name, picture] : m_bitmaps) picture->clear();
}

// Builds a new object on each call; only the pixels and the timelines are shared between
// instances. It takes the definition itself and not a name, so that inline classes can be built
// too.
std::shared_ptr<DisplayObject> AssetLibrary::make(const ClassDef& c) const {
    return std::visit(
        [&](const auto& body) -> std::shared_ptr<DisplayObject> {
            using T = std::decay_t<decltype(body)>;
            if constexpr (std::is_same_v<T, ShapeClassDef>) {
                auto shape = rt::make<Shape>();
                for (const auto& command : body.commands) draw(shape->graphics(), command);
                return shape;
            } else if constexpr (std::is_same_v<T, TextClassDef>) {
                return makeText(body);
            } else if constexpr (std::is_same_v<T, BitmapClassDef>) {
                // at() relies on loadMedia having entered every bitmap class. This may be the
                // moment a large SVG is drawn.
                auto bitmap = rt::make<Bitmap>(m_bitmaps.at(c.name)->pixelsNow());
                bitmap->setSmoothing(body.smoothing);
                return bitmap;
            } else if constexpr (std::is_same_v<T, SoundClassDef>) {
                return nullptr;
            } else {
                std::shared_ptr<Sprite> container;
                if (body.sprite) {
                    container = rt::make<Sprite>();
                    // Children are added in their written order, the first at the bottom. The
                    // frames are still there because letGoOfWhatIsBuilt() spares those of sprites.
                    for (const ChildDef& child : body.frames.front().children) {
                        auto o = make(*m_definition->find(child.className));
                        applyChild(*o, child);
                        container->addChild(o);
                    }
                } else {
                    // The timeline is shared through the library, which it keeps alive.
                    std::shared_ptr<const Timeline> timeline(shared_from_this(), &m_timelines.at(&c));
                    auto clip = rt::make<MovieClip>(timeline);
                    // A new clip is stopped at once if its class is not marked as playing.
                    if (!body.playing) clip->stop();
                    container = clip;
                }
                // These three are optional in the definition; when one is not written, the
                // object's own default stays.
                if (body.mouseEnabled) container->setMouseEnabled(*body.mouseEnabled);
                if (body.mouseChildren) container->setMouseChildren(*body.mouseChildren);
                if (body.buttonMode) container->setButtonMode(*body.buttonMode);
                return container;
            }
        },
        c.body);
}

} // namespace rt
