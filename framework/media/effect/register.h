// Makes the effect module reachable by its full name ("gf::EffectModule"), so that the start-up
// chain initialises it.
#pragma once

namespace gf {

void RegisterEffectModule();

}  // namespace gf
