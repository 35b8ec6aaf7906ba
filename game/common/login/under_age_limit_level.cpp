/*
 * Sets up the age-rating badge once in start: it checks the scene's fields, asks the SDK for the
 * level, then either hides the button or gives it a sprite and a tap handler.
 */
#include "game/common/login/under_age_limit_level.h"

#include "engine/core/log.h"
#include "engine/ui/image.h"
#include "framework/data/clog.h"
#include "sdk/core/app_user_manager.h"
#include "sdk/core/sdk_tool_manager.h"

namespace game::login {

void UnderAgeLimitLevel::fields(eng::Fields& f) {
    f.field("m_button", m_button);
    f.field("imgs", imgs);
}

int UnderAgeLimitLevel::SpriteIndex(int level) {
    return level == 16 ? 2 : level == 12 ? 1 : 0;
}

void UnderAgeLimitLevel::OnClickBtn() {
    if (auto* accounts = sdk::AppUserManager::Instance()) accounts->ShowEligibleAgeAlertStatic();
}

// The two early returns leave the button as the scene made it, with no tap handler. Three sprites
// are required whatever the level, since SpriteIndex can return up to 2.
void UnderAgeLimitLevel::start() {
    if (!m_button) {
        gf::CLog::Warning("SDK:适龄提醒按钮未找到");
        return;
    }
    if (imgs.size() < 3) {
        gf::CLog::Warning("SDK:适龄提醒所需的按钮图不全");
        return;
    }
    auto* accounts = sdk::AppUserManager::Instance();
    auto* tools = sdk::SDKToolManager::Instance();
    // A missing account manager counts as level 0, so the button is hidden.
    int level = accounts ? accounts->GetUnderAgeLimitLevelStatic() : 0;
    if (tools && tools->GetAppInfoPageVersion() == 2) level = 0;
    if (level == 0) {
        eng::log::info("SDK:适龄提醒返回值是0，隐藏适龄提醒按钮");
        m_button->object().setActive(false);
        return;
    }
    if (auto* image = m_button->object().get<eng::Image>())
        image->setSprite(std::static_pointer_cast<eng::Sprite>(
            imgs[static_cast<std::size_t>(SpriteIndex(level))].asset));
    // Reached only for a visible badge. The handler captures this, so the component must live as
    // long as the button can be tapped.
    m_button->onClick.addListener([this] { OnClickBtn(); });
}

}  // namespace game::login
