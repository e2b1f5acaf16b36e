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

  // Transposed direct form II, in place over interleaved stereo.
  void Process(float* stereo, int frames) {
    if (k.bypass) return;
    for (int ch = 0; ch < 2; ++ch) {
      float s1 = z1[ch], s2 = z2[ch];
      for (int i = 0; i < frames; ++i) {
        const float x = stereo[2 * i + ch];
        const float y = k.b0 * x + s1;
        s1 = k.b1 * x - k.a1 * y + s2;
        s2 = k.b2 * x - k.a2 * y;
        stereo[2 * i + ch] = y;
      }
      // Keep denormals out of the state when the input falls silent.
      z1[ch] = std::fabs(s1) < 1e-20f ? 0.0f : s1;
      z2[ch] = std::fabs(s2) < 1e-20f ? 0.0f : s2;
    }
  }
};

}  // namespace engine
