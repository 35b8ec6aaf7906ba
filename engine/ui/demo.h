// The demo window's behaviour (template "UI/Demo/UIDemo"): binds its controls to the labels
// beside them so every control shows that it works.
#pragma once

#include "engine/core/component.h"

namespace eng {

class UiDemo : public Component {
    ENG_COMPONENT(UiDemo)
public:
    int clicks() const { return clicks_; }

protected:
    void start() override;

private:
    int clicks_ = 0;
};

}  // namespace eng
