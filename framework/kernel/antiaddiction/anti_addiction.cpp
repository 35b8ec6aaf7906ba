#include "framework/kernel/antiaddiction/anti_addiction.h"

#include "engine/core/fields.h"
#include "engine/core/object.h"
#include "engine/motion/motion.h"
#include "engine/text/text.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "framework/data/clog.h"
#include "framework/kernel/core/app_setting.h"
#include "framework/media/lang/lang_module.h"

namespace gf {
namespace {

AntiAddiction::Hooks& hooks() {
    static AntiAddiction::Hooks h;
    return h;
}

int Ask(const std::function<int()>& f) {
    return f ? f() : 0;
}

}  // namespace

void AntiAddiction::SetHooks(Hooks h) {
    hooks() = std::move(h);
}

void AntiAddiction::ResetRun() {
    isShow_ = false;
    isClose_ = false;
}

void AntiAddiction::fields(eng::Fields& f) {
    f.field("AntiAddictionTxt", AntiAddictionTxt);
}

void AntiAddiction::start() {
    text_ = Ask(hooks().underAgeLimitLevel) == 0 ? LongText : ShortText;
    if (eng::RectTransform* txt = AntiAddictionTxt.get()) {
        eng::Ref<eng::RectTransform> rect = AntiAddictionTxt;
        tween_ = eng::tween([rect] { return rect ? rect->anchoredPosition() : eng::Vec2{}; },
                            [rect](const eng::Vec2& p) {
                                if (rect) rect->setAnchoredPosition(p);
                            },
                            eng::Vec2{100, 100}, ScrollSeconds);
        tween_->setEase(eng::Ease::Linear)
            .setAutoKill(false)
            .setLoops(-1, eng::LoopType::Restart)
            .setTarget(txt)
            .linkTo(*txt);
        tween_->pause();
    }
    object().setActive(false);
}

void AntiAddiction::onDestroy() {
    if (tween_ && tween_->isActive()) tween_->kill();
}

void AntiAddiction::InitAntiAddiction(eng::Object* parent, eng::Rect UIrect, bool isTop,
                                      float OffsetY) {
    if (isShow_) return;
    uiRect_ = UIrect;
    object().setParent(parent, false);
    object().transform().setLocalScale({1, 1, 1});
    auto* rect = object().get<eng::RectTransform>();
    if (!rect) return;
    float width = UIrect.width;
    if (AppSetting::IsBangs && !AppSetting::IsPortrait) width += AppSetting::BangsPixel * 2;
    rect->setSizeWithCurrentAnchors(eng::Axis::Horizontal, width);
    rect->setAnchoredPosition(isTop ? eng::Vec2{0, OffsetY}
                                    : eng::Vec2{0, -(UIrect.height - 50 + OffsetY)});
}

void AntiAddiction::ShowAntiAddiction(const std::string& ContentCorlor,
                                      const std::string& txtContent) {
    if (isShow_) {
        CLog::Log(std::string("已经显示过防沉迷提示了"));
        return;
    }
    isShow_ = true;
    isChinaPhone_ = LangModule::CheckIsChinaPhone();
    if (Ask(hooks().appInfoPageVersion) == 2) {
        CLog::Log(std::string("显示防沉迷失败----启用公共信息页"));
        isChinaPhone_ = false;
    }
    if (!isChinaPhone_) return;
    eng::Color colour{1, 1, 1, 1};
    eng::Color parsed;
    if (!ContentCorlor.empty() && eng::parseTextColor(ContentCorlor, parsed)) colour = parsed;
    if (!txtContent.empty()) text_ = txtContent;
    if (eng::RectTransform* rect = AntiAddictionTxt.get())
        if (auto* label = rect->object().get<eng::Text>()) {
            label->setText(text_);
            label->setColor(colour);
        }
    object().setActive(true);
    startRoutine(ScrollRoutine());
}

eng::Routine AntiAddiction::ScrollRoutine() {
    co_await eng::wait::nextFrame();
    eng::RectTransform* rect = AntiAddictionTxt.get();
    if (!rect || !tween_) co_return;
    // The width of the new text, also when this frame's layout pass has not run yet.
    if (auto* fit = rect->object().get<eng::SizeFitter>()) fit->applyLayout();
    tween_->changeEnd({-rect->size().x - uiRect_.width, 0});
    tween_->restart();
}

void AntiAddiction::CloseAntiAddiction() {
    if (!isShow_ || isClose_) return;
    if (destroyed()) {
        CLog::Warning("CloseAntiAddiction, this = null");
        return;
    }
    if (object().destroyed()) {
        CLog::Warning("CloseAntiAddiction, this.gameobject = null");
        return;
    }
    object().setActive(false);
    if (tween_ && tween_->isActive()) tween_->kill(false);
    isClose_ = true;
}

}  // namespace gf
