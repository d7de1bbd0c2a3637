#pragma once
// Finding a shown object by its name when several screens carry one of that
// name: the path of the first shown one, in display-list order.
#include <string>

#include "runtime/testdriver/TestDriver.h"

namespace apptest {

// The shown object whose path ends with that name (empty: none).
inline std::string shownPath(rt::TestDriver& driver, const std::string& name) {
    for (const auto& path : driver.visibleNames())
        if (path == name || (path.size() > name.size() && path.compare(path.size() - name.size() - 1, std::string::npos, "/" + name) == 0))
            return path;
    return {};
}

inline bool clickShown(rt::TestDriver& driver, const std::string& name) {
    const std::string path = shownPath(driver, name);
    return !path.empty() && driver.click(path);
}

} // namespace apptest
