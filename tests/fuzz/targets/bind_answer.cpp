// The game server's bind answer as the login reads it.
#include "game/common/login/bind_answer.h"
#include "tests/fuzz/fuzz_target.h"

GF_FUZZ_TARGET(bind_answer) {
    gf_fuzz::quietLog();
    int code = 0;
    game::login::ReadBindAnswer(gf_fuzz::text(data, size), &code);
    return 0;
}
