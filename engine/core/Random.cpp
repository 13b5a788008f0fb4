#include "engine/core/Random.h"

namespace engine {
namespace {
uint64_t splitmix(uint64_t& x) {
    uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}
uint64_t rotl(uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}
}  // namespace

Random::Random(uint64_t seedValue) {
    seed(seedValue);
}

void Random::seed(uint64_t seedValue) {
    for (auto& s : s_) s = splitmix(seedValue);
}

uint64_t Random::nextU64() {
    const uint64_t result = rotl(s_[1] * 5, 7) * 9;
    const uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = rotl(s_[3], 45);
    return result;
}

int Random::intInclusive(int min, int max) {
    if (max < min) return min;
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min) + 1;
    // Rejection keeps the draw uniform for spans that do not divide 2^64.
    const uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    uint64_t r;
    do {
        r = nextU64();
    } while (r >= limit);
    return static_cast<int>(min + static_cast<int64_t>(r % span));
}

int Random::intExclusive(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    return intInclusive(min, maxExclusive - 1);
}

float Random::value01() {
    return static_cast<float>(nextU64() >> 40) * (1.0f / 16777216.0f);
}

float Random::floatInclusive(float min, float max) {
    const float t = static_cast<float>(nextU64() >> 40) * (1.0f / 16777215.0f);
    return min + (max - min) * t;
}

Random Random::fresh() {
    return Random(nextU64());
}

}  // namespace engine
