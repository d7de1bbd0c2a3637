#pragma once
// A parsed asset library before anything is built from it: plain data that
// mirrors the library file (see docs/asset-library-format.md). The parser
// has checked every reference, so a definition is complete and acyclic.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace rt {

// A colour as 0xRRGGBB and an opacity from 0 to 1.
struct ColourDef {
    std::uint32_t rgb = 0;
    double alpha = 1;
    bool operator==(const ColourDef&) const = default;
};

struct GlowDef {
    ColourDef colour{0xffffff, 1};
    double blurX = 6, blurY = 6, strength = 2;
    int quality = 1;
    bool inner = false, knockout = false;
    bool operator==(const GlowDef&) const = default;
};
struct DropShadowDef {
    ColourDef colour{0x000000, 1};
    double distance = 4, angle = 45, blurX = 4, blurY = 4, strength = 1;
    int quality = 1;
    bool inner = false, knockout = false, hideObject = false;
    bool operator==(const DropShadowDef&) const = default;
};
struct BlurDef {
    double blurX = 4, blurY = 4;
    int quality = 1;
    bool operator==(const BlurDef&) const = default;
};
struct ColourMatrixDef {
    std::vector<double> matrix; // 20 numbers, row by row
    bool operator==(const ColourMatrixDef&) const = default;
};
using FilterDef = std::variant<GlowDef, DropShadowDef, BlurDef, ColourMatrixDef>;

struct ColourTransformDef {
    double redMultiplier = 1, greenMultiplier = 1, blueMultiplier = 1, alphaMultiplier = 1;
    double redOffset = 0, greenOffset = 0, blueOffset = 0, alphaOffset = 0;
    bool operator==(const ColourTransformDef&) const = default;
};

// Vector drawing, in the order written.
struct GradientStopDef {
    double ratio = 0; // 0 to 1 along the gradient
    ColourDef colour;
    bool operator==(const GradientStopDef&) const = default;
};
struct SolidFillDef {
    ColourDef colour;
    bool operator==(const SolidFillDef&) const = default;
};
struct GradientFillDef {
    bool radial = false;
    std::vector<GradientStopDef> stops;
    // The box the gradient spans, and its rotation in degrees.
    double x = 0, y = 0, width = 100, height = 100, rotation = 0;
    bool operator==(const GradientFillDef&) const = default;
};
struct StrokeDef {
    double width = 1;
    ColourDef colour;
    bool operator==(const StrokeDef&) const = default;
};
struct NoStrokeDef { bool operator==(const NoStrokeDef&) const = default; };
struct EndFillDef { bool operator==(const EndFillDef&) const = default; };
struct RectDef { double x = 0, y = 0, width = 0, height = 0; bool operator==(const RectDef&) const = default; };
struct RoundRectDef { double x = 0, y = 0, width = 0, height = 0, radius = 0; bool operator==(const RoundRectDef&) const = default; };
struct CircleDef { double x = 0, y = 0, radius = 0; bool operator==(const CircleDef&) const = default; };
struct EllipseDef { double x = 0, y = 0, width = 0, height = 0; bool operator==(const EllipseDef&) const = default; };
struct MoveToDef { double x = 0, y = 0; bool operator==(const MoveToDef&) const = default; };
struct LineToDef { double x = 0, y = 0; bool operator==(const LineToDef&) const = default; };
struct CurveToDef { double controlX = 0, controlY = 0, x = 0, y = 0; bool operator==(const CurveToDef&) const = default; };
using DrawCommandDef = std::variant<SolidFillDef, GradientFillDef, StrokeDef, NoStrokeDef, EndFillDef, RectDef,
                                    RoundRectDef, CircleDef, EllipseDef, MoveToDef, LineToDef, CurveToDef>;

struct ShapeClassDef {
    std::vector<DrawCommandDef> commands;
    bool operator==(const ShapeClassDef&) const = default;
};

enum class TextAlignDef { Left, Center, Right, Justify };

struct TextClassDef {
    std::string font = "DejaVu Sans";
    double size = 12;
    ColourDef colour{0x000000, 1}; // alpha unused: fade the field itself
    bool bold = false, italic = false;
    TextAlignDef align = TextAlignDef::Left;
    bool multiline = false, wordWrap = false, selectable = false;
    double width = 100, height = 20;
    // Shown as it is; a locale id such as "IDS_TAVI_PLAY" is left for the
    // game's locale to replace.
    std::string text;
    std::vector<FilterDef> filters;
    bool operator==(const TextClassDef&) const = default;
};

struct BitmapClassDef {
    std::string file; // relative to the library's folder
    // The size an SVG is drawn at; 0 takes the picture's own size. A PNG
    // must have exactly this size when one is given.
    int width = 0, height = 0;
    bool smoothing = true;
    bool operator==(const BitmapClassDef&) const = default;
};

struct SoundClassDef {
    std::string file;
    bool operator==(const SoundClassDef&) const = default;
};

// One child on one keyframe.
struct ChildDef {
    std::string name;      // may be empty
    std::string className; // an authored class or an inline one
    double x = 0, y = 0, scaleX = 1, scaleY = 1, rotation = 0, alpha = 1;
    bool visible = true;
    std::optional<ColourTransformDef> colourTransform;
    std::vector<FilterDef> filters;
    int line = 0;
    bool operator==(const ChildDef&) const = default;
};

// A keyframe: its children last for `duration` frames.
struct FrameDef {
    std::string label; // may be empty
    int duration = 1;
    std::vector<ChildDef> children;
    bool operator==(const FrameDef&) const = default;
};

struct ClipClassDef {
    // A sprite is a plain container with one set of children (no timeline).
    bool sprite = false;
    bool playing = false;
    std::optional<bool> mouseEnabled, mouseChildren, buttonMode;
    std::vector<FrameDef> frames; // a sprite has exactly one
    int totalFrames() const {
        int n = 0;
        for (const auto& f : frames) n += f.duration;
        return n;
    }
    bool operator==(const ClipClassDef&) const = default;
};

using ClassBodyDef = std::variant<ClipClassDef, ShapeClassDef, TextClassDef, BitmapClassDef, SoundClassDef>;

struct ClassDef {
    std::string name;
    bool inlineClass = false; // written inside a child; not found by name
    int line = 0;
    ClassBodyDef body;
    bool operator==(const ClassDef&) const = default;
};

struct LibraryFileDef {
    std::string path;   // relative to the library's folder, checked
    std::string sha256; // empty: not checked
    bool operator==(const LibraryFileDef&) const = default;
};

struct LibraryDefinition {
    std::string name;
    std::string sourceName; // the library file, for messages
    std::vector<ClassDef> classes;
    std::map<std::string, std::size_t, std::less<>> index; // class name -> classes[]
    std::vector<LibraryFileDef> files; // each file once

    const ClassDef* find(std::string_view className) const {
        auto it = index.find(className);
        return it == index.end() ? nullptr : &classes[it->second];
    }
    bool operator==(const LibraryDefinition&) const = default;
};

} // namespace rt
