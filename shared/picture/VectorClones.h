#pragma once

// Marks a per-pixel loop for an AVX2 version beside the baseline one, chosen at run time.
// Both give the same bits: every operation is a correctly rounded IEEE operation, and
// contraction into fused multiply-adds is off everywhere. TV_NO_SIMD leaves the baseline only.
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__) && !defined(TV_NO_SIMD)
#define TV_VECTOR_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define TV_VECTOR_CLONES
#endif
