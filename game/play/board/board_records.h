// The board's two records, BoxManager ("which cards lie in which box") and LevelManager ("which
// orders, which ingredients delivered, how many cards wait"), are one state saved in two files.
// Each file holds its own record and a copy of the other's from the same write, under one
// serial that grows whenever the pair changes, so either file alone gives a consistent board:
//
//   board_records::Prepare();            // before either record is saved (both OnSave call it)
//   board_records::Resolve(box, level);  // once both records were read at the start
//
// At the start the newest consistent pair wins: both files agreeing, or the one readable file
// (the other damaged or missing), or the later write when the process ended between the two.
// With no consistent pair the level starts afresh (player progress and opened boxes kept) and
// one line says so; the level never resumes half. Main thread only.
#pragma once

namespace game {

class BoxManager;
class LevelManager;

namespace board_records {

// Flushes both controls' parsed lists into the records, gives a changed pair the next serial
// and puts each record's copy of the other in place. An unchanged pair keeps its serial, so
// its files are not written again.
void Prepare();

// Picks the pair the board starts from, once both managers have read their local files (either
// may be null: it is then looked up among the stored managers).
void Resolve(BoxManager* box, LevelManager* level);

}  // namespace board_records
}  // namespace game
