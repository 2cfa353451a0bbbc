#pragma once
// Bit helpers over a 32-bit int. A bit index outside 0..31 fails with std::out_of_range naming "index"
// (shifting by it would be undefined).
#include <vector>

namespace ore {

class Unit {
public:
    // The 32 bits, bit 0 first.
    static std::vector<bool> GetBitList(int value);
    static bool GetBitValue(int value, int index);
    static int SetBitValue(int value, int index, bool bit);
};

}  // namespace ore
