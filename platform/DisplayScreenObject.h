#pragma once
// The platform's view of a display-list object: screens hand their content
// to the platform (stage scaling, gesture origins) through this adapter.
#include <memory>

#include "platform/ScreenObject.h"
#include "runtime/core/Lifetime.h"
#include "runtime/display/DisplayObject.h"

namespace bingo {

class DisplayScreenObject final : public ScreenObject {
public:
    explicit DisplayScreenObject(std::shared_ptr<rt::DisplayObject> object) : m_object(std::move(object)) {}

    bool hasParent() const override { return m_object && m_object->parent() != nullptr; }
    void setPosition(double x, double y) override {
        if (m_object) m_object->setPosition(x, y);
    }
    void setScale(double scaleX, double scaleY) override {
        if (!m_object) return;
        m_object->setScaleX(scaleX);
        m_object->setScaleY(scaleY);
    }
    bool onStage() const override { return m_object && m_object->stage() != nullptr; }
    void whenAddedToStage(std::function<void()> fn) override;
    const rt::DisplayObject* displayObject() const override { return m_object.get(); }

    const std::shared_ptr<rt::DisplayObject>& object() const { return m_object; }

private:
    std::shared_ptr<rt::DisplayObject> m_object;
    rt::Lifetime m_life;
};

} // namespace bingo
