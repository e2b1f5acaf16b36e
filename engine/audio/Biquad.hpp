#pragma once
#include <cmath>

namespace engine {

// A second-order low-pass (the common cookbook form, Q = 1/sqrt 2) on up to
// two channels. A cut-off near Nyquist leaves the signal untouched rather than
// colouring it, so an "open" filter costs nothing.
struct Biquad {
  struct Coefficients {
    float b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    bool bypass = true;
  };

  static Coefficients LowPass(float cutoffHz, int sampleRate) {
    Coefficients c;
    const float nyquistGuard = 0.45f * static_cast<float>(sampleRate);
    if (!(cutoffHz < nyquistGuard)) return c;  // also catches NaN
    const float f = cutoffHz < 10.0f ? 10.0f : cutoffHz;
    const double w0 = 2.0 * M_PI * f / sampleRate;
    const double alpha = std::sin(w0) / (2.0 * M_SQRT1_2);
    const double cosw = std::cos(w0);
    const double a0 = 1.0 + alpha;
    c.b0 = static_cast<float>((1.0 - cosw) / 2.0 / a0);
    c.b1 = static_cast<float>((1.0 - cosw) / a0);
    c.b2 = c.b0;
    c.a1 = static_cast<float>(-2.0 * cosw / a0);
    c.a2 = static_cast<float>((1.0 - alpha) / a0);
    c.bypass = false;
    return c;
  }

  Coefficients k;
  float z1[2] = {0, 0};
  float z2[2] = {0, 0};

  void Set(const Coefficients& c) {
    if (k.bypass && !c.bypass) Reset();
    k = c;
  }
  // Nothing left ringing: processing silence would give silence.
  bool idle() const { return k.bypass || (z1[0] == 0 && z1[1] == 0 && z2[0] == 0 && z2[1] == 0); }
  void Reset() { z1[0] = z1[1] = z2[0] = z2[1] = 0; }

  // Transposed direct form II, in place over interleaved stereo; the two
  // channels run side by side so their chains overlap.
  void Process(float* stereo, int frames) {
    if (k.bypass) return;
    float l1 = z1[0], l2 = z2[0], r1 = z1[1], r2 = z2[1];
    for (int i = 0; i < frames; ++i) {
      const float xl = stereo[2 * i], xr = stereo[2 * i + 1];
      const float yl = k.b0 * xl + l1;
      const float yr = k.b0 * xr + r1;
      l1 = k.b1 * xl - k.a1 * yl + l2;
      r1 = k.b1 * xr - k.a1 * yr + r2;
      l2 = k.b2 * xl - k.a2 * yl;
      r2 = k.b2 * xr - k.a2 * yr;
      stereo[2 * i] = yl;
      stereo[2 * i + 1] = yr;
    }
    // Keep denormals out of the state when the input falls silent.
    auto flush = [](float v) { return std::fabs(v) < 1e-20f ? 0.0f : v; };
    z1[0] = flush(l1);
    z2[0] = flush(l2);
    z1[1] = flush(r1);
    z2[1] = flush(r2);
  }
};

}  // namespace engine
