// A data-manager save file: deciphered with the local-data key, then read as the saved-data
// format its managers use.
#include "framework/data/json.h"
#include "framework/kernel/cipher/file_cipher.h"
#include "tests/fuzz/fuzz_target.h"

GF_FUZZ_TARGET(data_manager_file) {
    gf_fuzz::quietLog();
    auto text = gf::FileCipher::DecryptToString({data, size});
    if (text) gf::JsonHelper::GetJsonData(*text);
    // The plain text path too (a deciphered file is arbitrary text to the reader).
    gf::JsonHelper::GetJsonData(gf_fuzz::text(data, size));
    return 0;
}
