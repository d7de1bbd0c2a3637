#pragma once
// The pattern room's jewel and daub pictures: jewel n (1 to 12) belongs to
// pattern n - 1, daub n (1 to 12) marks a cell of pattern n - 1 and daub 13
// a cell outside the round's pattern. The room's loading queue brings them
// in under fixed names; afterwards copies are placed into the cards', the
// profile's and the animations' containers. A picture that was not loaded
// (or a number out of range) places nothing and says so in the log.
#include <memory>
#include <string>
#include <vector>

#include "runtime/display/Bitmap.h"
#include "runtime/display/DisplayObjectContainer.h"

namespace rooms::patterns {

// A picture the room's queue loads: its name in the load registry and its
// path under the content root.
struct JewelPicture {
    std::string name;
    std::string path;
    bool operator==(const JewelPicture&) const = default;
};

class JewelsManager {
public:
    static constexpr int NUM_JEWELS = 12;
    static constexpr int NUM_DAUBS = 13;
    // The size a copy takes when its container has none.
    static constexpr double DEFAULT_WIDTH = 36, DEFAULT_HEIGHT = 38;
    static constexpr double IPAD_DAUB_SIZE = 56;

    static std::string jewelName(int n) { return "patternJewel_" + std::to_string(n); }
    static std::string daubName(int n) { return "patternDaub_" + std::to_string(n); }
    // The 13 in the file names is the pattern room's number in the content,
    // whatever the room's id in the data.
    static std::string jewelPath(int n) { return "mobile/patternAnim/patternAnim_13_" + std::to_string(n) + ".png"; }
    static std::string daubPath(int n) { return "mobile/daub/daub_13_" + std::to_string(n) + ".png"; }

    // Appends the 25 pictures in the queue's order: jewel 1, daub 1, ...,
    // jewel 12, daub 12, daub 13.
    static void addAssetsToLoader(std::vector<JewelPicture>& loads);

    // A new bitmap sharing the loaded picture's pixels, smoothed; none when
    // the number is out of range or the picture is not loaded.
    static std::shared_ptr<rt::Bitmap> getJewel(int n);
    static std::shared_ptr<rt::Bitmap> getDaub(int n);

    // A copy of jewel n in the container, sized to the container (36 x 38
    // when it has no size). childIndex >= 0 inserts it there, else on top;
    // centred, its middle lies on the container's origin.
    static std::shared_ptr<rt::Bitmap> addJewelTo(rt::DisplayObjectContainer& container, int n, int childIndex = -1,
                                                  bool centre = false);
    // A copy of jewel n sized like the container's first child when the
    // container has a size, else at the picture's own size; centred by default.
    static std::shared_ptr<rt::Bitmap> addJewelAnimTo(rt::DisplayObjectContainer& container, int n,
                                                      int childIndex = -1, bool centre = true);
    // A copy of daub n sized to the container; without a size 56 x 56 on an
    // iPad without the retina setting, 36 x 38 elsewhere.
    static void addDaubTo(rt::DisplayObjectContainer& container, int n, int childIndex = -1);

    // The device facts the daub's default size depends on (set by the app).
    static void setIpadWithoutRetina(bool on) { s_ipadWithoutRetina = on; }

private:
    static std::shared_ptr<rt::Bitmap> copyOf(const std::string& name);
    static void place(rt::DisplayObjectContainer& container, const std::shared_ptr<rt::Bitmap>& copy, int childIndex,
                      bool centre);

    static inline bool s_ipadWithoutRetina = false;
};

} // namespace rooms::patterns
