// The extended value: IEEE 754 double-extended (64-bit significand, 15-bit
// exponent, denormals), every operation rounded to nearest, ties to even.
//
// Two implementations share one narrow interface:
//  - extended_x87.h: the processor's own 80-bit format (x86 long double);
//  - extended_soft.h: a software version of the same format, for processors
//    without it, selected by QUOVARA_SOFTWARE_EXTENDED.
//
// Addition, subtraction, multiplication and division are checked after every
// operation: x/0 with x != 0 throws EZeroDivide, 0/0 throws EInvalidOp and a
// result beyond the largest finite magnitude throws EOverflow. Underflow and
// inexact results are silent. No infinity or NaN can ever be produced, and no
// global floating-point state is read or left behind.
//
// Interface (both implementations):
//   Extended()                          positive zero
//   static Extended fromInt64(int64_t)  exact
//   static Extended fromParts(uint64_t significand, int exp2)
//                                       significand * 2^exp2, rounded once
//   + - * /  (checked), unary -, abs()
//   == != < <= > >=
//   bool isNegative()                   sign bit (true for -0)
//   bool isZero()
//   bool isBelowNormal()                zero or denormal (exponent field 0)
//   int  exponent2()                    e with 2^e <= |x| < 2^(e+1); x normal
//   int64_t roundToInt64()              nearest, ties to even; EInvalidOp
//                                       outside the signed 64-bit range
//   int64_t floorToInt64()              toward minus infinity; EInvalidOp
//                                       outside the signed 64-bit range
//   uint16_t signExponentBits(), uint64_t significandBits()
//                                       the 80-bit pattern, for exact tests
#pragma once

#if defined(QUOVARA_SOFTWARE_EXTENDED) && QUOVARA_SOFTWARE_EXTENDED
#include "extended_soft.h"
#else
#include "extended_x87.h"
#endif
