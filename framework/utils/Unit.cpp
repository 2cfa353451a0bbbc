/*
 * Reads and writes single bits through uint32_t, so bit 31, the sign bit, is shifted and masked as
 * plain unsigned data.
 */
#include "framework/utils/Unit.hpp"

#include <cstdint>
#include <stdexcept>

namespace ore {
namespace {

void CheckIndex(int index) {
    if (index < 0 || index > 31) throw std::out_of_range("index");
}

}  // namespace

std::vector<bool> Unit::GetBitList(int value) {
    std::vector<bool> bits(32);
    for (int i = 0; i < 32; ++i) bits[static_cast<size_t>(i)] = GetBitValue(value, i);
    return bits;
}

bool Unit::GetBitValue(int value, int index) {
    CheckIndex(index);
    return (static_cast<uint32_t>(value) >> index) & 1u;
}

int Unit::SetBitValue(int value, int index, bool bit) {
    CheckIndex(index);
    // With value 5 and index 1 the mask is 2: setting gives 7, clearing leaves 5.
    uint32_t mask = 1u << index;
    uint32_t v = static_cast<uint32_t>(value);
    return static_cast<int>(bit ? (v | mask) : (v & ~mask));
}

}  // namespace ore
