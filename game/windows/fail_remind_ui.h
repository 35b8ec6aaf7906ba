// FailRemindUI: the popup of a board without a move left (the stuck check opens it).
#pragma once

#include "framework/kernel/core/msg_dispatcher.h"
#include "framework/ui/window/base_ui.h"

namespace game::MainMenu {

class FailRemindUI : public gf::BaseUI {
public:
    FailRemindUI() { UINode = gf::EUINode::UITip; }
    void InitializeComponent() override {
        logoText = Get("logoText");
        unLockBtn = Get("unLockBtn");
        rejectBtn = Get("rejectBtn");
        adImage = Get("adImage");
    }
    void Refresh() override { gf::MsgDispatcher::SendMessage("BeforeOpenNoMainFunUI"); }
    void Dispose() override {
        gf::BaseUI::Dispose();
        gf::MsgDispatcher::SendMessage("BeforeCloseNoMainFunUI");
    }

    eng::Object* logoText = nullptr;
    eng::Object* unLockBtn = nullptr;
    eng::Object* rejectBtn = nullptr;
    eng::Object* adImage = nullptr;
};

}  // namespace game::MainMenu
