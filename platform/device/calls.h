// Every native method the game calls, with its argument count and result kind.
#pragma once

#include <span>

namespace plat {

// Result kinds: 'v' none, 'b' boolean, 'i' int, 'l' long, 'f' float, 's' String.
struct CallSpec {
    const char* method;
    int arity;
    char kind;
};

std::span<const CallSpec> nativeCalls();
// The Java classes the calls are made on.
std::span<const char* const> nativeClasses();

}  // namespace plat
