// The engine core in one include: objects, components, routines, tasks, time and the player.
#pragma once

#include "engine/core/application.h"
#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/player.h"
#include "engine/core/prefs.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/scenes.h"
#include "engine/core/task.h"
#include "engine/core/template.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
