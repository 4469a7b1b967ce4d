/*
 * Evaluates expression text that calls the signal functions, from windows and transforms to
 * short-time analysis and resampling, and compares the results with fixed values or expected
 * failures. The cases of a list run in order and share variables: an early case assigns x, y or t
 * and later ones read them, so assignments must stay in front. Where several variables are needed,
 * one case assigns them inside numpts calls and checks the sum of their point counts.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include "expr/kit/expression_kit.hpp"

// Values with many digits are NumPy's and SciPy's.

namespace quarion::test {
namespace {

const ExpressionCase kX = {"x = {1, 4, -2, 0.5, 3, 7}", Row({1, 4, -2, 0.5, 3, 7})};
const ExpressionCase kY = {"y = {2, -1, 0, 5, 1, 1}", Row({2, -1, 0, 5, 1, 1})};

// The mean taken out is weighted by the window, and the result is divided by the window's root
// mean square. For hanning the weights are 0, 0.25, 0.75, 1, 0.75, 0.25, so the mean is 4 / 3 and
// the factor sqrt(8 / 3); the second value is (4 - 4 / 3) * 0.25 * 1.633 = 1.0887.
TEST(Signals, WindowsRemoveTheMeanAndKeepThePower) {
  ExpectResults(
      {kX,
       {"blackman(x)", Row({0, 0.7029035, -3.4426165, -0.93471209, 2.2648793, 1.4095458})},
       {"hamming(x)", Row({-0.059535312, 1.2445622, -4.2373867, -1.5373428, 1.8698788, 2.7198237})},
       {"hanning(x)", Row({-0, 1.0886621, -4.0824829, -1.3608276, 2.0412415, 2.313407})},
       {"parzen(x)", Row({-0, 1.3424397, -4.0585385, -1.8731716, 1.5609764, 3.0282941})},
       {"welch(x)", Row({-0, 1.5763974, -4.7835507, -1.9569071, 1.3046047, 3.8594557})},
       {"kaiser(x, 2)",
        Row({-0.005927064, 1.0609571, -3.9817886, -1.3518678, 2.0349075, 2.2437188})},
       {"kaiser(1:2, 1:2)", Fails("Argument 2 must be scalar")}},
      1e-6);
}

// The fft functions pad six values to eight with zeros, while the dft ones keep six. So freq
// treats three times as four and steps by 1 / (4 * 0.5) = 0.5, but dfreq steps by 1 / (2 * 0.5) =
// 1. Scaling still uses the unpadded count: fftmag(x, 1) starts with 13.5 / 6 = 2.25.
TEST(Signals, TransformsPadOnlyWhenFast) {
  ExpectResults({
      kX,
      kY,
      {"fftreal(x)", Row({13.5, -4.4748737341529, 6, 0.47487373415292, -9.5, 0.47487373415292, 6,
                          -4.4748737341529})},
      {"fftimag(x, y)", Row({8, -0.18198051533946, -7.5, 5.7175144212722, -2, 6.1819805153395, 13.5,
                             -7.7175144212722})},
      {"fftmag(x, 1)", Row({2.25, 0.97497240343391, 2.0155644370746, 0.08810304123942,
                            1.5833333333333, 0.08810304123942, 2.0155644370746, 0.97497240343391})},
      {"fftphase(x, y)",
       Row({0.5349550737861, -3.0644245949598, -1.4382447944982, 1.1445568110249, -2.9340964271546,
            1.8310843373926, 0.88708701516053, -2.2780152460719})},
      {"dftmag(x)",
       Row({13.5, 8.8459030064771, 4.8218253804965, 9.5, 4.8218253804965, 8.8459030064771})},
      {"dftphase(x)[1:2]", Row({0.89981258975874, -2.77417074897})},
      {"ifft(fftreal(x), fftimag(x))", Row({1, 4, -2, 0.5, 3, 7, 0, 0})},
      {"idft(dftreal(x), dftimag(x))", Row({1, 4, -2, 0.5, 3, 7})},
      {"freq({0, 0.5, 1})", Row({0, 0.5, 1, 1.5})},
      {"dfreq({0, 0.5})", Row({0, 1})},
      {"fftreal(none)", Row({0})},
      {"fftreal(x, 1)", Fails("Invalid type for argument 2")},
      {"fftmag(x, 1:2)", Fails("Arguments do not have compatible dimensions")},
  });
}

// Some values can be checked by hand. The first of frfreal is the sum of y over the sum of x, 8 /
// 13.5. The blockfrfphase case has the response 1 - i at index 1, whose phase is -pi / 4, hence -1
// after dividing by atan(1).
TEST(Signals, EstimatesAgreeWithTheirDefinitions) {
  ExpectResults({
      kX,
      kY,
      {"blockfftmag(x, 3, 2)", Row({6, 1.802775637732, 6, 1.802775637732})},
      {"blockfrfimag(x, y, 4, 2)", Row({0, -0.53846153846154, -0, 0.53846153846154})},
      {"frfreal(x, y)",
       Row({0.59259259259259, 0.28292873458869, -0.23589743589744, 11.873934010509,
            0.21052631578947, 11.873934010509, -0.23589743589744, 0.28292873458869})},
      {"coherence(x, y, 4, 2)", Row({0.90222763661678, 0.78268411140846, 0.9, 0.78268411140846})},
      {"hilbert(x)", Row({2.0078562569226, 4.2720018726588, 2.4342003713434, 2.9567956789605,
                          4.6165206867875, 7.1589105316382})},
      {"psd((0:5) / 4, x)", Row({7.59375, 1.4258567811865, 6.09375, 0.01164321881345,
                                 3.7604166666667, 0.01164321881345, 6.09375, 1.4258567811865})},
      {"blockfrfmag(x, -2 * x, 4, 2)", Row({2, 2, 2, 2})},
      {"blockfrfphase({1, 0, 0, 0}, {1, 1, 0, 0}, 4, 0)[1] / atan(1)", -1},
      {"blockfftreal(x, 0, 0)", Row({2.25})},
      {"fcorr(1:3, {1, 0, 0}) * 14", Row({1, 2, 3})},
      {"dcorr(1:3, {0, 1, 0}) * 14", Row({2, 3, 1})},
  });
}

// The second coefficient list of irfilter is subtracted as feedback: the second output is 0.5 * 4
// + 0.25 * 1 + 0.5 * 0.5 = 2.5. A third argument to dba divides the amplitudes, so 6 at 1000 Hz,
// where the weight is 1, gives 3.
TEST(Signals, FiltersAndWeights) {
  ExpectResults(
      {kX,
       {"irfilter(x, {0.5, 0.25}, {-0.5, 0.1})", Row({0.5, 2.5, 1.2, 0.1, 1.555, 5.0175})},
       {"saefilter((0:5) / 1000, x, 1000)", Row({1, 4, -2, 0.5, 3, 7})},
       {"saefilter(0:3, {3, 1, 3, 1}, 0.25 / 1.65)", Row({2.1, 1.9, 2.1, 1.9})},
       {"saefilter({0, 0}, 1:2, 60)", Fails("Sampling interval is zero")},
       {"dba({100, 1000}, {1, 6}, 2)", Row({0.05517, 3})},
       {"dbb({100, 1000}, {1, 1})", Row({0.5219, 1})},
       {"dbc({10, 1000}, {1, 1})", Row({0.1921, 1})},
       {"dbu({20000, 1000}, {1, 1})", Row({0.0534, 1})}},
      1e-4);
}

// The signal has amplitude 3 at 8 Hz, sampled at 64 Hz. Eight points give bins 8 Hz apart, so the
// peak is at index 1; 48 points are padded to 64, and stfreq must use that length too to read 8.
// In the vt calls the window shrinks with speed: 16 points become 8 at speed 2 and 4 at speed 4,
// and the shorter row is filled up with zeros.
TEST(ShortTime, APeakStandsAtItsFrequencyAlsoInAPaddedWindow) {
  ExpectResults({
      {"numpts(t = (0:255) / 64) + numpts(y = 3 * sin(t * 16 * acos(-1))) + numpts(c = {1, 3.9})",
       514},
      {R"x(stft(t, y, c, 8, "none", "rms", ""))x", Matrix({{0, 3, 0, 0}, {0, 3, 0, 0}})},
      {R"x(stft(t, y, 1:1, 8, "NONE", "psd", ""))x", Row({0, 2304, 0, 0})},
      {R"x(stfreq(t, 1:1, 48)[indexofmax(stft(t, y, 1:1, 48, "hanning", "rms", "db(c)"))])x", 8},
      {R"x(storder(t, 1:1, 6, {0, 4}, {2, 10}, ""))x", Row({0, 2, 4})},
      {R"x(vtorder(t, y, {1, 2}, 16, {1, 2}, {2, 4}, ""))x", Matrix({{0, 4, 8, 12}, {0, 4, 0, 0}})},
      {R"x(vtfreq(t, y, 2:2, 16, {1, 2}, {2, 4}, ""))x", Row({0, 16})},
      {R"x(vtdft(t, y, 1:1, 16, {1, 2}, {2, 4}, "none", "", "", ""))x", Row({0, 3, 0, 0})},
      {"stfreq(t, 9:9, 8)", Fails("Value out of range")},
      {R"x(stft(t, y, {1, nan}, 8, "none", "rms", ""))x", Fails("Value out of range")},
      {R"x(vtfreq(t, y, {nan}, 16, {1, 2}, {2, 4}, ""))x", Fails("Value out of range")},
      {"stfreq(t, c, 257)", Fails("Window size must not be greater than number of data points")},
  });
}

// Half a window stays free at both ends for stsegtime: 4 points over 0 to 12 put the centres
// between 2 and 10. For stsegrps the speeds are evenly spaced instead: 1.5, 2.5 and 3.5, which r
// and s reach at times 1, 3 and 8.
TEST(ShortTime, CentresAreEvenInTimeSpeedOrRevolutions) {
  ExpectResults({
      {"numpts(t = 0:12) + numpts(r = {0, 4, 12}) + numpts(s = {1, 3, 4})", 19},
      {R"(stsegtime(t, "slices", 3, 4))", Row({2, 6, 10})},
      {R"(stsegtime(t, "slices", 3, 6))", Row({3, 6, 9})},
      {R"(stsegtime(t, "STEPS", 4, 4))", Row({2, 6})},
      {R"(stsegrps(t, "slices", 3, 4, r, s, ""))", Row({1, 3, 8})},
      {R"(strsegrps(t, "slices", 3, 4, r, s, ""))", Row({2, 6, 22})},
      {R"(strsegrevs(t, "slices", 3, 4, r, s, ""))", Row({3, 4 + 20.0 / 7, 4 + 44.0 / 7})},
      {R"(vtsegtime(t, "slices", 2, 8, r, s, ""))", Row({3, 9})},
      {R"(vtsegtime(t, "slices", 4, 8, r, s, ""))", Row({2, 5, 8, 11})},
      {R"(vtsegrps(t, "steps", 0.75, 8, r, s, ""))", Row({2, 3.5})},
  });
}

TEST(ShortTime, CentresInStepsNeedAPositiveSpacing) {
  for (const char* call : {"stsegtime(t, \"steps\", %s, 4)",
                           "stsegrps(t, \"steps\", %s, 4, r, s, \"\")",
                           "strsegrps(t, \"steps\", %s, 4, r, s, \"\")",
                           "strsegrevs(t, \"steps\", %s, 4, r, s, \"\")",
                           "vtsegtime(t, \"steps\", %s, 8, r, s, \"\")",
                           "vtsegrps(t, \"steps\", %s, 8, r, s, \"\")"}) {
    // NaN needs its own case because it compares false with everything, so a plain test for a
    // spacing of zero or less would let it through.
    for (const char* spacing : {"0", "-2", "nan"}) {
      char text[96];
      std::snprintf(text, sizeof text, call, spacing);
      SCOPED_TRACE(text);
      // The first case supplies t, r and s, so that the spacing is what the second one fails on.
      ExpectResults({{"numpts(t = 0:12) + numpts(r = {0, 4, 12}) + numpts(s = {1, 3, 4})", 19},
                     {text, Fails("Value out of range")}});
    }
  }
}

// In the resampresp case the speed integrates to 0, 1 and 4 revolutions. The middle sample belongs
// at revolution 2, a third of the way from 10 to 20, which gives 40 / 3 and not the 10 found
// halfway in time.
TEST(Rotation, ResamplingEndsExactlyAtTheLastRevolution) {
  ExpectResults({
      {R"(resamptime((0:13) * 5 / 13, {0, 5}, {2, 2}, "")[13])", 5},
      {R"(resamprevs(0:4, {1, 2, 4}, {2, 2, 4}, ""))", Row({0, 2, 4, 6, 8})},
      {R"(resampresp(0:2, {0, 10, 20}, 0:2, {1, 1, 5}, ""))", Row({0, 40.0 / 3, 20})},
      {"sync2(0:4, {2, 2.5, 3, 3.5, 4, 5})", Column({2, 2.5, 3, 3.5, 4})},
  });
}

}  // namespace
}  // namespace quarion::test
