/*
 * Keeps a parsed library definition as a compact binary form and reads it back without parsing the
 * XML. Writer puts the values out field by field, and Reader takes them in the same order, so the
 * two must change together. A form is a head (magic, version, build key, digest of the XML,
 * checksum) followed by the body. readLibraryCache compares the head first, then the checksum,
 * then reads the body value by value and checks how classes and files refer to each other. A form
 * that fails a check gives null.
 */
#include "runtime/assets/LibraryCache.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <set>
#include <type_traits>

#include "runtime/assets/LibraryClassGraph.h"
#include "runtime/assets/LibraryElementReader.h"
#include "runtime/assets/LibraryParser.h"
#include "runtime/assets/LibraryValueRules.h"

namespace rt {
namespace {

// The form is written and read on the same machine, in its own byte order;
// a form of a machine of the other order reads as nothing (its version).
static_assert(std::endian::native == std::endian::little || std::endian::native == std::endian::big);
// The top bit marks a big-endian writer. Its version 0x80000002 is stored as 80 00 00 02, which a
// little-endian reader sees as 0x02000080 and refuses.
constexpr std::uint32_t kOrder = std::endian::native == std::endian::little ? 0 : 0x80000000u;

// "BLIB", the form's layout and the key of the build that wrote it: a form
// of another layout or of a build whose parser, checks or form code differ
// (the key hashes their sources, see CMakeLists.txt) is not read, so a build
// that reads XML otherwise never trusts what an older one kept.
constexpr char kMagic[4] = {'B', 'L', 'I', 'B'};
// Layout number and byte order in one value, so one comparison in readLibraryCache covers both.
constexpr std::uint32_t kVersion = 2 | kOrder;
#ifndef BINGO_LIBRARY_FORM_KEY
#error "BINGO_LIBRARY_FORM_KEY is set by runtime/assets/CMakeLists.txt"
#endif
constexpr std::string_view kFormKey = BINGO_LIBRARY_FORM_KEY;
// A SHA-256 digest is 32 bytes, written as two hex digits each.
constexpr std::size_t kHexDigest = 64;

// The body's own check: damage (a cut, a changed byte) shows as another
// sum; what the body says is checked value by value besides, so the sum
// needs to catch damage, not forgery. Eight bytes a step, as the SHA-256 of
// the body cost as much as reading it.
std::uint64_t bodyChecksum(std::string_view body) {
    // The length is part of the start value, so bodies of different length start from different
    // sums. A body of 19 bytes takes two steps of eight and then three single bytes.
    std::uint64_t h = 0x9e3779b97f4a7c15ull ^ body.size();
    std::size_t at = 0;
    for (; at + 8 <= body.size(); at += 8) {
        std::uint64_t w;
        // Copied rather than cast, since the body may start at any address.
        std::memcpy(&w, body.data() + at, sizeof w);
        h = (h ^ w) * 0xff51afd7ed558ccdull;
        h ^= h >> 29;
    }
    for (; at < body.size(); ++at) h = (h ^ static_cast<std::uint8_t>(body[at])) * 0xc4ceb9fe1a85ec53ull;
    return h ^ (h >> 32);
}

// ---- writing ----

class Writer {
public:
    void u8(std::uint8_t v) { m_out.push_back(static_cast<char>(v)); }
    void boolean(bool v) { u8(v ? 1 : 0); }
    void u32(std::uint32_t v) { raw(v); }
    void u64(std::uint64_t v) { raw(v); }
    // Negative values go out as two's complement, -1 as 0xffffffff; Reader::i32 casts them back
    // before its range check.
    void i32(int v) { u32(static_cast<std::uint32_t>(v)); }
    void number(double v) { raw(v); }
    // A four byte length and then the bytes, with no terminator: "ab" takes six bytes and an empty
    // text four.
    void text(std::string_view s) {
        u32(static_cast<std::uint32_t>(s.size()));
        m_out.append(s);
    }
    void colour(const ColourDef& c) {
        u32(c.rgb);
        number(c.alpha);
    }
    // The variant's index is the tag. Reader::filter takes 0 as glow, 1 as drop shadow, 2 as blur
    // and 3 as colour matrix, so reordering the alternatives of FilterDef changes the form.
    void filter(const FilterDef& f) {
        u8(static_cast<std::uint8_t>(f.index()));
        if (const auto* g = std::get_if<GlowDef>(&f)) {
            colour(g->colour);
            number(g->blurX), number(g->blurY), number(g->strength);
            i32(g->quality);
            boolean(g->inner), boolean(g->knockout);
        } else if (const auto* d = std::get_if<DropShadowDef>(&f)) {
            colour(d->colour);
            number(d->distance), number(d->angle), number(d->blurX), number(d->blurY), number(d->strength);
            i32(d->quality);
            boolean(d->inner), boolean(d->knockout), boolean(d->hideObject);
        } else if (const auto* b = std::get_if<BlurDef>(&f)) {
            number(b->blurX), number(b->blurY);
            i32(b->quality);
        } else {
            // What is left must be a colour matrix; std::get throws on an alternative that has no
            // branch here.
            const auto& m = std::get<ColourMatrixDef>(f);
            u32(static_cast<std::uint32_t>(m.matrix.size()));
            for (double v : m.matrix) number(v);
        }
    }
    void filters(const std::vector<FilterDef>& list) {
        u32(static_cast<std::uint32_t>(list.size()));
        for (const FilterDef& f : list) filter(f);
    }
    void command(const DrawCommandDef& c) {
        // The index is the tag again, and has to agree with the cases of Reader::command.
        u8(static_cast<std::uint8_t>(c.index()));
        // Commands without values, such as NoStrokeDef and EndFillDef, match no branch and consist
        // of their tag alone. A new command with fields needs a branch here, as nothing stops the
        // build without one.
        std::visit(
            [this](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, SolidFillDef>) colour(v.colour);
                else if constexpr (std::is_same_v<T, GradientFillDef>) {
                    boolean(v.radial);
                    u32(static_cast<std::uint32_t>(v.stops.size()));
                    for (const GradientStopDef& s : v.stops) number(s.ratio), colour(s.colour);
                    number(v.x), number(v.y), number(v.width), number(v.height), number(v.rotation);
                } else if constexpr (std::is_same_v<T, StrokeDef>) number(v.width), colour(v.colour);
                else if constexpr (std::is_same_v<T, RectDef> || std::is_same_v<T, EllipseDef>)
                    number(v.x), number(v.y), number(v.width), number(v.height);
                else if constexpr (std::is_same_v<T, RoundRectDef>)
                    number(v.x), number(v.y), number(v.width), number(v.height), number(v.radius);
                else if constexpr (std::is_same_v<T, CircleDef>) number(v.x), number(v.y), number(v.radius);
                else if constexpr (std::is_same_v<T, MoveToDef> || std::is_same_v<T, LineToDef>)
                    number(v.x), number(v.y);
                else if constexpr (std::is_same_v<T, CurveToDef>)
                    number(v.controlX), number(v.controlY), number(v.x), number(v.y);
            },
            c);
    }
    void child(const ChildDef& c) {
        text(c.name), text(c.className);
        number(c.x), number(c.y), number(c.scaleX), number(c.scaleY), number(c.rotation), number(c.alpha);
        boolean(c.visible);
        // One byte tells the reader whether the eight numbers follow.
        boolean(c.colourTransform.has_value());
        if (const auto& t = c.colourTransform) {
            number(t->redMultiplier), number(t->greenMultiplier), number(t->blueMultiplier), number(t->alphaMultiplier);
            number(t->redOffset), number(t->greenOffset), number(t->blueOffset), number(t->alphaOffset);
        }
        filters(c.filters);
        i32(c.line);
    }
    // Three states in one byte: 0 not set, 1 false, 2 true. Not set has to stay apart from a
    // declared false.
    void optionalBoolean(const std::optional<bool>& v) { u8(v ? (*v ? 2 : 1) : 0); }
    void body(const ClassBodyDef& b) {
        // The tag is the index in ClassBodyDef: 0 clip, 1 shape, 2 text, 3 bitmap, 4 sound, as
        // Reader::body expects.
        u8(static_cast<std::uint8_t>(b.index()));
        if (const auto* clip = std::get_if<ClipClassDef>(&b)) {
            boolean(clip->sprite), boolean(clip->playing);
            optionalBoolean(clip->mouseEnabled), optionalBoolean(clip->mouseChildren), optionalBoolean(clip->buttonMode);
            u32(static_cast<std::uint32_t>(clip->frames.size()));
            for (const FrameDef& f : clip->frames) {
                text(f.label);
                i32(f.duration);
                u32(static_cast<std::uint32_t>(f.children.size()));
                for (const ChildDef& c : f.children) child(c);
            }
        } else if (const auto* shape = std::get_if<ShapeClassDef>(&b)) {
            u32(static_cast<std::uint32_t>(shape->commands.size()));
            for (const DrawCommandDef& c : shape->commands) command(c);
        } else if (const auto* t = std::get_if<TextClassDef>(&b)) {
            text(t->font);
            number(t->size);
            colour(t->colour);
            boolean(t->bold), boolean(t->italic);
            u8(static_cast<std::uint8_t>(t->align));
            boolean(t->multiline), boolean(t->wordWrap), boolean(t->selectable);
            number(t->width), number(t->height);
            text(t->text);
            filters(t->filters);
        } else if (const auto* bitmap = std::get_if<BitmapClassDef>(&b)) {
            text(bitmap->file);
            i32(bitmap->width), i32(bitmap->height);
            boolean(bitmap->smoothing);
        } else {
            text(std::get<SoundClassDef>(b).file);
        }
    }
    // The name index and the source name are not written: Reader::library rebuilds the index, and
    // readLibraryCache sets the source name from its argument.
    void library(const LibraryDefinition& d) {
        text(d.name);
        u32(static_cast<std::uint32_t>(d.classes.size()));
        for (const ClassDef& c : d.classes) {
            text(c.name);
            boolean(c.inlineClass);
            i32(c.line);
            body(c.body);
        }
        u32(static_cast<std::uint32_t>(d.files.size()));
        for (const LibraryFileDef& f : d.files) text(f.path), text(f.sha256);
    }
    // Moves the bytes out, so the Writer is done with after this.
    std::string take() { return std::move(m_out); }

private:
    template <class T>
    void raw(T v) {
        // The value's bytes as they lie in memory, so in the machine's own order; kVersion guards
        // against reading them in the other.
        char bytes[sizeof v];
        std::memcpy(bytes, &v, sizeof v);
        m_out.append(bytes, sizeof v);
    }
    std::string m_out;
};

// ---- reading: every value checked, anything out of place ends the read ----

struct Unreadable {};

// Walks once through bytes it does not own; both the input and the limits must outlive it. Each
// read makes sure enough bytes are left before it moves m_at, so m_at never passes m_end. A failed
// check throws Unreadable, which readLibraryCache turns into null.
class Reader {
public:
    Reader(std::string_view in, const LibraryLimits& limits) : m_at(in.data()), m_end(in.data() + in.size()), m_limits(limits) {}

    std::uint8_t u8() {
        need(1);
        return static_cast<std::uint8_t>(*m_at++);
    }
    bool boolean() {
        const std::uint8_t v = u8();
        // Another value than 0 or 1 is damage, not true.
        check(v <= 1);
        return v == 1;
    }
    std::uint32_t u32() { return raw<std::uint32_t>(); }
    std::uint64_t u64() { return raw<std::uint64_t>(); }
    // Both bounds are included.
    int i32(int low, int high) {
        const auto v = static_cast<std::int32_t>(u32());
        check(v >= low && v <= high);
        return v;
    }
    double number() {
        const double v = raw<double>();
        // With NaN and infinity refused here, the range checks on numbers further down deal with
        // finite values only.
        check(std::isfinite(v));
        return v;
    }
    // A count of items each at least `itemBytes` long, no more than `most`.
    std::size_t count(std::size_t most, std::size_t itemBytes) {
        const std::size_t n = u32();
        // Checked before the caller makes room, so a damaged count cannot ask for a huge
        // allocation. With 500 bytes left, a count of 1000 children at 66 bytes each is refused,
        // as 66000 is more than 500.
        check(n <= most && n * itemBytes <= left());
        return n;
    }
    std::string text() {
        const std::size_t n = count(m_limits.maxLibraryBytes, 1);
        std::string s(m_at, n);
        m_at += n;
        return s;
    }
    ColourDef colour() {
        ColourDef c;
        c.rgb = u32();
        // Colours have 24 bits; alpha is kept apart, so the top byte must be zero.
        check(c.rgb <= 0xffffff);
        c.alpha = number();
        check(library::isUnit(c.alpha));
        return c;
    }
    int quality() { return i32(1, 3); }
    FilterDef filter() {
        switch (u8()) {
        case 0: {
            GlowDef g;
            g.colour = colour();
            // The comma operator runs left to right, so the values are read in the order written.
            // As arguments of one call their order would not be fixed.
            g.blurX = number(), g.blurY = number(), g.strength = number();
            g.quality = quality();
            g.inner = boolean(), g.knockout = boolean();
            return g;
        }
        case 1: {
            DropShadowDef d;
            d.colour = colour();
            d.distance = number(), d.angle = number(), d.blurX = number(), d.blurY = number(), d.strength = number();
            d.quality = quality();
            d.inner = boolean(), d.knockout = boolean(), d.hideObject = boolean();
            return d;
        }
        case 2: {
            BlurDef b;
            b.blurX = number(), b.blurY = number();
            b.quality = quality();
            return b;
        }
        case 3: {
            ColourMatrixDef m;
            // The count is in the form, but no other length than 20 is accepted.
            check(u32() == 20);
            for (int i = 0; i < 20; ++i) m.matrix.push_back(number());
            return m;
        }
        default: throw Unreadable{};
        }
    }
    std::vector<FilterDef> filters() {
        // Parentheses make a list of that many default filters, each then replaced. At most 64 are
        // taken, and a filter is at least its tag byte.
        std::vector<FilterDef> out(count(64, 1));
        for (FilterDef& f : out) f = filter();
        return out;
    }
    DrawCommandDef command() {
        switch (u8()) {
        case 0: return SolidFillDef{colour()};
        case 1: {
            GradientFillDef g;
            g.radial = boolean();
            // A stop takes 20 bytes: 8 for the ratio, 4 for the colour and 8 for its alpha.
            g.stops.resize(count(m_limits.maxDrawCommands, 20));
            // A gradient needs two stops or more.
            check(g.stops.size() >= 2);
            for (GradientStopDef& s : g.stops) {
                s.ratio = number();
                s.colour = colour();
            }
            // kNone means that no stop was found out of order.
            check(library::stopOutOfOrder(g.stops) == library::kNone);
            g.x = number(), g.y = number(), g.width = number(), g.height = number(), g.rotation = number();
            return g;
        }
        case 2: {
            StrokeDef s;
            s.width = number();
            check(s.width >= 0);
            s.colour = colour();
            return s;
        }
        case 3: return NoStrokeDef{};
        case 4: return EndFillDef{};
        case 5: {
            RectDef r;
            r.x = number(), r.y = number(), r.width = number(), r.height = number();
            return r;
        }
        case 6: {
            RoundRectDef r;
            r.x = number(), r.y = number(), r.width = number(), r.height = number(), r.radius = number();
            return r;
        }
        case 7: {
            CircleDef c;
            c.x = number(), c.y = number(), c.radius = number();
            return c;
        }
        case 8: {
            EllipseDef e;
            e.x = number(), e.y = number(), e.width = number(), e.height = number();
            return e;
        }
        case 9: {
            MoveToDef m;
            m.x = number(), m.y = number();
            return m;
        }
        case 10: {
            LineToDef l;
            l.x = number(), l.y = number();
            return l;
        }
        case 11: {
            CurveToDef c;
            c.controlX = number(), c.controlY = number(), c.x = number(), c.y = number();
            return c;
        }
        default: throw Unreadable{};
        }
    }
    ChildDef child() {
        ChildDef c;
        // The smallest child takes 66 bytes: two empty texts (8), six numbers (48), the visible
        // byte and the colour transform flag (2), an empty filter count (4) and the line (4).
        // Reader::body counts on this figure, so a change to the fields has to be followed there.
        c.name = text(), c.className = text();
        c.x = number(), c.y = number(), c.scaleX = number(), c.scaleY = number(), c.rotation = number();
        c.alpha = number();
        check(library::isUnit(c.alpha));
        c.visible = boolean();
        if (boolean()) {
            ColourTransformDef t;
            t.redMultiplier = number(), t.greenMultiplier = number(), t.blueMultiplier = number();
            t.alphaMultiplier = number();
            t.redOffset = number(), t.greenOffset = number(), t.blueOffset = number(), t.alphaOffset = number();
            c.colourTransform = t;
        }
        c.filters = filters();
        c.line = i32(0, INT32_MAX);
        return c;
    }
    std::optional<bool> optionalBoolean() {
        const std::uint8_t v = u8();
        // Checked first, since the last line below would take a damaged byte such as 7 for false.
        check(v <= 2);
        if (v == 0) return std::nullopt;
        return v == 2;
    }
    ClassBodyDef body() {
        switch (u8()) {
        case 0: {
            ClipClassDef clip;
            clip.sprite = boolean(), clip.playing = boolean();
            clip.mouseEnabled = optionalBoolean(), clip.mouseChildren = optionalBoolean();
            clip.buttonMode = optionalBoolean();
            // 12 bytes is a frame with an empty label: the label's length, the duration and the
            // count of children.
            clip.frames.resize(count(static_cast<std::size_t>(m_limits.maxFrames), 12));
            // A clip has at least one frame, and a sprite exactly one.
            check(!clip.frames.empty() && (!clip.sprite || clip.frames.size() == 1));
            int total = 0;
            for (FrameDef& f : clip.frames) {
                f.label = text();
                f.duration = i32(1, m_limits.maxFrames);
                total += f.duration;
                // Tested after each frame rather than at the end, so the sum never gets past twice
                // maxFrames. With a limit of 100, durations of 60 and 50 stop the read at the
                // second frame.
                check(total <= m_limits.maxFrames);
                // The limit on children holds for each frame by itself.
                f.children.resize(count(m_limits.maxChildren, 66));
                for (ChildDef& c : f.children) c = child();
                // A child's name may stand once within a frame; other frames are not compared
                // here.
                check(library::childNamedTwice(f.children) == library::kNone);
            }
            check(library::frameLabelledTwice(clip.frames) == library::kNone);
            return clip;
        }
        case 1: {
            ShapeClassDef shape;
            shape.commands.resize(count(m_limits.maxDrawCommands, 1));
            for (DrawCommandDef& c : shape.commands) c = command();
            return shape;
        }
        case 2: {
            TextClassDef t;
            t.font = text();
            t.size = number();
            check(t.size > 0 && t.size <= 500);
            t.colour = colour();
            t.bold = boolean(), t.italic = boolean();
            const std::uint8_t align = u8();
            // Tested before the cast, so no value past the last alignment gets into the enum. It
            // relies on Justify staying last.
            check(align <= static_cast<std::uint8_t>(TextAlignDef::Justify));
            t.align = static_cast<TextAlignDef>(align);
            t.multiline = boolean(), t.wordWrap = boolean(), t.selectable = boolean();
            t.width = number(), t.height = number();
            check(t.width >= 0 && t.height >= 0);
            t.text = text();
            t.filters = filters();
            return t;
        }
        case 3: {
            BitmapClassDef b;
            b.file = text();
            b.width = i32(0, m_limits.maxImageSide), b.height = i32(0, m_limits.maxImageSide);
            // Either both sides are given or neither; 0 by 0 stands for the picture's own size.
            check((b.width == 0) == (b.height == 0));
            b.smoothing = boolean();
            return b;
        }
        case 4: return SoundClassDef{text()};
        default: throw Unreadable{};
        }
    }
    LibraryDefinition library() {
        LibraryDefinition d;
        d.name = text();
        // The least size must not be above what the smallest class takes, or good forms would be
        // refused. That class has 14 bytes: an empty name (4), the inline flag (1), the line (4),
        // the body's tag (1) and an empty count or text (4).
        d.classes.resize(count(m_limits.maxClasses, 11));
        for (std::size_t i = 0; i < d.classes.size(); ++i) {
            ClassDef& c = d.classes[i];
            c.name = text();
            c.inlineClass = boolean();
            // Inline classes follow a naming rule of their own, so the flag has to be read before
            // the name can be judged.
            check(c.inlineClass ? library::validInlineClassName(c.name) : library::validClassName(c.name));
            c.line = i32(0, INT32_MAX);
            c.body = body();
            // Rebuilds the index from name to place in the list. emplace reports a name already
            // there, which makes a second class of the same name unreadable.
            check(d.index.emplace(c.name, i).second);
        }
        // Two empty texts make 8 bytes.
        d.files.resize(count(m_limits.maxFiles, 8));
        for (LibraryFileDef& f : d.files) {
            f.path = text(), f.sha256 = text();
            // The function returns a reason, and an empty one means the path is accepted.
            check(checkRelativePath(f.path).empty());
            // The digest may be left out; when given it is 64 hex digits in either case.
            check(f.sha256.empty() ||
                  (f.sha256.size() == kHexDigest && f.sha256.find_first_not_of("0123456789abcdefABCDEF") == std::string::npos));
        }
        // The body must be used up to the last byte; anything left over means it is not the form
        // it claims to be.
        check(m_at == m_end);
        return d;
    }

    static void check(bool ok) {
        if (!ok) throw Unreadable{};
    }

private:
    template <class T>
    T raw() {
        need(sizeof(T));
        T v;
        std::memcpy(&v, m_at, sizeof v);
        m_at += sizeof v;
        return v;
    }
    std::size_t left() const { return static_cast<std::size_t>(m_end - m_at); }
    // Has to come before each read through m_at.
    void need(std::size_t n) const { check(left() >= n); }

    const char* m_at;
    const char* m_end;
    const LibraryLimits& m_limits;
};

// A bitmap or sound names a file of the library's list, each file once.
bool filesListed(const LibraryDefinition& d) {
    // Views into the paths of d.files, which therefore must not change while the set is in use.
    std::set<std::string_view> listed;
    for (const LibraryFileDef& f : d.files)
        if (!listed.insert(f.path).second) return false;
    for (const ClassDef& c : d.classes) {
        if (const auto* b = std::get_if<BitmapClassDef>(&c.body); b && !listed.count(b->file)) return false;
        if (const auto* s = std::get_if<SoundClassDef>(&c.body); s && !listed.count(s->file)) return false;
    }
    return true;
}

} // namespace

std::string writeLibraryCache(const LibraryDefinition& definition, std::string_view xmlSha256) {
    // The digest goes into the head only, so the same definition gives the same body whatever XML
    // it came from.
    Writer body;
    body.library(definition);
    return libraryCacheForm(body.take(), xmlSha256);
}

std::string_view libraryFormKey() { return kFormKey; }

std::string libraryCacheForm(std::string_view body, std::string_view xmlSha256, std::string_view formKey) {
    // The magic stands as four bare bytes, while the key and digest after it carry their lengths.
    std::string out(kMagic, sizeof kMagic);
    Writer head;
    head.u32(kVersion);
    head.text(formKey);
    head.text(xmlSha256);
    // Covers the body alone; the version, key and digest are compared directly when the form is
    // read.
    head.u64(bodyChecksum(body));
    out += head.take();
    out += body;
    return out;
}

std::shared_ptr<LibraryDefinition> readLibraryCache(std::string_view form, std::string_view xmlSha256,
                                                    std::string_view sourceName, const LibraryLimits& limits) {
    // The length is tested along with the magic, so an empty or very short form gives null before
    // a Reader is made.
    if (form.size() < sizeof kMagic || form.substr(0, sizeof kMagic) != std::string_view(kMagic, sizeof kMagic))
        return nullptr;
    try {
        Reader head(form.substr(sizeof kMagic), limits);
        // Version first, as it settles byte order and layout and the lengths that follow mean
        // nothing under another. Then the key and the digest: a form of another build or of
        // changed XML ends here, before the body is looked at.
        Reader::check(head.u32() == kVersion);
        Reader::check(head.text() == kFormKey);
        Reader::check(head.text() == xmlSha256);
        const std::uint64_t checksum = head.u64();
        // Key and digest have just been found equal to the expected ones, so their lengths are
        // known. A key of 10 characters and a digest of 64 give 4 + 4 + 14 + 68 + 8 = 98 bytes,
        // and the body starts there.
        const std::size_t headBytes = sizeof kMagic + 4 + (4 + kFormKey.size()) + (4 + xmlSha256.size()) + 8;
        const std::string_view content = form.substr(headBytes);
        // Catches damage that the value checks would let through, such as a changed digit in a
        // position that still is a finite number.
        Reader::check(bodyChecksum(content) == checksum);
        auto definition = std::make_shared<LibraryDefinition>(Reader(content, limits).library());
        // Looks across the finished definition, which the reader could not do while reading: the
        // classes come before the list of files in the form.
        Reader::check(filesListed(*definition));
        // The class graph is checked on this path too, under the limits of this call; a ParseError
        // ends as null below.
        library::checkClassGraph(*definition, limits);
        // The form does not hold the name, so a definition read from it carries the one the caller
        // gives.
        definition->sourceName = std::string(sourceName);
        return definition;
    } catch (const Unreadable&) {
        // Null says only that the form is of no use, not why. Exceptions of other kinds, such as
        // running out of memory, pass on to the caller.
        return nullptr;
    } catch (const library::ParseError&) {
        return nullptr;
    }
}

} // namespace rt
