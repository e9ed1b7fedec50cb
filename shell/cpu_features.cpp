#include "shell/cpu_features.h"

#include <cpuid.h>

namespace {

int32_t gAvx2Tested = 0;
int32_t gAvx2Answer = 0;
int32_t gAvx512Tested = 0;
int32_t gAvx512Answer = 0;

constexpr uint32_t kFmaBit = 1u << 12;       // leaf 1 ECX
constexpr uint32_t kOsxsaveBit = 1u << 27;   // leaf 1 ECX
constexpr uint32_t kAvxBit = 1u << 28;       // leaf 1 ECX
constexpr uint32_t kAvx2Bit = 1u << 5;       // leaf 7 EBX
constexpr uint64_t kAvxStateBits = 0x6;      // XMM and YMM state
// AVX-512 F (16), DQ (17), BW (30) and VL (31), leaf 7 EBX.
constexpr uint32_t kAvx512Bits = (1u << 16) | (1u << 17) | (1u << 30) | (1u << 31);
constexpr uint64_t kAvx512StateBits = 0xE6;  // XMM, YMM, opmask and both halves of the ZMM state

CpuFeatureBits ReadCpuFeatureBits() {
    CpuFeatureBits bits;
    unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
    const unsigned maxLeaf = __get_cpuid_max(0, nullptr);
    if (maxLeaf >= 1 && __get_cpuid(1, &eax, &ebx, &ecx, &edx)) bits.leaf1Ecx = ecx;
    if (maxLeaf >= 7) {
        __cpuid_count(7, 0, eax, ebx, ecx, edx);
        bits.leaf7Ebx = ebx;
    }
    if (maxLeaf >= 0xD) {
        __cpuid_count(0xD, 0, eax, ebx, ecx, edx);
        bits.leafDEax = eax;
    }
    if (bits.leaf1Ecx & kOsxsaveBit) {
        uint32_t low = 0, high = 0;
        __asm__ volatile("xgetbv" : "=a"(low), "=d"(high) : "c"(0));
        bits.xcr0 = (static_cast<uint64_t>(high) << 32) | low;
    }
    return bits;
}

}  // namespace

int32_t Avx2Usable(const CpuFeatureBits& bits) {
    int level = 0;
    if (bits.leaf1Ecx & kAvxBit) level = (bits.leaf7Ebx & kAvx2Bit) ? 2 : 1;
    const bool osxsave = (bits.leaf1Ecx & kOsxsaveBit) != 0;
    const bool supported = (bits.leafDEax & kAvxStateBits) == kAvxStateBits;
    // What the processor supports is not enough: the system must have enabled
    // the AVX state, and the preview's kernels use FMA as well.
    const bool enabled = (bits.xcr0 & kAvxStateBits) == kAvxStateBits;
    const bool fma = (bits.leaf1Ecx & kFmaBit) != 0;
    return osxsave && supported && enabled && fma && level == 2 ? 1 : 0;
}

void OverrideHasAvx2(int32_t answer) {
    gAvx2Tested = answer >= 0 ? 1 : 0;
    gAvx2Answer = answer > 0 ? 1 : 0;
}

int32_t HasAvx2() {
    if (gAvx2Tested) return gAvx2Answer;
    gAvx2Answer = Avx2Usable(ReadCpuFeatureBits());
    gAvx2Tested = 1;
    return gAvx2Answer;
}

int32_t Avx512Usable(const CpuFeatureBits& bits) {
    const bool instructions = (bits.leaf7Ebx & kAvx512Bits) == kAvx512Bits;
    // As for AVX2: the system must save the opmask and ZMM registers too.
    const bool supported = (bits.leafDEax & kAvx512StateBits) == kAvx512StateBits;
    const bool enabled = (bits.xcr0 & kAvx512StateBits) == kAvx512StateBits;
    return Avx2Usable(bits) && instructions && supported && enabled ? 1 : 0;
}

void OverrideHasAvx512(int32_t answer) {
    gAvx512Tested = answer >= 0 ? 1 : 0;
    gAvx512Answer = answer > 0 ? 1 : 0;
}

int32_t HasAvx512() {
    if (gAvx512Tested) return gAvx512Answer;
    gAvx512Answer = Avx512Usable(ReadCpuFeatureBits());
    gAvx512Tested = 1;
    return gAvx512Answer;
}
