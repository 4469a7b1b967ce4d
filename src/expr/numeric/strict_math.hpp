#pragma once

namespace quarion {

/// The elementary functions of the expression language, the same to the last bit on every machine.
/// They are built from additions, multiplications, divisions and square roots alone, which every
/// machine rounds alike, and carry about 106 bits through the work, so that the result is the
/// correctly rounded value but in cases closer to a rounding boundary than 2^-90 or so. Only
/// results in the subnormal range, below 2^-1022, may be one unit in the last place off. C library
/// functions would be faster, but differ from machine to machine in the last bit.
struct StrictMath {
  static double sin(double x);
  static double cos(double x);
  static double tan(double x);
  static double atan(double x);
  static double sinh(double x);
  static double cosh(double x);
  static double tanh(double x);
  static double asinh(double x);
  static double acosh(double x);
  static double atanh(double x);
  static double exp(double x);
  static double pow(double x, double y);
};

}  // namespace quarion
