// The program's basic types: one real type, single-byte texts, and the
// fixed vectors and matrices that every Part indexes from 1.
#pragma once

#include <cassert>
#include <cstddef>
#include <string>

// All data and results: a 64-bit mantissa on x86-64, far beyond the
// eleven significant digits that any printed figure shows.
using Real = long double;

// A text of single-byte code page 437 characters (at most 255 by convention).
using TEXT = std::string;

constexpr int MAX_VARS = 25;    // variables of a data set
constexpr int MAX_OBS = 400;    // observations of a data set
constexpr int OBS_SLOTS = 401;  // one spare slot for the row beyond the capacity
constexpr int MAX_TEXT = 255;   // longest text
constexpr int MAX_NAME = 10;    // longest variable name

// A vector of N elements indexed 1..N. Index 0 exists but is never used,
// so that the algorithms read as written, with checked indexes.
template <class T, int N>
struct VECTOR {
    T ITEMS[N + 1]{};
    T& operator[](int i) {
        assert(i >= 1 && i <= N);
        return ITEMS[i];
    }
    const T& operator[](int i) const {
        assert(i >= 1 && i <= N);
        return ITEMS[i];
    }
    static constexpr int SIZE = N;
};

// A matrix of R rows by C columns, indexed [1..R][1..C].
template <class T, int R, int C>
struct MATRIX {
    VECTOR<T, C> ROWS[R + 1]{};
    VECTOR<T, C>& operator[](int i) {
        assert(i >= 1 && i <= R);
        return ROWS[i];
    }
    const VECTOR<T, C>& operator[](int i) const {
        assert(i >= 1 && i <= R);
        return ROWS[i];
    }
};

using REAL_VARS = VECTOR<Real, MAX_VARS>;  // one real per variable
using REAL_OBS = VECTOR<Real, OBS_SLOTS>;  // one real per observation slot
using BOOL_VARS = VECTOR<bool, MAX_VARS>;
using BOOL_OBS = VECTOR<bool, OBS_SLOTS>;
using INT_VARS = VECTOR<int, MAX_VARS>;
using NAME_LIST = VECTOR<TEXT, MAX_VARS>;              // names of at most 10 characters
using OBS_TABLE = MATRIX<Real, MAX_VARS, OBS_SLOTS>;   // [variable][observation]
using FLAG_TABLE = MATRIX<bool, MAX_VARS, OBS_SLOTS>;  // [variable][observation]
using SQUARE = MATRIX<Real, MAX_VARS, MAX_VARS>;

// Results that cannot be computed, and correlations that cannot be formed.
constexpr Real MISSING_MARK = 1.0E38L;
constexpr Real CORR_OVERFLOW = 12345.0L;
