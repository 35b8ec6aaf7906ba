// Animation: keyframe clips on object properties (clip.h, binding.h), played by the
// single-clip ClipPlayer or by the state-machine Animator; baked VertexAnimation playback; sprite
// ParticleEmitters. All of them step in the Animation phase (AnimationSystem), after late update
// and before layout and rendering, on scaled time unless set to unscaled. Playback started
// during a frame (or between frames) moves by that frame's time in its Animation phase.
//
//   std::string error;
//   auto clip = eng::AnimationClip::fromAsset(asset, error);   // or parse(json, source, error)
//   auto& anim = lid->add<eng::ClipPlayer>();
//   anim.addClip(clip);
//   anim.play("open");
//
//   auto& animator = door->add<eng::Animator>();
//   animator.addClip(openClip);
//   animator.setController(controller);       // AnimatorController::parse(json, source, error)
//   animator.setTrigger("open");              // the next frame's transition check takes it
//   if (animator.isInState("Open")) ...
//
// Clips name their targets by path under the animated object and their properties by name
// (see binding.h): transform channels, the active flag, or any authored field of a component
// ("Image.color.a"). Tracks that do not resolve are logged once and skipped.
#pragma once

#include "engine/anim/animation_system.h"
#include "engine/anim/animator.h"
#include "engine/anim/binding.h"
#include "engine/anim/clip.h"
#include "engine/anim/clip_player.h"
#include "engine/anim/curve.h"
#include "engine/anim/mesh_renderer.h"
#include "engine/anim/particles.h"
#include "engine/anim/vertex_animation.h"

namespace eng {

class ComponentRegistry;
// ClipPlayer, Animator, VertexAnimation, MeshRenderer, ParticleEmitter.
void registerAnimComponents(ComponentRegistry& registry);

}  // namespace eng
