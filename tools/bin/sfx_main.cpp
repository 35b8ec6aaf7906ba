// gf_sfx RECIPE.json OUT.wav: synthesises one sound effect (for listening to a recipe).
#include <fstream>
#include <iostream>

#include "tools/sfx/synth.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: gf_sfx RECIPE.json OUT.wav\n";
        return 2;
    }
    std::ifstream in(argv[1]);
    auto recipe = nlohmann::json::parse(in, nullptr, false);
    // Parsing runs with exceptions off, so an unreadable or malformed recipe arrives as a
    // discarded value. The message set here then keeps synthesis from running, and both kinds of
    // failure leave through the same exit code 1.
    std::string error = recipe.is_discarded() ? "malformed JSON" : "";
    auto wav = error.empty() ? sfx::synthesize(recipe, error) : std::nullopt;
    if (!wav) {
        std::cerr << argv[1] << ": " << error << '\n';
        return 1;
    }
    std::ofstream(argv[2], std::ios::binary)
        .write(reinterpret_cast<const char*>(wav->data()),
               static_cast<std::streamsize>(wav->size()));
    return 0;
}
