// The engine's stored preferences file.
#include "engine/core/prefs.h"
#include "tests/fuzz/fuzz_target.h"

// Opens preferences on a scratch file made from the input bytes.
GF_FUZZ_TARGET(stored_preferences) {
    gf_fuzz::quietLog();
    auto file = gf_fuzz::scratchFile("prefs.json", data, size);
    eng::Prefs prefs(file);
    // One key is read as three types, so stored and requested types can differ.
    prefs.getInt("a");
    prefs.getFloat("a");
    prefs.getString("a");
    return 0;
}
