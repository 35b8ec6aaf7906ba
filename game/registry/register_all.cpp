/*
 * Fills a component registry by calling the registration functions of the layers one after
 * another. The engine's calls come first, and those of the framework, the sdk and the game follow,
 * partly mixed. Nothing is decided or stored here: which types a layer adds is up to its own
 * function, so a type added to one of those needs no change in this list, while a new registration
 * function has to be called from here.
 */
#include "game/registry/register_all.h"

#include "engine/anim/anim.h"
#include "engine/audio/audio.h"
#include "engine/input/input.h"
#include "engine/meshtext/mesh_text.h"
#include "engine/render/render.h"
#include "engine/ui/ui.h"
#include "framework/kernel/antiaddiction/register.h"
#include "framework/kernel/global/release_ver_switch.h"
#include "framework/kernel/startup/register.h"
#include "framework/media/effect/register.h"
#include "framework/media/lang/local_lang_library.h"
#include "framework/resources/register.h"
#include "framework/ui/bake/register.h"
#include "framework/ui/effects/register.h"
#include "framework/ui/extension/register.h"
#include "framework/ui/input/register.h"
#include "framework/ui/layout/register.h"
#include "framework/ui/list/register.h"
#include "framework/ui/screen/register.h"
#include "framework/ui/widgets/register.h"
#include "framework/ui/window/register.h"
#include "game/common/debugger/register.h"
#include "game/common/login/register.h"
#include "game/play/register.h"
#include "game/play/sound/register_audio.h"
#include "game/start/register.h"
#include "sdk/core/register.h"
#include "sdk/services/ads/register.h"
#include "sdk/services/iap/register.h"
#include "sdk/services/report/register.h"

namespace game {

void RegisterAllComponents(eng::ComponentRegistry& registry) {
    eng::registerAnimComponents(registry);
    eng::registerAudioComponents(registry);
    eng::registerRenderComponents(registry);
    eng::registerUiComponents(registry);
    eng::registerMeshTextComponents(registry);
    eng::registerInputComponents(registry);
    gf::RegisterLangComponents(registry);
    gf::RegisterUIWindowComponents(registry);
    gf::RegisterUIWidgetComponents(registry);
    gf::RegisterUIListComponents(registry);
    gf::RegisterUILayoutComponents(registry);
    gf::RegisterUIEffectComponents(registry);
    gf::RegisterUIBakeComponents(registry);
    gf::RegisterUIInputComponents(registry);
    gf::RegisterUIScreenComponents(registry);
    gf::RegisterUIExtensionComponents(registry);
    gf::RegisterGlobalComponents(registry);
    gf::RegisterResourcesComponents(registry);
    gf::RegisterStartupComponents(registry);
    sdk::RegisterCoreComponents(registry);
    sdk::RegisterAdsComponents(registry);
    sdk::RegisterReportComponents(registry);
    gf::RegisterAntiAddictionComponents(registry);
    login::RegisterLoginComponents(registry);
    // The play folder is covered by two calls: this one, and RegisterAudioComponents further down
    // for AudioSpecialDeal. Dropping either leaves part of the folder unregistered.
    RegisterPlayComponents(registry);
    RegisterDebuggerComponents(registry);
    RegisterStartComponents(registry);
    RegisterAudioComponents(registry);
    // Takes no registry, unlike its neighbours, so its effect lies outside the object passed in,
    // and running RegisterAllComponents for a second registry calls it again.
    gf::RegisterEffectModule();
    sdk::RegisterIapComponents(registry);
}

}  // namespace game
