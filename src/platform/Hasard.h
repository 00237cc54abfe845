// The random draw of who opens: seeded once from the clock, always below 1.
#pragma once

#include <cstdint>
#include <random>

namespace kestrin {

class Hasard {
public:
    void graine();
    float tirage();

    // 24 random bits as a float in [0, 1): every value is exact, and the largest is 1 - 2^-24.
    static float versFlottant(std::uint32_t bits);

private:
    std::mt19937 m_generateur;
};

}  // namespace kestrin
