#include "game/registry/register_all.h"

#include "engine/anim/anim.h"
#include "engine/audio/audio.h"
#include "engine/render/render.h"
#include "engine/ui/ui.h"
#include "framework/kernel/global/release_ver_switch.h"
#include "framework/kernel/startup/register.h"
#include "framework/media/lang/local_lang_library.h"
#include "framework/resources/register.h"
#include "framework/ui/extension/register.h"
#include "framework/ui/input/register.h"
#include "framework/ui/screen/register.h"
#include "framework/ui/widgets/register.h"
#include "framework/ui/window/register.h"
#include "sdk/services/iap/register.h"

namespace game {

void RegisterAllComponents(eng::ComponentRegistry& registry) {
    eng::registerAnimComponents(registry);
    eng::registerAudioComponents(registry);
    eng::registerRenderComponents(registry);
    eng::registerUiComponents(registry);
    gf::RegisterLangComponents(registry);
    gf::RegisterUIWindowComponents(registry);
    gf::RegisterUIWidgetComponents(registry);
    gf::RegisterUIInputComponents(registry);
    gf::RegisterUIScreenComponents(registry);
    gf::RegisterUIExtensionComponents(registry);
    gf::RegisterGlobalComponents(registry);
    gf::RegisterResourcesComponents(registry);
    gf::RegisterStartupComponents(registry);
    sdk::RegisterIapComponents(registry);
}

}  // namespace game
