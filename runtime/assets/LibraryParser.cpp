/*
 * Turns the XML text of a library into a LibraryDefinition, or into an error string that names the
 * source, line and class. parseLibrary checks the size, has the XML parsed and runs one Parser,
 * whose run walks the classes under the root. parseClassBody picks the reader for a class kind,
 * and a child holding an inline class calls back into it, so classes are read by recursion. The
 * readers share m_def and throw ParseError at the first problem, which parseLibrary catches. An
 * element's attributes are read before done is called on them, so a new attribute must be read
 * above that call.
 */
#include "runtime/assets/LibraryParser.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

#include <pugixml.hpp>

#include "runtime/assets/LibraryClassGraph.h"
#include "runtime/assets/LibraryElementReader.h"
#include "runtime/assets/LibraryValueRules.h"
#include "runtime/data/XmlDocument.h"

namespace rt {
namespace {

using library::ElementAttributes;
using library::ParseError;
using Attrs = ElementAttributes;

using library::validClassName;

// Holds the state of one parse: the definition being built, the positions for errors and the depth
// of open inline classes. m_limits is a reference, so the limits must outlive the parser, and run
// moves m_def out, so a parser serves one call.
class Parser {
public:
    Parser(std::string_view text, const LibraryLimits& limits) : m_places(text), m_limits(limits) {}

    LibraryDefinition run(pugi::xml_node root, std::string sourceName) {
        m_def.sourceName = std::move(sourceName);
        if (std::string_view(root.name()) != "library") fail(root, "the root element must be <library>, not <" + std::string(root.name()) + ">");
        Attrs a(m_places, root);
        m_def.name = a.text("name", true);
        a.done();
        for (pugi::xml_node n : childElements(root)) {
            Attrs ca(m_places, n);
            std::string name = ca.text("name", true);
            if (!validClassName(name)) fail(n, "\"" + name + "\" is not a valid class name (letters, digits, '_', '.', '-')");
            // Set once the name has passed its check, so errors from here on name this class,
            // while an error about the name itself does not.
            m_places.setClassName(name);
            // A second class of the same name must be caught here, as the emplace in addClass
            // would keep the first index entry without complaint.
            if (m_def.index.count(name)) fail(n, "class \"" + name + "\" is defined twice");
            // The body is parsed before addClass is entered, so a class's inline classes get their
            // places in m_def.classes ahead of it.
            addClass(name, false, n, parseClassBody(n, ca, name));
            m_places.setClassName({});
        }
        // Waits until the last class is added: parseChild stores class names without looking them
        // up, so a child may name a class written further down.
        library::checkClassGraph(m_def, m_limits);
        // m_def is a member, so a plain return would copy it.
        return std::move(m_def);
    }

    [[noreturn]] void fail(pugi::xml_node node, const std::string& message) const { m_places.fail(node, message); }

private:
    int lineOf(pugi::xml_node node) const { return m_places.lineOf(node); }
    // The element children; text other than white space is an error.
    std::vector<pugi::xml_node> childElements(pugi::xml_node n) const {
        std::vector<pugi::xml_node> out;
        library::forEachChildElement(m_places, n, [&](pugi::xml_node c) { out.push_back(c); });
        return out;
    }
    void noChildren(pugi::xml_node n) const { library::noChildElements(m_places, n); }

    void addClass(std::string name, bool inlineClass, pugi::xml_node n, ClassBodyDef body) {
        if (m_def.classes.size() >= m_limits.maxClasses)
            fail(n, "more than " + std::to_string(m_limits.maxClasses) + " classes");
        // The size before the push is the position the class is about to get, so this must come
        // before push_back.
        m_def.index.emplace(name, m_def.classes.size());
        m_def.classes.push_back(ClassDef{std::move(name), inlineClass, lineOf(n), std::move(body)});
    }

    // Serves authored and inline classes alike. parseChild sends it whatever is not a filter or
    // colour change, so a misspelt filter in a child without a class is reported as an unknown
    // class kind.
    ClassBodyDef parseClassBody(pugi::xml_node n, Attrs& a, const std::string& name) {
        std::string_view kind = n.name();
        if (kind == "clip" || kind == "sprite") return parseClip(n, a, name, kind == "sprite");
        if (kind == "shape") return parseShape(n, a);
        if (kind == "text") return parseText(n, a);
        if (kind == "bitmap") return parseBitmap(n, a);
        if (kind == "sound") return parseSound(n, a);
        fail(n, "unknown class kind <" + std::string(kind) + "> (clip, sprite, shape, text, bitmap or sound)");
    }

    // Records a file once per path in m_def.files and returns the path. The hash may come with a
    // later mention: a first mention without sha256 stores an empty one, the first mention that
    // has one fills it in, and after that a different value is an error.
    std::string file(pugi::xml_node n, Attrs& a) {
        std::string path = a.text("file", true);
        if (std::string why = checkRelativePath(path); !why.empty()) fail(n, "file \"" + path + "\": " + why);
        std::string sha = a.text("sha256");
        // Checked on every mention: a later one may bring the file's first hash.
        if (!sha.empty() && (sha.size() != 64 || sha.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos))
            fail(n, "sha256 of \"" + path + "\" must be 64 hexadecimal digits");
        for (auto& f : m_def.files)
            if (f.path == path) {
                if (!sha.empty() && !f.sha256.empty() && f.sha256 != sha)
                    fail(n, "file \"" + path + "\" is given two different sha256 values");
                if (f.sha256.empty()) f.sha256 = sha;
                return path;
            }
        // Repeated paths have returned above, so the limit counts distinct files.
        if (m_def.files.size() >= m_limits.maxFiles) fail(n, "more than " + std::to_string(m_limits.maxFiles) + " files");
        m_def.files.push_back({path, sha});
        return path;
    }

    BitmapClassDef parseBitmap(pugi::xml_node n, Attrs& a) {
        BitmapClassDef b;
        b.file = file(n, a);
        b.width = a.integer("width", 0, 1, m_limits.maxImageSide);
        b.height = a.integer("height", 0, 1, m_limits.maxImageSide);
        // Zero can only mean absent here, because integer refuses a written 0 with its minimum of
        // 1; width="64" alone gives 64 and 0 and fails.
        if ((b.width == 0) != (b.height == 0)) fail(n, "<bitmap> needs both width and height, or neither");
        b.smoothing = a.boolean("smoothing", true);
        a.done();
        noChildren(n);
        return b;
    }

    SoundClassDef parseSound(pugi::xml_node n, Attrs& a) {
        SoundClassDef s{file(n, a)};
        a.done();
        noChildren(n);
        return s;
    }

    // The blur, strength and inner/knockout settings glows and drop shadows share.
    template <class GlowLike>
    static void readGlowBody(Attrs& a, GlowLike& g) {
        // Each field's present value serves as the fallback, so the defaults come from the GlowDef
        // or DropShadowDef passed in and may differ between them.
        g.blurX = a.number("blurX", g.blurX);
        g.blurY = a.number("blurY", g.blurY);
        g.strength = a.number("strength", g.strength);
        g.quality = a.integer("quality", g.quality, 1, 3);
        g.inner = a.boolean("inner", g.inner);
        g.knockout = a.boolean("knockout", g.knockout);
    }

    FilterDef parseFilter(pugi::xml_node n) {
        Attrs a(m_places, n);
        std::string_view kind = n.name();
        FilterDef out;
        if (kind == "glow") {
            GlowDef g;
            g.colour = a.colour("color", "alpha", g.colour);
            readGlowBody(a, g);
            out = g;
        } else if (kind == "dropShadow") {
            DropShadowDef d;
            d.colour = a.colour("color", "alpha", d.colour);
            d.distance = a.number("distance", d.distance);
            d.angle = a.number("angle", d.angle);
            readGlowBody(a, d);
            d.hideObject = a.boolean("hideObject", d.hideObject);
            out = d;
        } else if (kind == "blur") {
            BlurDef b;
            b.blurX = a.number("blurX", b.blurX);
            b.blurY = a.number("blurY", b.blurY);
            b.quality = a.integer("quality", b.quality, 1, 3);
            out = b;
        } else {
            ColourMatrixDef m;
            std::string values = a.text("values", true);
            const char* p = values.data();
            const char* end = p + values.size();
            while (p < end) {
                while (p < end && (*p == ' ' || *p == ',' || *p == '\n' || *p == '\t' || *p == '\r')) ++p;
                if (p == end) break;
                double v = 0;
                auto [next, ec] = std::from_chars(p, end, v);
                // from_chars skips no separators, hence the loop above; on success it moves next
                // past at least one character, so the scan advances. A run of separators counts as
                // one: "1, 0,,0" gives three values.
                if (ec != std::errc() || !std::isfinite(v)) fail(n, "<colorMatrix> values must be numbers");
                m.matrix.push_back(v);
                p = next;
            }
            if (m.matrix.size() != 20) fail(n, "<colorMatrix> needs 20 values, not " + std::to_string(m.matrix.size()));
            out = m;
        }
        a.done();
        noChildren(n);
        return out;
    }

    static bool isFilter(std::string_view kind) {
        // Keep in step with parseFilter, whose last branch does not test the name: a kind added
        // here without a branch there would be read as a colour matrix.
        return kind == "glow" || kind == "dropShadow" || kind == "blur" || kind == "colorMatrix";
    }

    TextClassDef parseText(pugi::xml_node n, Attrs& a) {
        TextClassDef t;
        t.font = a.text("font", false, t.font);
        t.size = a.number("size", t.size);
        if (t.size <= 0 || t.size > 500) fail(n, "text size must be above 0 and at most 500");
        // With no alpha name passed, an alpha attribute is never asked for, and done refuses it on
        // <text>.
        t.colour = a.colour("color", nullptr, t.colour);
        t.bold = a.boolean("bold", t.bold);
        t.italic = a.boolean("italic", t.italic);
        std::string align = a.text("align", false, "left");
        if (align == "left") t.align = TextAlignDef::Left;
        else if (align == "center") t.align = TextAlignDef::Center;
        else if (align == "right") t.align = TextAlignDef::Right;
        else if (align == "justify") t.align = TextAlignDef::Justify;
        else fail(n, "align must be left, center, right or justify, not \"" + align + "\"");
        t.multiline = a.boolean("multiline", t.multiline);
        t.wordWrap = a.boolean("wordWrap", t.wordWrap);
        t.selectable = a.boolean("selectable", t.selectable);
        t.width = a.number("width", t.width);
        t.height = a.number("height", t.height);
        if (t.width < 0 || t.height < 0) fail(n, "text width and height may not be negative");
        t.text = a.text("text");
        a.done();
        for (pugi::xml_node c : childElements(n)) {
            if (!isFilter(c.name())) fail(c, "<text> may hold only filters, not <" + std::string(c.name()) + ">");
            t.filters.push_back(parseFilter(c));
        }
        return t;
    }

    // Leaves the attributes' done to parseShape, which calls it after this returns and skips its
    // own test for child elements because the stops are read here.
    GradientFillDef parseGradient(pugi::xml_node n, Attrs& a, bool radial) {
        GradientFillDef g;
        g.radial = radial;
        g.x = a.number("x", g.x);
        g.y = a.number("y", g.y);
        g.width = a.number("width", g.width);
        g.height = a.number("height", g.height);
        g.rotation = a.number("rotation", g.rotation);
        const std::vector<pugi::xml_node> stops = childElements(n);
        for (pugi::xml_node s : stops) {
            if (std::string_view(s.name()) != "stop") fail(s, "a gradient holds only <stop> elements");
            Attrs sa(m_places, s);
            GradientStopDef stop;
            stop.ratio = sa.unit("ratio", 0);
            stop.colour = sa.colour("color", "alpha", stop.colour);
            sa.done();
            noChildren(s);
            g.stops.push_back(stop);
        }
        // g.stops and stops grow in step, so the index found in one locates the element to blame
        // in the other. A stop without a ratio counts as 0, so leaving it out after a stop at 0.5
        // trips this test.
        if (const std::size_t i = library::stopOutOfOrder(g.stops); i != library::kNone)
            fail(stops[i], "gradient stops must be in increasing ratio");
        if (g.stops.size() < 2) fail(n, "a gradient needs at least two <stop> elements");
        return g;
    }

    // Appends to the shape's own command list, so a path leaves no entry of its own: one moveTo
    // and three lineTo add four commands, and maxDrawCommands counts them as four.
    void parsePath(pugi::xml_node n, std::vector<DrawCommandDef>& out) {
        for (pugi::xml_node c : childElements(n)) {
            Attrs a(m_places, c);
            std::string_view kind = c.name();
            if (kind == "moveTo") out.push_back(MoveToDef{a.number("x", 0, true), a.number("y", 0, true)});
            else if (kind == "lineTo") out.push_back(LineToDef{a.number("x", 0, true), a.number("y", 0, true)});
            else if (kind == "curveTo")
                out.push_back(CurveToDef{a.number("controlX", 0, true), a.number("controlY", 0, true),
                                         a.number("x", 0, true), a.number("y", 0, true)});
            else fail(c, "a <path> holds moveTo, lineTo and curveTo, not <" + std::string(kind) + ">");
            a.done();
            noChildren(c);
        }
    }

    ShapeClassDef parseShape(pugi::xml_node n, Attrs& a) {
        // A shape has no further attributes to read; the name that run asks for on an authored
        // class is already marked.
        a.done();
        ShapeClassDef s;
        for (pugi::xml_node c : childElements(n)) {
            Attrs ca(m_places, c);
            std::string_view kind = c.name();
            // Set to false for elements whose reader deals with their children itself; the rest
            // must be empty.
            bool leaf = true;
            if (kind == "fill") s.commands.push_back(SolidFillDef{ca.colour("color", "alpha", {})});
            else if (kind == "linearGradient" || kind == "radialGradient") {
                s.commands.push_back(parseGradient(c, ca, kind == "radialGradient"));
                leaf = false;
            } else if (kind == "stroke") {
                StrokeDef st;
                st.width = ca.number("width", st.width);
                if (st.width < 0) fail(c, "stroke width may not be negative");
                st.colour = ca.colour("color", "alpha", st.colour);
                s.commands.push_back(st);
            } else if (kind == "noStroke") s.commands.push_back(NoStrokeDef{});
            else if (kind == "endFill") s.commands.push_back(EndFillDef{});
            else if (kind == "rect")
                s.commands.push_back(RectDef{ca.number("x", 0), ca.number("y", 0), ca.number("width", 0, true),
                                             ca.number("height", 0, true)});
            else if (kind == "roundRect")
                s.commands.push_back(RoundRectDef{ca.number("x", 0), ca.number("y", 0), ca.number("width", 0, true),
                                                  ca.number("height", 0, true), ca.number("radius", 0, true)});
            else if (kind == "circle")
                s.commands.push_back(CircleDef{ca.number("x", 0), ca.number("y", 0), ca.number("radius", 0, true)});
            else if (kind == "ellipse")
                s.commands.push_back(EllipseDef{ca.number("x", 0), ca.number("y", 0), ca.number("width", 0, true),
                                                ca.number("height", 0, true)});
            else if (kind == "path") {
                parsePath(c, s.commands);
                leaf = false;
            } else
                fail(c, "unknown drawing element <" + std::string(kind) + ">");
            ca.done();
            if (leaf) noChildren(c);
            if (s.commands.size() > m_limits.maxDrawCommands)
                fail(c, "more than " + std::to_string(m_limits.maxDrawCommands) + " drawing commands");
        }
        return s;
    }

    ChildDef parseChild(pugi::xml_node n, const std::string& owner, std::size_t position) {
        Attrs a(m_places, n);
        ChildDef c;
        c.line = lineOf(n);
        c.name = a.text("name");
        c.className = a.text("class");
        c.x = a.number("x", 0);
        c.y = a.number("y", 0);
        c.scaleX = a.number("scaleX", 1);
        c.scaleY = a.number("scaleY", 1);
        c.rotation = a.number("rotation", 0);
        c.alpha = a.unit("alpha", 1);
        c.visible = a.boolean("visible", true);
        a.done();
        for (pugi::xml_node e : childElements(n)) {
            std::string_view kind = e.name();
            if (isFilter(kind)) c.filters.push_back(parseFilter(e));
            else if (kind == "colorTransform" || kind == "tint") {
                if (c.colourTransform) fail(e, "a child has one <colorTransform> or <tint> at most");
                c.colourTransform = parseColourTransform(e);
            } else {
                // Also stops a second inline class, since the first one sets className below.
                if (!c.className.empty()) fail(e, "a child names a class or holds one, not both");
                // Nothing asks ia for a name, so a name attribute on an inline class is refused by
                // done; the name belongs on the <child>.
                Attrs ia(m_places, e);
                // Inline classes get names no authored class can have.
                std::string inlineName = owner + "/" + (c.name.empty() ? "#" + std::to_string(position) : c.name) + "@" +
                                         std::to_string(lineOf(e));
                // Inline classes are read by recursion, so their depth is
                // bounded here, before a deep file can exhaust the stack;
                // the class graph check later bounds named classes.
                if (m_inlineDepth + 1 >= m_limits.maxNesting)
                    fail(e, "classes nest deeper than " + std::to_string(m_limits.maxNesting));
                ++m_inlineDepth;
                ClassBodyDef body = parseClassBody(e, ia, inlineName);
                --m_inlineDepth;
                addClass(inlineName, true, e, std::move(body));
                c.className = inlineName;
            }
        }
        if (c.className.empty()) fail(n, "a <child> needs a class attribute or an inline class");
        return c;
    }

    ColourTransformDef parseColourTransform(pugi::xml_node n) {
        Attrs a(m_places, n);
        ColourTransformDef t;
        if (std::string_view(n.name()) == "tint") {
            ColourDef c = a.colour("color", "alpha", {});
            double amount = a.unit("amount", 1);
            // A tint mixes towards its colour: the multipliers keep 1 - amount of the original and
            // the offsets add that amount of the tint. For #FF8000 with amount 0.25 the
            // multipliers are 0.75 and the offsets 63.75, 32 and 0, on a scale of 0 to 255.
            t.redMultiplier = t.greenMultiplier = t.blueMultiplier = 1 - amount;
            t.redOffset = ((c.rgb >> 16) & 0xff) * amount;
            t.greenOffset = ((c.rgb >> 8) & 0xff) * amount;
            t.blueOffset = (c.rgb & 0xff) * amount;
        } else {
            t.redMultiplier = a.number("redMultiplier", 1);
            t.greenMultiplier = a.number("greenMultiplier", 1);
            t.blueMultiplier = a.number("blueMultiplier", 1);
            t.alphaMultiplier = a.number("alphaMultiplier", 1);
            t.redOffset = a.number("redOffset", 0);
            t.greenOffset = a.number("greenOffset", 0);
            t.blueOffset = a.number("blueOffset", 0);
            t.alphaOffset = a.number("alphaOffset", 0);
        }
        a.done();
        noChildren(n);
        return t;
    }

    // Called once for a sprite and once per <frame> of a clip, so maxChildren and the rule against
    // equal names apply within one frame, and a name may recur in another.
    std::vector<ChildDef> parseChildren(pugi::xml_node n, const std::string& owner) {
        const std::vector<pugi::xml_node> elements = childElements(n);
        std::vector<ChildDef> out;
        // Never more than the limit: a file of too many children is refused
        // before they are all read.
        out.reserve(std::min<std::size_t>(elements.size(), m_limits.maxChildren));
        for (pugi::xml_node c : elements) {
            if (std::string_view(c.name()) != "child")
                fail(c, "<" + std::string(n.name()) + "> holds <child> elements, not <" + c.name() + ">");
            if (out.size() >= m_limits.maxChildren)
                fail(c, "more than " + std::to_string(m_limits.maxChildren) + " children");
            out.push_back(parseChild(c, owner, out.size()));
        }
        if (const std::size_t i = library::childNamedTwice(out); i != library::kNone)
            fail(elements[i], "two children are named \"" + out[i].name + "\"");
        return out;
    }

    ClipClassDef parseClip(pugi::xml_node n, Attrs& a, const std::string& name, bool sprite) {
        ClipClassDef clip;
        clip.sprite = sprite;
        // playing is not asked for on a sprite, so done refuses it there.
        if (!sprite) clip.playing = a.boolean("playing", false);
        // Kept optional so that an attribute left out stays distinct from one written false.
        clip.mouseEnabled = a.optionalBoolean("mouseEnabled");
        clip.mouseChildren = a.optionalBoolean("mouseChildren");
        clip.buttonMode = a.optionalBoolean("buttonMode");
        a.done();
        if (sprite) {
            // A sprite is stored as a clip with one unlabelled frame of duration 1, its children
            // sitting directly in the element.
            clip.frames.push_back(FrameDef{"", 1, parseChildren(n, name)});
            return clip;
        }
        const std::vector<pugi::xml_node> frames = childElements(n);
        int total = 0;
        for (pugi::xml_node f : frames) {
            if (std::string_view(f.name()) != "frame") fail(f, "<clip> holds <frame> elements, not <" + std::string(f.name()) + ">");
            Attrs fa(m_places, f);
            FrameDef frame;
            frame.label = fa.text("label");
            frame.duration = fa.integer("duration", 1, 1, m_limits.maxFrames);
            fa.done();
            total += frame.duration;
            // Tested after each frame and not at the end: a duration is at most maxFrames, so
            // total cannot pass twice the limit before this throws.
            if (total > m_limits.maxFrames) fail(f, "more than " + std::to_string(m_limits.maxFrames) + " frames");
            // total already includes this frame, so taking off its duration and adding 1 gives the
            // frame number it starts on: durations 5 and 3 give starts 1 and 6.
            frame.children = parseChildren(f, name + "." + std::to_string(total - frame.duration + 1));
            clip.frames.push_back(std::move(frame));
        }
        if (clip.frames.empty()) fail(n, "a <clip> needs at least one <frame>");
        if (const std::size_t i = library::frameLabelledTwice(clip.frames); i != library::kNone)
            fail(frames[i], "the label \"" + clip.frames[i].label + "\" is used twice");
        return clip;
    }

    library::ElementPlaces m_places;
    const LibraryLimits& m_limits;
    LibraryDefinition m_def;
    int m_inlineDepth = 0; // inline classes open around the element being read
};

} // namespace

// Returns the reason a path is refused, or an empty string when it passes. It judges the text
// alone and does not look at the disk. The empty test comes first because front() needs a
// character.
std::string checkRelativePath(std::string_view path) {
    if (path.empty()) return "the path is empty";
    if (path.find('\\') != std::string_view::npos) return "use '/' in paths, not '\\'";
    if (path.find(':') != std::string_view::npos) return "the path may not name a scheme or drive";
    if (path.front() == '/') return "the path must be relative to the library's folder";
    std::size_t start = 0;
    // The bound is <= so that a trailing slash is seen: for "art/" start becomes 4, the size, and
    // the last part is empty. After the last part of "art/a.png" start is 10, past the size of 9,
    // and the loop ends.
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        std::string_view part = path.substr(start, end - start);
        if (part.empty() || part == ".") return "the path has an empty or '.' component";
        if (part == "..") return "the path may not leave the library's folder";
        start = end + 1;
    }
    return {};
}

// On failure error is set and definition is left as constructed. Only ParseError is caught; other
// exceptions, such as a failed allocation, pass to the caller.
LibraryParseResult parseLibrary(std::string_view xmlText, std::string_view sourceName, const LibraryLimits& limits) {
    LibraryParseResult result;
    if (xmlText.size() > limits.maxLibraryBytes) {
        result.error = std::string(sourceName) + ": the library is larger than " + std::to_string(limits.maxLibraryBytes) + " bytes";
        return result;
    }
    XmlParseResult xml = XmlDocument::parse(xmlText, sourceName);
    if (!xml.ok()) {
        result.error = xml.error;
        return result;
    }
    try {
        // Takes the same text that was parsed, because node offsets are turned into line numbers
        // against it.
        Parser parser(xmlText, limits);
        result.definition = std::make_shared<LibraryDefinition>(parser.run(xml.document->root().raw(), std::string(sourceName)));
    } catch (const ParseError& e) {
        // The result reads like lib.xml:12: class "panel": and then the message; the class part is
        // dropped when no class name was set at the throw.
        result.error = std::string(sourceName) + ":" + std::to_string(e.line) + ": " +
                       (e.className.empty() ? "" : "class \"" + e.className + "\": ") + e.what();
    }
    return result;
}

} // namespace rt
