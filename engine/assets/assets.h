// The asset layer in one include: asset kinds, content bundles, naming rules, the bundle list
// and the player's asset service.
//
// Content paths and where they live (the full list of forms is in paths.h):
//   "UIAtlas/Common#btn_ok"  sprite btn_ok of atlas Common, bundle
//   "uiatlas/common.spriteatlas.bundle" "Textures/bg/sky"        texture (or whole-texture
//   sprite), bundle "textures/bg/sky.png.bundle" "Materials/UILight"      material, bundle
//   "materials/uilight.mat.bundle" "UI/MainMenu/SettingUI"  template, bundle
//   "ui/mainmenu/settingui.prefab.bundle" "Audio/Once/click"       audio clip click, bundle
//   "audio/once/click.bundle" "data/config#AudioData"  text asset AudioData of bundle
//   "data/config.bundle" "Font/SIMHEI"            a built-in resource (built-ins are asked first)
//
//   auto& assets = eng::Assets::install(player);   // the player's resolver now reads bundles
//   auto t = assets.resolve("UI/ConfirmUI", "template");
#pragma once

#include "engine/assets/bundle.h"
#include "engine/assets/bundle_list.h"
#include "engine/assets/bundle_writer.h"
#include "engine/assets/media.h"
#include "engine/assets/paths.h"
#include "engine/assets/service.h"
#include "engine/assets/types.h"
