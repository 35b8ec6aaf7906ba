// The game's small windows: the notice (closes itself after two seconds of real time), the
// new-title popup, the restart confirmation, the day-complete window, the area choice and the
// collection test window.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/controls.h"
#include "engine/ui/image.h"
#include "framework/ui/window/base_item.h"
#include "framework/ui/window/base_ui.h"

namespace game::MainMenu {

// Takes the kind as argument 0 and the text as argument 1. The kind may arrive as a plain int, so
// the enum's numbers are part of the contract with callers.
class noCardUI : public gf::BaseUI {
public:
    // The notice's kinds (the game's UIType).
    enum class UIType { NormalTip = 0, GuideOverTip = 1 };

    noCardUI() {
        UINode = gf::EUINode::UITip;
        OpenAnim = gf::EUIAnim::FadeIn;
        CloseAnim = gf::EUIAnim::FadeOut;
    }
    void InitializeComponent() override;
    void Initialize() override;
    void Refresh() override;
    void Dispose() override;

    eng::Object *logoText = nullptr, *imgGuideOver = nullptr;
    eng::Image* bg = nullptr;
    int closeTimerId = -1;
    // Initialize sets this to 2 again, so a value written before that has no effect.
    float showSeconds = 2;
};

// Takes the title text as argument 0.
class NewTitleUI : public gf::BaseUI {
public:
    NewTitleUI() { UINode = gf::EUINode::UITip; }
    void InitializeComponent() override;
    void Initialize() override;
    void Refresh() override;
    void Dispose() override;
    void OnWearClick();

    eng::Object *titleText = nullptr, *titleBg = nullptr, *lightRay = nullptr;
    eng::Button* WearBtn = nullptr;
    // True only while this window owes the game a pause that it lifted in Refresh.
    bool resumePauseOnClose = false;

private:
    bool refreshed_ = false;
};

// Takes as argument 0 the name of the window that asked, which a restart closes as well.
class RestarCertainUI : public gf::BaseUI {
public:
    RestarCertainUI() { UINode = gf::EUINode::UITip; }
    void InitializeComponent() override;
    void Initialize() override;
    void Refresh() override;
    void Dispose() override;
    void OnRestartClick();
    void OnGoOnClick();

    eng::Button *reStart = nullptr, *goOn = nullptr;
    std::string askingWindowName;

private:
    // Set by the first answer, whichever button gave it.
    bool done_ = false;
};

class finishTodayOrderUI : public gf::BaseUI {
public:
    // Degrees per second.
    static constexpr float rotateSpeed = 360;

    finishTodayOrderUI() { UINode = gf::EUINode::UITip; }
    void InitializeComponent() override;
    void Initialize() override;
    void Refresh() override;
    void Dispose() override;
    void OnCloseClick();
    void RotateLight();

    eng::Object *TodayTimeText = nullptr, *rankText = nullptr, *order = nullptr, *tapArea = nullptr;
    eng::Image* dongxiao = nullptr;
    eng::Text* label = nullptr;
    // The id returned by PlayAudio, kept so that the closing tap can stop the sound.
    int audioId = 0;

private:
    // 0 means that no update handle is registered.
    int updateId_ = 0;
    bool done_ = false;
};

// One name in the area list. The selection is static and thus shared by all cells, so it fits one
// open area choice at a time.
class provinceNameItem : public gf::BaseItem {
public:
    void InitializeComponent() override;
    void Initialize() override;
    void Dispose() override;
    void setData(int areaId, const std::string& name);
    void chooseThisItem();
    static void Unhighlight(provinceNameItem& cell);
    int AreaId() const { return areaId_; }

    eng::Object *noChoose = nullptr, *choosed = nullptr, *provinceName = nullptr;
    // Optional: an empty function is skipped when the cell is tapped.
    std::function<void(provinceNameItem&)> onClick;
    // The selected cell of the open area choice.
    static inline provinceNameItem* choosedItem = nullptr;
    // The area chosen last, readable after the window closed.
    static inline int chosenAreaId = 0;

private:
    // Stays 0 until setData runs, so a cell chosen before that records area 0 for the moment.
    int areaId_ = 0;
};

class chooseProvinceUI : public gf::BaseUI {
public:
    static constexpr const char* itemPath = "ui/items/provincenameitem";
    // The number of cells asked for; when all of them load, the ranks run from 1 to 34.
    static constexpr int kCells = 34;

    chooseProvinceUI() { UINode = gf::EUINode::UIWindow; }
    void InitializeComponent() override;
    void Initialize() override;
    void Dispose() override;
    void OnConfirmClick();

    eng::Button* certainChoose = nullptr;
    eng::RectTransform* content = nullptr;
    // Counts from 1. The value 1 also marks the first cell to be set up, which is preselected.
    int nextRankIndex = 1;
    // Owns the cells; Dispose must be called on each before it is dropped.
    std::vector<std::unique_ptr<provinceNameItem>> cells;

private:
    void OnNameItemLoaded(eng::Object* object);
};

// A window with three outlets and no behaviour, kept for the content checks.
class GameCollectionTestUI : public gf::BaseUI {
public:
    void InitializeComponent() override;

    eng::Image* image = nullptr;
    eng::Object *text = nullptr, *testItem = nullptr;
};

}  // namespace game::MainMenu
