// Whether the processor and the system can run the preview's AVX2 and FMA code,
// and its AVX-512 code.
#pragma once

#include <cstdint>

// 1 when AVX, AVX2 and FMA are present and the system saves the AVX state; else 0.
// Computed once per load.
int32_t HasAvx2();
// Makes HasAvx2 answer `answer` (0 or 1) until called with -1, which lets it
// ask the processor again. For tests of the paths taken without AVX2.
void OverrideHasAvx2(int32_t answer);

// The raw facts the answer is made of, so that the rule can be tested on any machine.
struct CpuFeatureBits {
    uint32_t leaf1Ecx = 0;     // CPUID leaf 1, ECX
    uint32_t leaf7Ebx = 0;     // CPUID leaf 7 sub-leaf 0, EBX
    uint32_t leafDEax = 0;     // CPUID leaf 0xD sub-leaf 0, EAX
    uint64_t xcr0 = 0;         // XGETBV(0), read only when OSXSAVE is set
};

int32_t Avx2Usable(const CpuFeatureBits& bits);

// 1 when, besides HasAvx2(), AVX-512 F, VL, DQ and BW are present and the system
// saves the opmask and ZMM state; else 0. Computed once per load.
int32_t HasAvx512();
// As OverrideHasAvx2, for HasAvx512.
void OverrideHasAvx512(int32_t answer);
int32_t Avx512Usable(const CpuFeatureBits& bits);
