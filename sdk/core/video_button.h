// Rewarded-video buttons as the SDK switches see them: a button whose state follows the
// video readiness.
#pragma once

namespace sdk {

enum class BtnState { Hide = 0, ActiveNotClick = 1, Active = 2 };

class IQEVVideoBtn {
public:
    virtual ~IQEVVideoBtn() = default;
    // The root sets it after every readiness change.
    virtual void SetButtonState(BtnState state) = 0;
    // Sends the button's show report (unable, show or no-ads).
    virtual void VideoBtnShow(bool canShow) = 0;
};

}  // namespace sdk
