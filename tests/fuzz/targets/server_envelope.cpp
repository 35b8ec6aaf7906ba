// A game server answer's envelope as the HTTP manager checks it first, and the answer as it is
// logged, with its secrets masked.
// fuzz: -max_len=4096
#include "framework/data/secret_mask.h"
#include "framework/net/http_messages.h"
#include "tests/fuzz/fuzz_target.h"

GF_FUZZ_TARGET(server_envelope) {
    gf_fuzz::quietLog();
    auto text = gf_fuzz::text(data, size);
    std::string why;
    (void)gf::ReadEnvelope(text, &why);
    (void)gf::MaskSecrets(text);
    return 0;
}
