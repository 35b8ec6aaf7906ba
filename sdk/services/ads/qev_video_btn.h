// QEVVideoBtn: a plain button whose taps are routed by its state: Active runs the ordinary
// click listeners, ActiveNotClick the TSonClick listeners, Hide nothing.
//
//   btn->TSonClick().addListener([] { toast("no video yet"); });
#pragma once

#include "engine/core/log.h"
#include "engine/ui/controls.h"
#include "sdk/core/video_button.h"

namespace sdk {

class QEVVideoBtn : public eng::Button {
    ENG_COMPONENT(QEVVideoBtn)
public:
    BtnState buttonState = BtnState::Active;

    void SetButtonState(BtnState state) { buttonState = state; }
    eng::Signal<>& TSonClick() { return *tsOnClick_; }
    void SetTSonClick(std::unique_ptr<eng::Signal<>> signal) { tsOnClick_ = std::move(signal); }
    bool HasTSonClick() const { return tsOnClick_ != nullptr; }

    void onPointerClick(eng::PointerEvent& e) override {
        switch (buttonState) {
            case BtnState::Active:
                Button::onPointerClick(e);
                break;
            case BtnState::ActiveNotClick:
                if (tsOnClick_) tsOnClick_->invoke();
                break;
            case BtnState::Hide:
                break;
        }
    }
    void onSubmit(eng::BaseEventData& e) override {
        Button::onSubmit(e);
        eng::log::info("QEVVideoBtn+OnSubmit");
    }

protected:
    void awake() override {
        Button::awake();
        tsOnClick_ = std::make_unique<eng::Signal<>>();
    }
    void onDestroy() override {
        Button::onDestroy();
        if (tsOnClick_) tsOnClick_->removeAllListeners();
        tsOnClick_.reset();
    }

private:
    std::unique_ptr<eng::Signal<>> tsOnClick_;
};

}  // namespace sdk
