#pragma once
// A headless stage with helpers that press, move and release the pointer at
// points given in a control's own space.
#include <memory>

#include "runtime/core/Loop.h"
#include "runtime/display/Stage.h"

namespace rt::uitest {

struct StageFixture {
    Loop loop{true};
    std::shared_ptr<Stage> stage = make<Stage>(loop, 960, 640);

    template <class T>
    std::shared_ptr<T> place(std::shared_ptr<T> o, double x = 100, double y = 100) {
        o->setPosition(x, y);
        stage->addChild(o);
        return o;
    }
    Point at(const DisplayObject& o, double lx, double ly) const { return o.localToGlobal({lx, ly}); }
    void down(const DisplayObject& o, double lx, double ly) {
        const Point p = at(o, lx, ly);
        stage->pointerDown(p.x, p.y);
    }
    void move(const DisplayObject& o, double lx, double ly) {
        const Point p = at(o, lx, ly);
        stage->pointerMove(p.x, p.y);
    }
    void up(const DisplayObject& o, double lx, double ly) {
        const Point p = at(o, lx, ly);
        stage->pointerUp(p.x, p.y);
    }
    void click(const DisplayObject& o, double lx, double ly) {
        down(o, lx, ly);
        up(o, lx, ly);
    }
    // The centre of an object's bounds, as a click on it.
    void clickCentre(const DisplayObject& o) {
        const Rect r = o.getRect(&o);
        click(o, r.x + r.width / 2, r.y + r.height / 2);
    }
};

} // namespace rt::uitest
