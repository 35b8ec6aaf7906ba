// A game server answer as the HTTP manager reads it: parsed once into the envelope, then the
// typed "data" of every server message read from it (ReadAnswer is the two steps in a row).
// The envelope alone and the logged answer are the target server_envelope.
#include "framework/net/http_messages.h"
#include "tests/fuzz/fuzz_target.h"

GF_FUZZ_TARGET(server_answer) {
    gf_fuzz::quietLog();
    auto tree = gf::ParseAnswer(gf_fuzz::text(data, size));
    if (!tree) return 0;
    (void)gf::ReadAnswerTree<gf::ResponseServerTime>(2, *tree);
    (void)gf::ReadAnswerTree<gf::ResponseLoginInfo>(3, *tree);
    (void)gf::ReadAnswerTree<gf::ResponseDataVersion>(4, *tree);
    (void)gf::ReadAnswerTree<gf::ResponsePlayerData>(6, *tree);
    (void)gf::ReadAnswerTree<gf::ResponseOtherPlayerData>(8, *tree);
    (void)gf::ReadAnswerTree<gf::ResponseAllVersion>(12, *tree);
    (void)gf::ReadAnswerTree<gf::ResponseUserIsExists>(13, *tree);
    (void)gf::ReadAnswerTree<gf::ResponseBindInfo>(14, *tree);
    (void)gf::ReadAnswerTree<gf::ResponseLoginOut>(15, *tree);
    (void)gf::ReadAnswerTree<gf::ResponseKeys>(17, *tree);
    (void)gf::ReadAnswerTree<gf::ResponseGetAttachement>(19, *tree);
    (void)gf::ReadAnswerTree<gf::ResponseDeviceId>(99, *tree);
    return 0;
}
