// Names from outside the program that become paths: a relative path must stay inside the folder
// it is joined to, a plain name must be one component.
//
//   eng::staysInside("Textures/Cards/a")      -> true
//   eng::staysInside("Textures/../../x")      -> false   (also "/etc/x", "C:\x", "a\..\b")
//   eng::isPlainName("LevelScene")            -> true
//   eng::isPlainName("../outside")            -> false   (also "a/b", "", ".", "..")
#pragma once

#include <string_view>

namespace eng {

bool staysInside(std::string_view relativePath);
bool isPlainName(std::string_view name);

}  // namespace eng
