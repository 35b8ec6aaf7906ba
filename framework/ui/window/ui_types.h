// Window layers and window animations.
#pragma once

#include <string>

namespace gf {

// The layer a window opens on: a child of the UI root named after the value.
enum class EUINode : int { UIMain, UIWindow, UIPopup, UITip, UIAlert, UIStory, UIMessage };

// The stock window animations; Customize runs the window's own routine instead.
enum class EUIAnim : int { None, FadeIn, FadeOut, ScaleIn, ScaleOut, Customize };

// "UIMain" ... "UIMessage"; the number for a value outside the enumeration.
std::string EUINodeName(EUINode node);
std::string EUIAnimName(EUIAnim anim);

// Seconds the window module gives an animation: 0.35 fade-out, 0.2 scale-out, else 0.5.
float UIAnimTime(EUIAnim anim);

}  // namespace gf
