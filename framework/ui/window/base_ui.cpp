/*
 * Runs a window's life from loading its template to giving it back. StartOpen requests the
 * template, OnWindowLoaded binds the copy, and OpenSequence plays the animation and ends in
 * FinishOpen. CloseAsync and CloseImmediately may arrive at any point in between, so flags record
 * how far opening and closing have got.
 */
#include "framework/ui/window/base_ui.h"

#include "engine/core/log.h"
#include "framework/data/clog.h"
#include "framework/kernel/core/game_frame_entry.h"
#include "framework/kernel/core/msg_dispatcher.h"
#include "framework/kernel/core/type_name.h"
#include "framework/kernel/core/update_manager.h"
#include "framework/ui/window/ui_module.h"

namespace gf {

namespace {

UIModule& Module() {
    return GameFrameEntry::GetModule<UIModule>();
}

}  // namespace

std::string BaseUI::Name() const {
    return std::string(ShortTypeName(TypeNameOf(*this)));
}

std::string BaseUI::UIPath() const {
    const std::string& full = TypeNameOf(*this);
    auto last = full.rfind("::");
    if (last == std::string::npos) return full;
    std::string ns = full.substr(0, last);
    auto cut = ns.rfind("::");
    std::string folder = cut == std::string::npos ? ns : ns.substr(cut + 2);
    return folder + "/" + full.substr(last + 2);
}

eng::Routine BaseUI::AwaitIEnumerator() {
    // Disposal also ends the wait, so a waiter on a window closed before it was bound is not left
    // hanging. The caller may therefore resume without an object.
    co_await eng::wait::until([this] { return gameObject.get() != nullptr || m_isDispose; });
}

eng::Task<> BaseUI::Await() {
    // Keeps the window alive for as long as someone is awaiting it.
    auto self = shared_from_this();
    co_await self->AwaitIEnumerator();
}

void BaseUI::showLoading() {
    if (EnableLoading) SetVisibleByScale(Module().Loading(), true);
}

void BaseUI::closeLoading() {
    if (EnableLoading) SetVisibleByScale(Module().Loading(), false);
}

void BaseUI::CloseSelf() {
    // Runs before the module is asked to close the window.
    if (CloseAction) CloseAction();
    Module().CloseForName(Name());
}

void BaseUI::Dispose() {
    UIObject::Dispose();
    _args = Args();
}

void BaseUI::StartOpen(Args args) {
    _args = std::move(args);
    showLoading();
    // The callback's shared pointer keeps the window alive until the load answers.
    auto self = shared_from_this();
    Module().LoadUI(UIPath(), EUINodeName(UINode),
                    [self](eng::Ref<eng::Object> object, std::shared_ptr<UITemplate> record) {
                        self->OnWindowLoaded(std::move(object), std::move(record));
                    });
}

void BaseUI::OnWindowLoaded(eng::Ref<eng::Object> object, std::shared_ptr<UITemplate> record) {
    // Stored before the closed check, because ReleaseTemplate gives nothing back until
    // templateArrived_ is set.
    if (record) {
        resourcesInfo = record;
        templateArrived_ = true;
    }
    if (m_isDispose || closing_) {
        // Closed while loading: the copy goes at once and the template goes back.
        if (object) eng::destroy(object.get());
        if (releaseWanted_) ReleaseTemplate();
        return;
    }
    if (!object) {
        FailOpen({}, "窗口模板加载失败:UI/" + UIPath());
        return;
    }
    std::string error;
    bool bound = false;
    // An exception during binding is turned into the same failure path as a false return.
    try {
        bound = initGameObject(object.get(), &error);
    } catch (const std::exception& e) {
        error = e.what();
    }
    if (!bound) {
        FailOpen(object, "窗口[" + Name() + "]绑定模板[" + (record ? record->Name() : UIPath()) +
                             "]失败:" + error);
        return;
    }
    Module().SetupWindowCanvas(*this);
    closeLoading();
    Refresh();
    // Set before the routine starts, since FinishOpen does nothing without it.
    opening_ = true;
    UpdateManager::StartRoutine(OpenSequence(shared_from_this()));
}

void BaseUI::FailOpen(eng::Ref<eng::Object> object, const std::string& error) {
    CLog::Error(error);
    closeLoading();
    if (object) eng::destroy(object.get());
    UIObject::Dispose();
    Module().Forget(*this);
    ReleaseTemplate();
}

// Taking the pointer by value stores it in the coroutine, so the window outlives its animation.
eng::Routine BaseUI::OpenSequence(std::shared_ptr<BaseUI> self) {
    if (self->OpenAnim == EUIAnim::Customize)
        co_await self->OpenAnimCustomize();
    else
        co_await Module().UIAnim(self->gameObject, self->OpenAnim);
    if (self->m_isDispose) co_return;
    self->FinishOpen();
}

void BaseUI::FinishOpen() {
    // Either the end of the animation or an early close gets here first; the flag makes OpenLater
    // and the "OpenUI" message happen once per opening.
    if (!opening_) return;
    opening_ = false;
    OpenLater();
    if (auto self = weak_from_this().lock())
        MsgDispatcher::SendMessage("OpenUI", Args::Of(std::shared_ptr<BaseUI>(self)));
}

void BaseUI::CloseAsync() {
    if (closing_) return;
    closing_ = true;
    UpdateManager::StartRoutine(CloseSequence(shared_from_this()));
}

eng::Routine BaseUI::CloseSequence(std::shared_ptr<BaseUI> self) {
    // A window closed during its opening animation finishes opening first, so OpenLater still
    // comes before CloseBefore.
    self->FinishOpen();
    self->CloseBefore();
    if (self->CloseAnim == EUIAnim::Customize)
        co_await self->CloseAnimCustomize();
    else
        co_await Module().UIAnim(self->gameObject, self->CloseAnim);
    // Set before the wait, so an opening routine that is still running stops at its next check.
    self->m_isDispose = true;
    co_await eng::wait::endOfFrame();
    self->SetVisible(false);
    if (self->gameObject) eng::destroy(self->gameObject.get());
    self->Dispose();
    co_await eng::wait::endOfFrame();
    // The template goes back only after the copy has been destroyed and another end of frame has
    // passed; "CloseUI" is sent last.
    self->ReleaseTemplate();
    MsgDispatcher::SendMessage("CloseUI", Args::Of(std::shared_ptr<BaseUI>(self)));
}

void BaseUI::CloseImmediately() {
    // Makes a later CloseAsync do nothing, and a load still under way discard its copy on arrival.
    closing_ = true;
    FinishOpen();
    CloseBefore();
    m_isDispose = true;
    if (gameObject) eng::destroy(gameObject.get());
    Dispose();
    // Unlike the animated close nothing is announced, but the template still goes back.
    ReleaseTemplate();
}

void BaseUI::ReleaseTemplate() {
    if (released_) return;
    if (!templateArrived_) {
        // The template is still loading, so the request is noted and OnWindowLoaded repeats this
        // call when it arrives.
        releaseWanted_ = true;
        return;
    }
    // Guards against unloading the same template twice when several paths ask for it.
    released_ = true;
    UIModule::Loader().UnloadUnusedBundle(TemplatePath());
}

}  // namespace gf
