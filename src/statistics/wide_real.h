// A real and its rounding error carried along: about 128 significant bits
// from pairs of 64-bit reals, for the sums that the refinement of an
// estimation must get right where the reals alone lose digits. Every step is
// an exact transformation of the 64-bit arithmetic (the error of a sum or a
// product is itself a real), so nothing here depends on a wider type.
#pragma once

#include "platform/types.h"

struct WIDE_REAL {
    Real HI = 0, LO = 0;  // the value is HI + LO, |LO| at most half an ulp of HI
};

// a + b exactly as a pair.
inline WIDE_REAL TWO_SUM(Real a, Real b) {
    Real s = a + b;
    Real v = s - a;
    Real e = (a - (s - v)) + (b - v);
    return {s, e};
}

// a + b as a pair when |a| >= |b| or a is 0.
inline WIDE_REAL QUICK_TWO_SUM(Real a, Real b) {
    Real s = a + b;
    return {s, b - (s - a)};
}

constexpr Real HALVES_SPLITTER = 4294967297.0L;  // 2^32 + 1

// The upper and lower 32 bits of a 64-bit mantissa: their products are exact.
inline void SPLIT_HALVES(Real a, Real& high, Real& low) {
    Real t = HALVES_SPLITTER * a;
    high = t - (t - a);
    low = a - high;
}

// a × b exactly as a pair.
inline WIDE_REAL TWO_PRODUCT(Real a, Real b) {
    Real p = a * b;
    Real ah, al, bh, bl;
    SPLIT_HALVES(a, ah, al);
    SPLIT_HALVES(b, bh, bl);
    Real e = ((ah * bh - p) + ah * bl + al * bh) + al * bl;
    return {p, e};
}

inline WIDE_REAL WIDE_ADD(const WIDE_REAL& x, const WIDE_REAL& y) {
    WIDE_REAL s = TWO_SUM(x.HI, y.HI);
    return QUICK_TWO_SUM(s.HI, s.LO + (x.LO + y.LO));
}

inline WIDE_REAL WIDE_NEGATE(const WIDE_REAL& x) { return {-x.HI, -x.LO}; }

inline WIDE_REAL WIDE_TIMES(const WIDE_REAL& x, const WIDE_REAL& y) {
    WIDE_REAL p = TWO_PRODUCT(x.HI, y.HI);
    return QUICK_TWO_SUM(p.HI, p.LO + (x.HI * y.LO + x.LO * y.HI));
}

inline WIDE_REAL WIDE_TIMES_REAL(const WIDE_REAL& x, Real y) {
    WIDE_REAL p = TWO_PRODUCT(x.HI, y);
    return QUICK_TWO_SUM(p.HI, p.LO + x.LO * y);
}

inline WIDE_REAL WIDE_DIVIDE_REAL(const WIDE_REAL& x, Real y) {
    Real q = x.HI / y;
    WIDE_REAL r = WIDE_ADD(x, WIDE_NEGATE(TWO_PRODUCT(q, y)));
    return QUICK_TWO_SUM(q, r.HI / y);
}

// The nearest real.
inline Real ROUNDED(const WIDE_REAL& x) { return x.HI + x.LO; }
