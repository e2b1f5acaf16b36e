// Writes the app's sound effects as 16-bit mono WAV files at 44100 Hz.
// Everything is synthesised from a fixed seed, so every build makes the same
// bytes.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979323846;

using Samples = std::vector<float>;

struct Noise {
  std::uint32_t state;
  float Next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<float>(state) / 2147483648.0f - 1.0f;
  }
};

Samples Silence(double seconds) { return Samples(static_cast<std::size_t>(seconds * kRate), 0.0f); }

// A decaying sine partial added at `start`.
void Ring(Samples& s, double start, double freq, double amp, double decay, double length) {
  const auto from = static_cast<std::size_t>(start * kRate);
  const auto n = static_cast<std::size_t>(length * kRate);
  for (std::size_t i = 0; i < n && from + i < s.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double attack = std::min(1.0, t / 0.002);
    s[from + i] += static_cast<float>(amp * attack * std::exp(-t / decay) * std::sin(2 * kPi * freq * t));
  }
}

// A short filtered noise burst: the body of a click or a tick.
void Tick(Samples& s, Noise& noise, double start, double amp, double decay, double brightness) {
  const auto from = static_cast<std::size_t>(start * kRate);
  float low = 0;
  for (std::size_t i = 0; i < static_cast<std::size_t>(decay * 8 * kRate) && from + i < s.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    low += static_cast<float>(brightness) * (noise.Next() - low);
    s[from + i] += static_cast<float>(amp * std::exp(-t / decay)) * low;
  }
}

void Normalize(Samples& s, float peak) {
  float max = 0;
  for (float v : s) max = std::max(max, std::fabs(v));
  if (max > 0)
    for (float& v : s) v *= peak / max;
  // Short fades at both ends so no clip starts or stops with a pop.
  const std::size_t fade = std::min<std::size_t>(s.size() / 2, kRate / 200);
  for (std::size_t i = 0; i < fade; ++i) {
    const float g = static_cast<float>(i) / fade;
    s[i] *= g;
    s[s.size() - 1 - i] *= g;
  }
}

// The ball's shake: a low rolling rumble that swells and fades over 1.5 s.
Samples Ball() {
  Samples s = Silence(1.6);
  Noise noise{12345};
  float a = 0, b = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    a += 0.02f * (noise.Next() - a);
    b += 0.02f * (a - b);
    const double roll = 0.6 + 0.4 * std::sin(2 * kPi * 7 * t);  // rolling flutter
    const double envelope = std::sin(kPi * std::min(1.0, t / 1.6));
    s[i] = static_cast<float>(b * roll * envelope + 0.15 * envelope * std::sin(2 * kPi * 55 * t));
  }
  for (double t = 0.05; t < 1.5; t += 0.11) Tick(s, noise, t, 0.05, 0.004, 0.3);
  Normalize(s, 0.8f);
  return s;
}

// A coin's click while it spins up.
Samples CoinClick() {
  Samples s = Silence(0.12);
  Noise noise{777};
  Tick(s, noise, 0.0, 0.6, 0.002, 0.9);
  Ring(s, 0.0, 4200, 0.35, 0.02, 0.12);
  Ring(s, 0.0, 6300, 0.2, 0.012, 0.12);
  Normalize(s, 0.7f);
  return s;
}

// The coin landing: a metallic ring with inharmonic partials (played from 0.2 s).
Samples CoinLand() {
  Samples s = Silence(1.4);
  Noise noise{4242};
  Tick(s, noise, 0.2, 0.8, 0.003, 0.8);
  const double partials[] = {2350, 3460, 5170, 6820};
  const double amps[] = {0.5, 0.3, 0.2, 0.1};
  for (int k = 0; k < 4; ++k) Ring(s, 0.2, partials[k], amps[k], 0.35 / (k + 1), 1.2);
  Tick(s, noise, 0.42, 0.3, 0.002, 0.7);  // a small bounce
  Ring(s, 0.42, 2350, 0.15, 0.12, 0.9);
  Normalize(s, 0.8f);
  return s;
}

// A soft two-note chime.
Samples Chime() {
  Samples s = Silence(1.2);
  for (double f : {880.0, 1760.0, 2640.0}) Ring(s, 0.0, f, 0.4 / (f / 880.0), 0.35, 1.2);
  for (double f : {1318.5, 2637.0}) Ring(s, 0.12, f, 0.3 / (f / 1318.5), 0.4, 1.0);
  Normalize(s, 0.6f);
  return s;
}

// A quick rising pick-up blip (played from 0.1 s).
Samples PickUp() {
  Samples s = Silence(0.35);
  double phase = 0;
  for (std::size_t i = static_cast<std::size_t>(0.1 * kRate); i < s.size(); ++i) {
    const double t = static_cast<double>(i) / kRate - 0.1;
    const double f = 600 + 2400 * std::min(1.0, t / 0.12);
    phase += 2 * kPi * f / kRate;
    const double envelope = std::exp(-t / 0.07);
    s[i] = static_cast<float>(envelope * (std::sin(phase) > 0 ? 0.5 : -0.5) * 0.6 + envelope * 0.4 * std::sin(phase));
  }
  Normalize(s, 0.6f);
  return s;
}

// A wheel's ratchet. The wheel plays it from 8 s for its 5 s spin, which
// slows by the ease 1 - (1 - t)^3 over about 6.5 turns; from 8 s on there is
// a click each time one of the wheel's pegs passes, so the clicks slow as the
// wheel does and the last comes as it creeps to a stop. Before 8 s the pegs
// pass at the spin's starting rate; the random number's 0.8 s from 8 s is
// that fast ratchet too.
Samples Ratchet() {
  constexpr double kSpinFrom = 8.0;
  constexpr double kSpinTime = 5.0;
  constexpr int kPegs = 78;  // 12 a turn over 6.5 turns
  Samples s = Silence(16.0);
  Noise noise{99};
  auto click = [&](double t) {
    Tick(s, noise, t, 0.5, 0.0015, 0.85);
    Ring(s, t, 2900, 0.12, 0.006, 0.03);
  };
  // The ease's slope at the start is 3, so the first pegs pass every T / (3 N).
  const double fastest = kSpinTime / (3.0 * kPegs);
  for (double t = 0.02; t < kSpinFrom - fastest / 2; t += fastest) click(t);
  // Peg k passes when the eased turn reaches k / N: t = T (1 - (1 - k/N)^(1/3)).
  for (int k = 0; k < kPegs; ++k)
    click(kSpinFrom + kSpinTime * (1.0 - std::cbrt(1.0 - static_cast<double>(k) / kPegs)));
  Normalize(s, 0.7f);
  return s;
}

// Air rushing past: band-limited noise that sweeps up and falls away.
Samples Swoosh() {
  Samples s = Silence(0.45);
  Noise noise{2024};
  float low = 0, band = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    const float cutoff = static_cast<float>(0.03 + 0.25 * std::sin(kPi * t / 0.45));
    low += cutoff * (noise.Next() - low);
    band += cutoff * (low - band);
    s[i] = (low - band) * static_cast<float>(std::pow(std::sin(kPi * t / 0.45), 2));
  }
  Normalize(s, 0.7f);
  return s;
}

// A button's short, soft click.
Samples ButtonClick() {
  Samples s = Silence(0.06);
  Noise noise{5};
  Tick(s, noise, 0.0, 0.5, 0.0012, 0.7);
  Ring(s, 0.0, 1800, 0.4, 0.008, 0.06);
  Normalize(s, 0.6f);
  return s;
}

void Put16(std::ofstream& out, std::uint16_t v) { out.put(static_cast<char>(v & 0xFF)).put(static_cast<char>(v >> 8)); }
void Put32(std::ofstream& out, std::uint32_t v) {
  Put16(out, static_cast<std::uint16_t>(v & 0xFFFF));
  Put16(out, static_cast<std::uint16_t>(v >> 16));
}

bool WriteWav(const std::filesystem::path& path, const Samples& s) {
  std::ofstream out(path, std::ios::binary);
  const auto bytes = static_cast<std::uint32_t>(s.size() * 2);
  out.write("RIFF", 4);
  Put32(out, 36 + bytes);
  out.write("WAVEfmt ", 8);
  Put32(out, 16);
  Put16(out, 1);
  Put16(out, 1);
  Put32(out, kRate);
  Put32(out, kRate * 2);
  Put16(out, 2);
  Put16(out, 16);
  out.write("data", 4);
  Put32(out, bytes);
  for (float v : s) {
    const long q = std::lround(std::fmax(-1.0f, std::fmin(1.0f, v)) * 32767.0f);
    Put16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(q)));
  }
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  const std::vector<std::pair<std::string, std::function<Samples()>>> sounds = {
      {"Sound_ball", Ball},    {"Sound_coin_1", CoinClick}, {"Sound_coin_2", CoinLand}, {"record_2", Chime},
      {"picc_up_666", PickUp}, {"15850", Ratchet},          {"swoosh", Swoosh},         {"button_click", ButtonClick},
  };
  for (const auto& [name, make] : sounds) {
    if (!WriteWav(folder / (name + ".wav"), make())) {
      std::fprintf(stderr, "make-sounds: cannot write %s\n", name.c_str());
      return 1;
    }
  }
  return 0;
}
