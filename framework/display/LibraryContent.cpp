/*
 * Has Assets make a new instance of a library class and hands it on as ready content, so the
 * component built from it has no resource to look up.
 */
#include "framework/display/LibraryContent.h"

#include "framework/assets/Assets.h"
#include "framework/display/Component.h"

namespace fw {

PropertySet fromLibrary(std::string_view library, const std::string& className,
                        std::shared_ptr<rt::DisplayObjectContainer> parent) {
    std::shared_ptr<rt::DisplayObject> made = Assets::getLibraryClass(library, className).create();
    auto content = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(made);
    // A null instance fails the cast too, so this one check covers both failures, and the text
    // still shows what was made.
    if (!content) throw ComponentError(Component::missingResourceText(className, made.get()));
    PropertySet props = PropertySet::withContent(content);
    props.parent = std::move(parent);
    return props;
}

} // namespace fw
