// A game server answer as the HTTP manager reads it: the envelope, the answer logged with its
// secrets masked, and the typed "data" of every server message.
#include "framework/data/secret_mask.h"
#include "framework/net/http_messages.h"
#include "tests/fuzz/fuzz_target.h"

namespace {

template <class R>
void readAs(int protocolId, std::string_view text) {
    (void)gf::ReadAnswer<R>(protocolId, text);
}

}  // namespace

GF_FUZZ_TARGET(server_answer) {
    gf_fuzz::quietLog();
    auto text = gf_fuzz::text(data, size);
    std::string why;
    (void)gf::ReadEnvelope(text, &why);
    (void)gf::MaskSecrets(text);
    readAs<gf::ResponseServerTime>(2, text);
    readAs<gf::ResponseLoginInfo>(3, text);
    readAs<gf::ResponseDataVersion>(4, text);
    readAs<gf::ResponsePlayerData>(6, text);
    readAs<gf::ResponseOtherPlayerData>(8, text);
    readAs<gf::ResponseAllVersion>(12, text);
    readAs<gf::ResponseUserIsExists>(13, text);
    readAs<gf::ResponseBindInfo>(14, text);
    readAs<gf::ResponseLoginOut>(15, text);
    readAs<gf::ResponseKeys>(17, text);
    readAs<gf::ResponseGetAttachement>(19, text);
    readAs<gf::ResponseDeviceId>(99, text);
    return 0;
}
