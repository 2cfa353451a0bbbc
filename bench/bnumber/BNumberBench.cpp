// Cost of the economy's number type on varied operands: exponents from small amounts to far units, both
// signs, operands close together and far apart.
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "framework/core/BNumber.hpp"

namespace {

using ore::BNumber;

constexpr size_t kCount = 1024;  // a power of two, so the operand index is a mask

// Each set is built on first use and kept in a static, so the returned reference stays valid
// between runs. The slot is the seed's lowest bit: seed 1 uses sets[1] and seed 2 uses sets[0].
// Two seeds of the same parity would share a slot, and the first one asked for would decide its
// contents.
const std::vector<BNumber>& Operands(unsigned seed) {
    static std::vector<BNumber> sets[2];
    auto& v = sets[seed & 1];
    if (v.empty()) {
        std::mt19937_64 rng(seed);
        std::uniform_real_distribution<double> mantissa(1.0, 10.0);
        std::uniform_int_distribution<int> exponent(-6, 2100);
        std::uniform_int_distribution<int> near(-8, 8);
        int last = 0;
        for (size_t i = 0; i < kCount; ++i) {
            // Even positions draw a fresh exponent and odd ones stay within 8 of their
            // predecessor, clamped at -6. After -3, a step of -8 gives -11 and is raised to -6.
            const int e = (i % 2 == 0) ? exponent(rng) : std::max(-6, last + near(rng));
            last = e;
            v.emplace_back(mantissa(rng) * ((rng() % 4 == 0) ? -1.0 : 1.0), e);
        }
    }
    return v;
}

// One text per operand, so the list has kCount entries and can be indexed with the same mask as
// the operands.
std::vector<std::string> Texts(bool storage) {
    std::vector<std::string> texts;
    for (const BNumber& n : Operands(1)) texts.push_back(storage ? n.ToStorageString() : n.ToString());
    return texts;
}

template <typename Op>
void Binary(benchmark::State& state, Op op) {
    // Both sets are fetched before the loop, which keeps their generation out of the measured
    // time.
    const auto& a = Operands(1);
    const auto& b = Operands(2);
    size_t i = 0;
    for (auto _ : state) {
        // The factor 7 shares no divisor with 1024, so the second index reaches every operand once
        // in 1024 steps: steps 0, 1 and 2 pair a[0] with b[3], a[1] with b[10] and a[2] with
        // b[17]. An even factor would leave part of the second set unused.
        benchmark::DoNotOptimize(op(a[i & (kCount - 1)], b[(i * 7 + 3) & (kCount - 1)]));
        ++i;
    }
}

void BM_Add(benchmark::State& s) {
    Binary(s, [](const BNumber& x, const BNumber& y) { return x + y; });
}
void BM_Subtract(benchmark::State& s) {
    Binary(s, [](const BNumber& x, const BNumber& y) { return x - y; });
}
void BM_Multiply(benchmark::State& s) {
    Binary(s, [](const BNumber& x, const BNumber& y) { return x * y; });
}
void BM_Divide(benchmark::State& s) {
    Binary(s, [](const BNumber& x, const BNumber& y) { return x / y; });
}
void BM_Compare(benchmark::State& s) {
    Binary(s, [](const BNumber& x, const BNumber& y) { return x.CompareTo(y); });
}
void BM_Equals(benchmark::State& s) {
    Binary(s, [](const BNumber& x, const BNumber& y) { return x == y; });
}

void ParseTexts(benchmark::State& state, bool storage) {
    const auto texts = Texts(storage);
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(BNumber::Parse(texts[i & (kCount - 1)]));
        ++i;
    }
}
void BM_ParsePlainText(benchmark::State& s) {
    ParseTexts(s, false);
}
void BM_ParseStorageText(benchmark::State& s) {
    ParseTexts(s, true);
}

template <typename Op>
void Unary(benchmark::State& state, Op op) {
    const auto& a = Operands(1);
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(op(a[i & (kCount - 1)]));
        ++i;
    }
}
void BM_ToStringPlain(benchmark::State& s) {
    Unary(s, [](const BNumber& x) { return x.ToString(); });
}
void BM_ToStringDisplay(benchmark::State& s) {
    // Half of them below 100,000, which take the grouped whole-number form.
    static std::vector<BNumber> small;
    // Filled once, before timing starts. Even i takes the exponents 0, 2, 4, 1, 3 in turn, so a
    // mantissa below 10 gives less than 100,000 in size.
    if (small.empty()) {
        for (size_t i = 0; i < kCount; ++i)
            small.push_back(i % 2 ? Operands(1)[i]
                                  : BNumber(Operands(1)[i].Number(), static_cast<int>(i % 5)));
    }
    size_t i = 0;
    for (auto _ : s) {
        benchmark::DoNotOptimize(small[i & (kCount - 1)].ToString(true));
        ++i;
    }
}
void BM_ToStorageString(benchmark::State& s) {
    Unary(s, [](const BNumber& x) { return x.ToStorageString(); });
}

}  // namespace

BENCHMARK(BM_Add);
BENCHMARK(BM_Subtract);
BENCHMARK(BM_Multiply);
BENCHMARK(BM_Divide);
BENCHMARK(BM_Compare);
BENCHMARK(BM_Equals);
BENCHMARK(BM_ParsePlainText);
BENCHMARK(BM_ParseStorageText);
BENCHMARK(BM_ToStringPlain);
BENCHMARK(BM_ToStringDisplay);
BENCHMARK(BM_ToStorageString);
