// The desktop colours the game draws with, as 0xRRGGBB, and the contrast a reader needs.
#pragma once

#include <cstdint>

namespace kestrin {

// The desktop's colour scheme, as far as the game needs it: the window's background and the text
// written on it.
struct Schema {
    std::uint32_t fond;
    std::uint32_t texte;
};

// The system colours the game asks for.
enum class CouleurSysteme {
    bordActif,        // the cells' background
    menu,             // the status line's background
    barreDefilement,  // the previews' background
};

// Their values in the classic light scheme, which the game was drawn with.
inline constexpr std::uint32_t couleurBordActif = 0xB4B4B4;
inline constexpr std::uint32_t couleurMenu = 0xF0F0F0;
inline constexpr std::uint32_t couleurBarreDefilement = 0xC8C8C8;

// The least contrast that keeps a text readable, and a line, a frame or a focus frame visible.
inline constexpr double contrasteTexte = 4.5;
inline constexpr double contrasteTrait = 3.0;

// A dark scheme: its text lighter than its window.
bool estSombre(const Schema& schema);

// A system colour in the given scheme.
std::uint32_t couleurSysteme(CouleurSysteme couleur, const Schema& schema);

// The contrast ratio of two colours, from 1 (the same) to 21 (black and white), as readers of
// the web's accessibility guidelines measure it.
double contraste(std::uint32_t a, std::uint32_t b);

}  // namespace kestrin
