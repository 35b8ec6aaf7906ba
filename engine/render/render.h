// Rendering: one SDL_Renderer, over a resizable high-DPI window or, headless, over a software
// surface, drawing everything as textured triangles.
//
//   eng::Renderer& r = eng::startRenderer(player, {.headless = true, .width = 1080, .height =
//   1920}); player.frame();                       // world renderers, canvases, then present
//   r.saveScreenshot("frame.png");
//
// What it draws comes from sources (addSource): each adds DrawItems with a SortKey (camera
// depth, sorting layer, order in layer, submission order). The world source (cameras, sprite
// and line renderers) is built in; the UI toolkit adds its canvases.
//
// Materials are one of a fixed set of effects the renderer implements (effects.h) reading the
// named properties of eng::Material; shared materials are the asset, instances are clone()s.
//
// For the immediate-mode GUI: sdlRenderer() and sdlWindow() give the SDL objects, and
// addEventHook(fn, order) sees every SDL event before anyone else and may consume it (return
// true); the input layer listens after the hooks, so a consumed event never reaches the UI.
// Record the GUI in Phase::Gui and draw it through an overlay (addOverlay): the renderer draws
// overlays over the list when it draws it, and leaves a frame alone whose list and overlays
// draw what is already shown.
//
// Screenshots: RenderOptions::screenshotPath + screenshotFrame (-1: the last frame: the one
// during which quit was requested, or the last of Player::run's frame limit), or
// requestScreenshot(path) for the current frame, or saveScreenshot now.
#pragma once

#include "engine/render/camera.h"
#include "engine/render/effects.h"
#include "engine/render/geometry.h"
#include "engine/render/renderer.h"
#include "engine/render/sorting.h"
#include "engine/render/sprite_mesh.h"
#include "engine/render/world_renderers.h"

namespace eng {

class ComponentRegistry;
// Camera, SpriteRenderer, LineRenderer.
void registerRenderComponents(ComponentRegistry& registry);

// The player's renderer, or none (a player without startRenderer draws nothing).
Renderer* renderer();

}  // namespace eng
