// mainLevelPlayUI: the window on which a level is played. It frames the board with the grid of
// box places, the current order's ingredient strip and counter, the cup, the trash can, the deal
// button with the stock, the tool buttons, the settings and collection buttons, the guide finger
// and the clear countdown, and turns taps on them into calls to the board and the controls.
// The board and the level-play controller reach it only while it is open.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/motion/sequence.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "framework/kernel/core/msg_dispatcher.h"
#include "framework/media/time/normal_time_helper.h"
#include "framework/ui/window/base_ui.h"

namespace gf {
class GridLayout_M;
}
namespace sdk {
class UIVideoBtn;
}

namespace game {

class EventPermeate;
class cardsMeshGroup;
struct LevelPlayLayoutInput;

// Where the guide finger points.
enum class GuidePos { MilkCup = 0, Garbage = 1, Deal = 2, Default = 3 };

namespace MainMenu {

class mainLevelPlayUI : public gf::BaseUI {
public:
    mainLevelPlayUI();

    void InitializeComponent() override;
    // The creation hook.
    void Awake() override;
    void Dispose() override;
    void OpenLater() override;
    void CloseBefore() override;
    // The layout for this screen, the box bindings and the first strip.
    void Refresh() override;

    virtual void RefreshTopOrderShow();
    virtual void RefreshWaitCard();
    virtual void SetCupLig(bool on);
    virtual bool CupIsLig() const;
    virtual void SetGuidLig(bool show, GuidePos pos);
    virtual void SetGuideDeal();
    virtual void SetClearFW(bool show, int seconds);
    virtual void SetPutCardBtnShow(bool show);
    void SetGarbageEffShow(bool show);
    virtual void BeforeOpenUI();
    virtual void BeforeCloseUI();
    void RefreshCupPro(bool unused);

    eng::RectTransform* magnentBtnRect() const;
    eng::RectTransform* arrangeBtnRect() const;
    eng::RectTransform* putCardRect() const;
    eng::RectTransform* garbageRect() const;
    eng::RectTransform* milkCupRect() const;
    virtual bool IsFingerShow() const;
    GuidePos CurGuideState() const { return curGuideState; }

    // Taps.
    void OnSettingClick();
    void OnIllustratedClick();
    void OnDealClick();
    void OnAddWaitCardClick();
    void OnCupClick();
    void OnGarbageClick();
    void OnBoardClick(eng::Vec2 screenPoint);
    void OnClickMaskClick();
    void OnStartNextOrderRefresh(const gf::Args& args);
    // The counter's text with this many orders served (held within the level's orders).
    void DrawOrderCounter(int served);

    // What the screen and the template give the layout now.
    LevelPlayLayoutInput LayoutInput() const;
    // Lays the places and the outer groups out for this screen.
    void ApplyLayout();

    // The tool buttons' behaviour is another part's: it sets these, the window calls them
    // when it opens (after the bindings) and when it closes.
    static inline std::function<void(mainLevelPlayUI&)> toolButtonsOpenHook;
    static inline std::function<void(mainLevelPlayUI&)> toolButtonsCloseHook;

    // Outlets.
    eng::Button *setBtn = nullptr, *IllustratedBtn = nullptr, *foodTransportBtn = nullptr,
                *btnAddWaitCard = nullptr;
    eng::Image *bg = nullptr, *gartbage = nullptr, *middle = nullptr, *imgMagentMask = nullptr,
               *imgArrangeMask = nullptr, *imgMagnetPropBtnAD = nullptr,
               *imgArrangePropBtnAD = nullptr, *imgMagnetProp = nullptr, *imgArrangeProp = nullptr,
               *clickMask = nullptr, *img_huo = nullptr;
    eng::Text *finishRecordText = nullptr, *foodTransportNum = nullptr, *timerText = nullptr;
    eng::RectTransform *materialsGroup = nullptr, *materialsGroupOri = nullptr,
                       *milkTeaCup = nullptr;
    eng::Canvas *bucket = nullptr, *lid = nullptr, *img_ka = nullptr, *img_tong = nullptr,
                *guidFinger = nullptr;
    eng::Object *materialsOrgin = nullptr, *objGarbageEff = nullptr, *clearFW = nullptr,
                *UpContent = nullptr, *DownContent = nullptr;
    cardsMeshGroup* cardsContent = nullptr;
    sdk::UIVideoBtn *magnetPropBtn = nullptr, *arrangePropBtn = nullptr;

    // Other fields.
    EventPermeate* magnetMaskPermeate = nullptr;
    EventPermeate* arrangeMaskPermeate = nullptr;
    std::shared_ptr<eng::Sequence> fingerPulse;
    GuidePos curGuideState = GuidePos::Default;
    std::unique_ptr<gf::NormalTimeHelper> magnetAnimTimer, arrangeAnimTimer;
    std::shared_ptr<eng::Sequence> magnetPulse, arrangePulse;
    std::vector<int> topCardIds;

private:
    gf::MsgDispatcher::EventHandler nextOrderHandler_, orderServedHandler_;
    bool listening_ = false;
    bool bound_ = false;
};

}  // namespace MainMenu
}  // namespace game
