// The program's own options, read before any window exists: --help and --version need no display.
#pragma once

#include <optional>
#include <ostream>
#include <string_view>

namespace kestrin {

// Answers --help and --version on `sortie`, refuses any other argument on `erreurs`, and lets
// Qt's own options (-platform, -display, -style...) through, with their values. Returns the exit
// status when the program must stop there, nothing when the game starts.
std::optional<int> lireLigneDeCommande(int argc, const char* const argv[], std::ostream& sortie,
                                       std::ostream& erreurs);

// The value given to one of Qt's options that take one ("platform", "display"...), as Qt reads
// it: "-nom valeur" or "--nom valeur"; null when it is not given.
const char* valeurOptionQt(int argc, const char* const argv[], std::string_view nom);

}  // namespace kestrin
