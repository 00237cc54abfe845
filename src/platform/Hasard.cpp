/*
 * Seeds a Mersenne Twister from the system clock, and turns each 32-bit draw into a float below 1
 * by keeping only its top 24 bits.
 */
#include "platform/Hasard.h"

#include <chrono>

namespace kestrin {

void Hasard::graine() {
    const auto instant = std::chrono::system_clock::now().time_since_epoch().count();
    // Both halves of the clock count feed the seed, so ticks past the low 32 bits still change it.
    std::seed_seq graine{static_cast<std::uint32_t>(instant),
                         static_cast<std::uint32_t>(static_cast<std::uint64_t>(instant) >> 32)};
    m_generateur.seed(graine);
}

float Hasard::versFlottant(std::uint32_t bits) {
    // Not std::uniform_real_distribution<float>: some libraries let it return 1.
    return static_cast<float>(bits >> 8) * (1.0f / 16777216.0f);
}

float Hasard::tirage() { return versFlottant(static_cast<std::uint32_t>(m_generateur())); }

}  // namespace kestrin
