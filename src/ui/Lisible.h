// A text that comes from outside (a file name, an argument), made safe to print on a terminal.
#pragma once

#include <string>
#include <string_view>

namespace kestrin {

// Control characters become \xNN, so the text stays on one line and cannot drive the terminal.
std::string lisible(std::string_view texte);

}  // namespace kestrin
