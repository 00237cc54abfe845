// Control characters written out as escapes.
#include "ui/Lisible.h"

namespace kestrin {

std::string lisible(std::string_view texte) {
    static constexpr char chiffres[] = "0123456789abcdef";
    std::string sortie;
    for (const char c : texte) {
        const auto octet = static_cast<unsigned char>(c);
        // Bytes below 0x20 and DEL become escapes. Bytes from 0x80 up pass through, so UTF-8 text
        // stays whole.
        if (octet < 0x20 || octet == 0x7F) {
            sortie += "\\x";
            // High digit then low, so a tab, 0x09, prints as \x09.
            sortie += chiffres[octet >> 4];
            sortie += chiffres[octet & 0xF];
        } else {
            sortie += c;
        }
    }
    return sortie;
}

}  // namespace kestrin
