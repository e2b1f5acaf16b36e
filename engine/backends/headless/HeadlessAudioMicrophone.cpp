/*
 * Simulates a recording driven by Pump instead of by hardware. Start creates the clip and its
 * recorder, and each Pump turns elapsed time into whole mono samples and writes them, taken from
 * the loaded file or from a square wave at the current level. The position therefore moves only
 * while Pump is called. The feed chosen at construction decides the source, and FeedLevel can
 * change it later.
 */
#include "engine/backends/headless/HeadlessAudioMicrophone.hpp"

#include <cmath>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/Resampler.hpp"
#include "engine/audio/WavReader.hpp"
#include "engine/base/Log.hpp"
#include "engine/storage/Files.hpp"

namespace engine {
namespace {
// Half a period of the level's square wave: 441 Hz at 44100.
constexpr long long kHalfPeriod = 50;
}  // namespace

HeadlessAudioMicrophone::HeadlessAudioMicrophone(Feed feed) : feed_(feed) {}

std::unique_ptr<HeadlessAudioMicrophone> HeadlessAudioMicrophone::FromFile(const std::string& wavPath) {
  auto mic = std::make_unique<HeadlessAudioMicrophone>(Feed::File);
  std::string error;
  std::optional<std::string> bytes = Files::ReadAll(wavPath);
  std::optional<DecodedAudio> decoded;
  if (!bytes) {
    error = "cannot be read";
  } else {
    decoded = WavReader::Decode(*bytes, &error);
  }
  if (!decoded || decoded->frames() == 0) {
    Log::Warning("[HeadlessAudioMicrophone] the microphone file '" + wavPath + "' " +
                 (decoded ? std::string("holds no samples") : error) + "; the microphone hears silence");
    // The feed stays File with no samples loaded, which Pump turns into zeros, so the caller gets
    // a working microphone rather than null.
    return mic;
  }
  mic->fileRate_ = decoded->frequency;
  mic->file_.resize(decoded->frames());
  for (std::size_t f = 0; f < decoded->frames(); ++f) {
    float sum = 0;
    for (int c = 0; c < decoded->channels; ++c) sum += decoded->samples[f * decoded->channels + c];
    // Averaging the channels, not adding them, keeps the mix in range: 0.5 and 0.1 give 0.3.
    mic->file_[f] = sum / decoded->channels;
  }
  return mic;
}

std::vector<std::string> HeadlessAudioMicrophone::Devices() const {
  if (feed_ == Feed::None) return {};
  return {kDeviceName};
}

bool HeadlessAudioMicrophone::Matches(const std::string& device) const {
  // An empty name stands for the default device. With Feed::None no name matches, which makes
  // Start, End and the queries act as if no device existed.
  return feed_ != Feed::None && (device.empty() || device == kDeviceName);
}

std::shared_ptr<AudioClip> HeadlessAudioMicrophone::Start(const std::string& device, bool loop, int seconds,
                                                          int frequency) {
  if (!Matches(device)) {
    Log::Warning("[HeadlessAudioMicrophone] there is no microphone '" + device + "'");
    return nullptr;
  }
  if (seconds <= 0 || seconds > 60 || frequency < 8000 || frequency > 192000) {
    Log::Warning("[HeadlessAudioMicrophone] cannot record " + std::to_string(seconds) + " s at " +
                 std::to_string(frequency) + " Hz");
    return nullptr;
  }
  auto clip =
      std::make_shared<AudioClip>("Microphone", static_cast<std::size_t>(seconds) * frequency, 1, frequency, true);
  // Replaces a recording still in progress. The counters below restart too, so each recording
  // begins at the start of the file or wave.
  recorder_ = std::make_unique<LoopRecorder>(clip, loop);
  frequency_ = frequency;
  carry_ = 0;
  produced_ = 0;
  fileCursor_ = 0;
  // Resampled here because the target rate is known only now; file_ keeps its own rate for later
  // recordings at other rates.
  fileAtRate_ = file_.empty() ? std::vector<float>{} : Resampler::Convert(file_, 1, fileRate_, frequency);
  return clip;
}

void HeadlessAudioMicrophone::End(const std::string& device) {
  if (Matches(device)) recorder_.reset();
}

bool HeadlessAudioMicrophone::IsRecording(const std::string& device) const {
  return Matches(device) && recorder_ && recorder_->recording();
}

int HeadlessAudioMicrophone::GetPosition(const std::string& device) const {
  return Matches(device) && recorder_ ? recorder_->position() : 0;
}

bool HeadlessAudioMicrophone::FeedLevel(float amplitude) {
  if (feed_ == Feed::None) return false;
  // Also switches a file microphone to the level, and nothing switches it back.
  feed_ = Feed::Level;
  // The sign is dropped and the height capped: -0.5 gives 0.5, 3 gives 1, and NaN or infinity
  // gives silence.
  level_ = std::isfinite(amplitude) ? std::fmin(std::fabs(amplitude), 1.0f) : 0.0f;
  return true;
}

void HeadlessAudioMicrophone::Pump(double seconds) {
  // Written as a negated comparison so that NaN is rejected too.
  if (!recorder_ || !recorder_->recording() || !(seconds > 0)) return;
  // At most a quarter second is recorded per call. The fraction of a sample left over is carried
  // on: at 16000 Hz, frames of 1/60 s want 266.67 samples each and write 266, 267 and 267, which
  // is exactly 800 in three frames.
  const double wanted = std::fmin(seconds, 0.25) * frequency_ + carry_;
  // The tiny addition keeps a sum that rounding left just below a whole number from losing a
  // sample.
  const auto frames = static_cast<int>(std::floor(wanted + 1e-9));
  carry_ = wanted - frames;
  scratch_.resize(frames);
  for (int i = 0; i < frames; ++i, ++produced_) {
    if (feed_ == Feed::File) {
      scratch_[i] = fileAtRate_.empty() ? 0.0f : fileAtRate_[fileCursor_];
      if (!fileAtRate_.empty() && ++fileCursor_ >= fileAtRate_.size()) fileCursor_ = 0;
    } else {
      // Samples 0 to 49 are positive, 50 to 99 negative, and so on. The count runs on across
      // calls, so the wave does not break at frame edges.
      scratch_[i] = (produced_ / kHalfPeriod) % 2 == 0 ? level_ : -level_;
    }
  }
  recorder_->Write(scratch_.data(), frames);
}

}  // namespace engine
