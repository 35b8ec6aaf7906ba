// The healthy-gaming notice: one line of text scrolling endlessly across the top or bottom of
// the screen, shown at most once per run and only on a simplified-Chinese device. Carried by
// the built-in template "AntiAddiction"; the SDK layer's user manager creates it and calls it
// through IAntiAddiction.
//
//   auto notice = eng::instantiate(*builtin("AntiAddiction"), holder);
//   auto* n = notice->get<gf::AntiAddiction>();
//   n->InitAntiAddiction(messageLayer, rootRect, true, 0);
//   n->ShowAntiAddiction("#FFE000", "");
//
// Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/motion/tweener.h"
#include "engine/ui/rect_transform.h"
#include "framework/kernel/antiaddiction/i_anti_addiction.h"

namespace gf {

class AntiAddiction : public eng::Component, public IAntiAddiction {
    ENG_COMPONENT(AntiAddiction)
public:
    static constexpr float ScrollSeconds = 20.0f;
    static constexpr const char* LongText =
        "抵制不良游戏,拒绝盗版游戏.注意自我保护,谨防受骗上当.适度游戏益脑,沉迷游戏伤身.合理安排"
        "时间,享受健康生活。本游戏适合8周岁(含)以上的用户使用，为了您的健康，请合理控制游戏时间"
        "。";
    static constexpr const char* ShortText =
        "抵制不良游戏,拒绝盗版游戏.注意自我保护,谨防受骗上当.适度游戏益脑,沉迷游戏伤身.合理安排"
        "时间,享受健康生活。";

    // What the notice asks the SDK layer; each may be empty (0 then).
    struct Hooks {
        std::function<int()> underAgeLimitLevel;
        std::function<int()> appInfoPageVersion;
    };
    static void SetHooks(Hooks hooks);

    void fields(eng::Fields& f) override;

    void InitAntiAddiction(eng::Object* parent, eng::Rect UIrect, bool isTop,
                           float OffsetY) override;
    void ShowAntiAddiction(const std::string& ContentCorlor,
                           const std::string& txtContent) override;
    void CloseAntiAddiction() override;

    eng::Ref<eng::RectTransform> AntiAddictionTxt;

    const std::string& Text() const { return text_; }
    const eng::TweenerHandle<eng::Vec2>& Scroll() const { return tween_; }
    // The process-wide flags; tests start a fresh run with ResetRun.
    static bool IsShown() { return isShow_; }
    static bool IsClosed() { return isClose_; }
    static void ResetRun();

protected:
    void start() override;
    void onDestroy() override;

private:
    eng::Routine ScrollRoutine();

    std::string text_;
    eng::Rect uiRect_;
    eng::TweenerHandle<eng::Vec2> tween_;
    bool isChinaPhone_ = false;
    static inline bool isShow_ = false;
    static inline bool isClose_ = false;
};

}  // namespace gf
