/*
 * Adds the play code's component types to the engine's registry in a single call; a new component
 * here needs both its include and its own add line, and the order of the lines carries no
 * dependency visible in this function.
 */
#include "game/play/register.h"

#include "game/play/board/box.h"
#include "game/play/board/card.h"
#include "game/play/board/cards_mesh_group.h"
#include "game/play/board/game_control.h"
#include "game/play/board/put_card_view.h"
#include "game/play/gm/gm_window.h"
#include "game/play/guide/event_permeate.h"
#include "game/play/guide/guide_view.h"
#include "game/play/shared/ui_groups.h"

namespace game {

void RegisterPlayComponents(eng::ComponentRegistry& registry) {
    registry.add<GameControl>();
    registry.add<Box>();
    registry.add<Card>();
    registry.add<PutCardView>();
    registry.add<RawImageGroup>();
    registry.add<imageGroup>();
    registry.add<gradeGroup>();
    registry.add<GMWindow>();
    registry.add<EventPermeate>();
    registry.add<GuideView>();
    registry.add<cardsMeshGroup>();
}

}  // namespace game
