/*
 * Resolves and bounds the containment graph of a library's classes in two passes, stopping at the
 * first fault by throwing ParseError. The first pass turns child class names into indexes, so the
 * second can follow edges without map lookups. The second walks depth-first, and each class takes
 * its height and object count from children that are already finished. The passes share only the
 * index lists, whose order must match the frame and child order of the definition.
 */
#include "runtime/assets/LibraryClassGraph.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "runtime/assets/LibraryElementReader.h"

namespace rt::library {
namespace {

// The authored class an inline class belongs to, for messages.
std::string rootName(const ClassDef& c) {
    // Cuts at the first slash or dot, so "Menu/a.b" gives "Menu"; a name with neither is kept
    // whole.
    return c.inlineClass ? c.name.substr(0, c.name.find_first_of("/.")) : c.name;
}

} // namespace

void checkClassGraph(const LibraryDefinition& d, const LibraryLimits& limits) {
    // Each child's class, looked up once: index into d.classes.
    std::vector<std::vector<std::size_t>> childClasses(d.classes.size());
    for (std::size_t i = 0; i < d.classes.size(); ++i) {
        const ClassDef& c = d.classes[i];
        const auto* clip = std::get_if<ClipClassDef>(&c.body);
        if (!clip) continue;
        for (const FrameDef& f : clip->frames)
            for (const ChildDef& child : f.children) {
                const auto found = d.index.find(child.className);
                if (found == d.index.end())
                    throw ParseError(child.line, rootName(c),
                                     "child \"" + child.name + "\" refers to the class \"" + child.className +
                                         "\", which this library does not have");
                if (std::holds_alternative<SoundClassDef>(d.classes[found->second].body))
                    throw ParseError(child.line, rootName(c),
                                     "child \"" + child.name + "\" refers to the sound \"" + child.className +
                                         "\"; sounds are not display objects");
                // One flat list per clip, across all its frames; a class used twice is listed
                // twice, so it counts twice below.
                childClasses[i].push_back(found->second);
            }
    }
    // Depth-first over the class graph: a class still on the path is a
    // cycle; each class's height (levels of classes it contains, itself
    // included) is kept, so shared classes are walked once.
    std::vector<int> state(d.classes.size(), 0); // 0 new, 1 on the path, 2 done
    std::vector<int> height(d.classes.size(), 0);
    std::vector<std::uint64_t> objects(d.classes.size(), 0); // made by one instance, at most
    std::vector<std::string> path;
    std::function<void(std::size_t)> visit = [&](std::size_t i) {
        const ClassDef& c = d.classes[i];
        // Checked before descending, which also bounds the recursion of visit.
        if (path.size() >= std::size_t(limits.maxNesting))
            throw ParseError(c.line, rootName(c), "classes nest deeper than " + std::to_string(limits.maxNesting));
        state[i] = 1;
        path.push_back(c.name);
        int below = 0;
        if (const auto* clip = std::get_if<ClipClassDef>(&c.body)) {
            std::size_t at = 0;
            for (const FrameDef& f : clip->frames)
                for (const ChildDef& child : f.children) {
                    // Must advance once for every child, in the order the first pass stored them.
                    const std::size_t j = childClasses[i][at++];
                    if (state[j] == 1) {
                        std::string cycle;
                        // Starts at the repeated class, not the root: path A, B, C with child B in
                        // C reads "B -> C -> B".
                        for (auto it = std::find(path.begin(), path.end(), child.className); it != path.end(); ++it)
                            cycle += *it + " -> ";
                        throw ParseError(child.line, rootName(c), "classes contain each other: " + cycle + child.className);
                    }
                    if (state[j] == 0) visit(j);
                    below = std::max(below, height[j]);
                    // Sums children over all keyframes, hence an upper bound. Capping at one past
                    // the limit keeps the running sum small yet still failing the check below.
                    objects[i] = std::min(objects[i] + objects[j], limits.maxObjectsPerInstance + 1);
                }
        }
        height[i] = below + 1;
        objects[i] += 1;
        if (objects[i] > limits.maxObjectsPerInstance)
            throw ParseError(c.line, rootName(c), "an instance would make more than " +
                                                      std::to_string(limits.maxObjectsPerInstance) + " display objects");
        // Catches depth reached through finished classes, which the path check misses: with a
        // limit of 3, a class holding an already walked class of height 3 gets height 4.
        if (height[i] > limits.maxNesting)
            throw ParseError(c.line, rootName(c), "classes nest deeper than " + std::to_string(limits.maxNesting));
        path.pop_back();
        state[i] = 2;
    };
    for (std::size_t i = 0; i < d.classes.size(); ++i)
        if (state[i] == 0) visit(i);
}

} // namespace rt::library
