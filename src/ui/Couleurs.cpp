#include "ui/Couleurs.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace kestrin {

namespace {

double canal(std::uint32_t rgb, int decalage) {
    const double c = ((rgb >> decalage) & 0xFF) / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(std::uint32_t rgb) {
    return 0.2126 * canal(rgb, 16) + 0.7152 * canal(rgb, 8) + 0.0722 * canal(rgb, 0);
}

// The colour `part` of the way from `fond` to `encre`, channel by channel.
std::uint32_t melange(std::uint32_t fond, std::uint32_t encre, double part) {
    std::uint32_t rgb = 0;
    for (int decalage : {16, 8, 0}) {
        const double f = (fond >> decalage) & 0xFF, e = (encre >> decalage) & 0xFF;
        rgb |= static_cast<std::uint32_t>(std::lround(f + (e - f) * part)) << decalage;
    }
    return rgb;
}

struct Teinte {
    std::uint32_t classique;
    // The same tone in any scheme: this share of the text's colour in the window's. In the
    // classic scheme, 0xB4 is 0xF0 a quarter of the way to black, 0xC8 a sixth of the way.
    double partDuTexte;
    // What is drawn on it in the scheme's text colour: the focus frame on a cell, the status
    // text on the menu colour, nothing on a preview's margin.
    double contrasteExige;
};

// In the order of CouleurSysteme.
constexpr Teinte teintes[] = {
    {couleurBordActif, 0.25, contrasteTrait},
    {couleurMenu, 0.0, contrasteTexte},
    {couleurBarreDefilement, 1.0 / 6, 1.0},
};

// A light scheme keeps the classic greys as long as its text stands out on all of them; a dark
// one, or a light one with a paler text, gets the same tones from its own colours.
bool classique(const Schema& schema) {
    if (estSombre(schema)) return false;
    return std::all_of(std::begin(teintes), std::end(teintes), [&schema](const Teinte& t) {
        return contraste(t.classique, schema.texte) >= t.contrasteExige;
    });
}

}  // namespace

bool estSombre(const Schema& schema) { return luminance(schema.texte) > luminance(schema.fond); }

double contraste(std::uint32_t a, std::uint32_t b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

std::uint32_t couleurSysteme(CouleurSysteme couleur, const Schema& schema) {
    const Teinte& t = teintes[static_cast<int>(couleur)];
    return classique(schema) ? t.classique : melange(schema.fond, schema.texte, t.partDuTexte);
}

}  // namespace kestrin
