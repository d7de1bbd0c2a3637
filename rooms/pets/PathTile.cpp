/*
 * Asks the library for the clip and returns it at once; only when that gives nothing does it log
 * the reason, draw the replacement and raise the popup, so the caller has a display object to
 * place on both paths.
 */
#include "rooms/pets/PathTile.h"

#include "round/cards/InRoomClip.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/TextField.h"

namespace rooms::pets {

std::shared_ptr<rt::DisplayObject> makePathTile(const PathTileSource& source) {
    std::string error;
    if (auto tile = bingo::round::makeInRoomClip(source.library, source.name, {.mobile = source.mobile}, &error))
        return tile;
    const std::string line = "no path tile \"" + source.name + "\" in " + source.library + ": " + error;
    if (source.log) source.log("pets: " + line);
    auto red = std::make_shared<rt::Sprite>();
    auto fill = std::make_shared<rt::Shape>();
    fill->graphics().beginFill(PathTileFailure::COLOUR);
    fill->graphics().drawRect(0, 0, PathTileFailure::WIDTH, PathTileFailure::HEIGHT);
    fill->graphics().endFill();
    // The fill goes in before the text, which would otherwise be covered by it.
    red->addChild(fill);
    auto text = std::make_shared<rt::TextField>();
    text->setName("error_txt");
    text->setWordWrap(true);
    text->setMultiline(true);
    text->setWidth(PathTileFailure::WIDTH);
    text->setHeight(PathTileFailure::HEIGHT);
    rt::TextFormat format;
    format.size = 6;
    format.color = 0xFFFFFF;
    text->setDefaultTextFormat(format);
    text->setText(line);
    red->addChild(text);
    // The popup gets one fixed sentence; the library, the name and the error stay in the log and
    // on the tile. Nothing remembers an earlier failure, so each failed call reports again.
    if (source.assetFailure) source.assetFailure(PathTileFailure::TEXT, 0);
    return red;
}

} // namespace rooms::pets
