#pragma once
// How many objects use an object as their mask, kept on the mask (see
// DisplayObject::attached): a mask that leaves or joins the stage changes
// how the objects it masks look, and those are not reachable from it.
namespace rt {

struct MaskUse {
    int users = 0;
};

} // namespace rt
