#pragma once
// The record of optional named values every component, screen and popup is
// made from. A key that is present takes effect whatever its value; the
// component base reads content, res and parent, the button the rest.
#include <memory>
#include <optional>
#include <string>

#include "runtime/display/DisplayObjectContainer.h"

namespace fw {

struct PropertySet {
    // Present but null: a component without content.
    std::optional<std::shared_ptr<rt::DisplayObjectContainer>> content;
    std::optional<std::string> res;
    std::shared_ptr<rt::DisplayObjectContainer> parent;

    // Button keys.
    std::optional<std::string> text;
    std::optional<std::string> value;
    std::optional<bool> isNew;
    std::optional<std::optional<std::string>> overSfxId;
    std::optional<std::optional<std::string>> clickSfxId;
    std::optional<bool> checkBoxMode;
    std::optional<bool> autoDestroy;

    static PropertySet withContent(std::shared_ptr<rt::DisplayObjectContainer> c) {
        PropertySet p;
        p.content = std::move(c);
        return p;
    }
    static PropertySet withRes(std::string resource, std::shared_ptr<rt::DisplayObjectContainer> into = nullptr) {
        PropertySet p;
        p.res = std::move(resource);
        p.parent = std::move(into);
        return p;
    }
};

} // namespace fw
