// The UI toolkit: rect transforms under canvases, graphics (image, raw image, text) with a
// mesh-modifier pipeline, masks, controls and an event system that turns touches into clicks,
// drags and scrolls.
//
//   eng::startRenderer(player, {...});   // optional: without it nothing is drawn
//   eng::startInput(player);
//   eng::startUi(player);                 // layout, drawing, pointer processing
//   auto root = eng::Object::create("UIRoot");
//   root->add<eng::Canvas>();
//   root->add<eng::CanvasScaler>().uiScaleMode = eng::ScaleMode::ScaleWithScreenSize;
//   root->add<eng::GraphicRaycaster>();
//   eng::Object::create("EventSystem")->add<eng::EventSystem>();
//   auto button = eng::Object::create("Ok", root.get());
//   button->add<eng::Image>();
//   button->add<eng::Button>().onClick.addListener([] { ... });
//
// Frame: Phase::Input processes pointers (raycasts use the layout of the last frame),
// Phase::Layout solves every rect top-down (fitters, then anchors, then layout groups),
// Phase::Render draws each canvas as one item sorted by camera depth (overlay last), sorting
// layer, order; nested canvases with override sorting are items of their own. Hits go front
// to back in exactly the reverse of that order.
//
// Visibility by scale works: a scale-0 window draws nothing and takes no hits.
#pragma once

#include "engine/ui/canvas.h"
#include "engine/ui/controls.h"
#include "engine/ui/demo.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/events.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/signal.h"
#include "engine/ui/ui_system.h"

namespace eng {

class ComponentRegistry;
void registerUiComponents(ComponentRegistry& registry);

}  // namespace eng
