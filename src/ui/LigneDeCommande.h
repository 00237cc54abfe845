// The program's own options, read before any window exists: --help and --version need no display.
#pragma once

#include <optional>
#include <ostream>

namespace kestrin {

// Answers --help and --version on `sortie`, refuses any other argument on `erreurs`, and lets
// Qt's own options (-platform, -display, -style...) through, with their values. Returns the exit
// status when the program must stop there, nothing when the game starts.
std::optional<int> lireLigneDeCommande(int argc, const char* const argv[], std::ostream& sortie,
                                       std::ostream& erreurs);

}  // namespace kestrin
