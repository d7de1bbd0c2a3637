#pragma once
// Where every component, screen and popup takes its content from: handed
// in (content), made from a named resource (res), and where it goes
// (parent). What a kind needs beyond that is in that kind's own options
// (ButtonOptions, CheckBoxOptions).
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
