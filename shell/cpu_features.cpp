#include "shell/cpu_features.h"

#include <cpuid.h>

#include <atomic>

namespace {

// A rule's answer for this processor, asked once, or the one a test set. The
// kernels' threads may ask first, all at once: each finds the same answer,
// and `known` is set only after `value`.
struct Answer {
    std::atomic<int32_t> known{0};
    std::atomic<int32_t> value{0};
};
Answer gAvx2;
Answer gAvx512;

constexpr uint32_t kFmaBit = 1u << 12;       // leaf 1 ECX
constexpr uint32_t kOsxsaveBit = 1u << 27;   // leaf 1 ECX
constexpr uint32_t kAvxBit = 1u << 28;       // leaf 1 ECX
constexpr uint32_t kAvx2Bit = 1u << 5;       // leaf 7 EBX
constexpr uint64_t kAvxStateBits = 0x6;      // XMM and YMM state
// AVX-512 F, DQ, BW and VL (leaf 7 EBX).
constexpr uint32_t kAvx512Bits = (1u << 16) | (1u << 17) | (1u << 30) | (1u << 31);
constexpr uint64_t kAvx512StateBits = 0xE0;  // opmask, upper halves of ZMM0-15, ZMM16-31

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

int32_t Avx512Usable(const CpuFeatureBits& bits) {
    // The wide kernels run beside the AVX2 ones and use their FMA, so they
    // need all that those need, and the system must save the wider state too.
    const bool wide = (bits.leaf7Ebx & kAvx512Bits) == kAvx512Bits;
    const bool supported = (bits.leafDEax & kAvx512StateBits) == kAvx512StateBits;
    const bool enabled = (bits.xcr0 & kAvx512StateBits) == kAvx512StateBits;
    return Avx2Usable(bits) && wide && supported && enabled ? 1 : 0;
}

namespace {

void Override(Answer& answer, int32_t value) {
    answer.value.store(value > 0 ? 1 : 0, std::memory_order_relaxed);
    answer.known.store(value >= 0 ? 1 : 0, std::memory_order_release);
}

int32_t Ask(Answer& answer, int32_t (*rule)(const CpuFeatureBits&)) {
    if (!answer.known.load(std::memory_order_acquire)) {
        answer.value.store(rule(ReadCpuFeatureBits()), std::memory_order_relaxed);
        answer.known.store(1, std::memory_order_release);
    }
    return answer.value.load(std::memory_order_relaxed);
}

}  // namespace

void OverrideHasAvx2(int32_t answer) { Override(gAvx2, answer); }
int32_t HasAvx2() { return Ask(gAvx2, Avx2Usable); }
void OverrideHasAvx512(int32_t answer) { Override(gAvx512, answer); }
int32_t HasAvx512() { return Ask(gAvx512, Avx512Usable); }
