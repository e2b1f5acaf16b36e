/*
 * Mixes voices through a tree of group buses into interleaved stereo, steered by commands queued
 * from another thread. Send numbers and queues a command; Render applies all that are waiting,
 * then works in blocks of at most kBlockFrames. In a block, active voices add themselves to their
 * group's bus, as a stream, by the fast mono path or by the general one, and the buses then fold
 * down to group 0, which writes the output. Results go back through atomics: the status of each
 * voice, silent_ and processed_.
 */
#include "engine/audio/MixerCore.hpp"

// The render loops are simple sums and products over blocks; let GCC turn
// them into vector code even in -O2 builds.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC optimize("tree-vectorize")
#endif

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioStream.hpp"

namespace engine {
namespace {

// Inline by hand: helpers from other headers are not inlined into code built
// with other optimisation settings.
inline float Clip(float v) { return v > 1.0f ? 1.0f : (v < -1.0f ? -1.0f : v); }

}  // namespace

MixerCore::MixerCore(int sampleRate, const std::vector<int>& groupParents)
    : sampleRate_(sampleRate),
      groupCount_(std::clamp(static_cast<int>(groupParents.size()), 1, kMaxGroups)),
      voiceBuffer_(kBlockFrames * 2),
      streamBuffer_(kBlockFrames),
      groupBuffers_(static_cast<std::size_t>(kMaxGroups) * kBlockFrames * 2) {
  for (int g = 1; g < groupCount_; ++g) {
    const int parent = groupParents[g];
    // A parent must have a lower index than its child, or the single downward pass in RenderBlock
    // would miss its sound. Anything else hangs under group 0: with parents {0, 0, 1, 5}, group 3
    // asks for 5 and gets 0.
    groups_[g].parent = parent >= 0 && parent < g ? parent : 0;
  }
}

bool MixerCore::Send(Command command) {
  // The number is used up only if the push succeeds. After five sent commands a refused one leaves
  // sent_ at 5, and the next accepted one is number 6, so the sequence has no gaps.
  command.sequence = sent_ + 1;
  if (!queue_.Push(command)) return false;
  ++sent_;
  return true;
}

void MixerCore::Render(float* stereo, int frames) {
  Command command;
  // Commands take effect only here, before the first block, so settings hold still for the whole
  // call.
  while (queue_.Pop(command)) {
    Apply(command);
    drained_ = command.sequence;
  }
  while (frames > 0) {
    const int n = std::min(frames, kBlockFrames);
    RenderBlock(stereo, n);
    stereo += 2 * n;
    frames -= n;
  }
  // A paused voice is still active and so keeps the mix from counting as silent, as does a filter
  // that is still ringing.
  bool silent = true;
  for (const Voice& voice : voices_) silent = silent && !voice.active;
  for (int g = 0; g < groupCount_; ++g) silent = silent && groups_[g].filter.idle();
  // Stored before processed_, so a reader that sees the new sequence there also sees the silence
  // flag of that render or a later one.
  silent_.store(silent, std::memory_order_release);
  // Published after rendering: nothing sent up to here is in use any more.
  processed_.store(drained_, std::memory_order_release);
}

void MixerCore::Apply(const Command& c) {
  using Kind = Command::Kind;
  if (c.kind == Kind::SetGroupGain || c.kind == Kind::SetGroupFilter) {
    if (c.index < 0 || c.index >= groupCount_) return;
    Group& g = groups_[c.index];
    if (c.kind == Kind::SetGroupGain) {
      g.gain = c.gain;
      // The first level is where the group starts, not a ramp from unity.
      if (!g.levelSet) g.appliedGain = c.gain;
      g.levelSet = true;
    } else {
      // Moving between two active settings keeps the filter's state, so a sweep carries on from
      // what is ringing; coming from bypass, Set clears it.
      g.filter.Set(c.filter);
    }
    return;
  }
  if (c.index < 0 || c.index >= kMaxVoices) return;
  Voice& v = voices_[c.index];
  switch (c.kind) {
    case Kind::Play:
      // Replacing a running sound ends its generation, so whoever still watches the old run sees
      // it finish.
      if (v.active) status_[c.index].endedGeneration.store(v.generation, std::memory_order_release);
      v.clip = c.clip;
      v.stream = c.stream;
      v.generation = c.generation;
      v.position = c.position;
      // Both are set, so that the first block does not ramp from the level the previous run left
      // behind.
      v.volume = v.appliedVolume = c.volume;
      v.pitch = c.pitch;
      v.loop = c.loop;
      v.mute = c.mute;
      v.group = c.group >= 0 && c.group < groupCount_ ? c.group : 0;
      v.paused = false;
      v.active = true;
      status_[c.index].position.store(v.position, std::memory_order_relaxed);
      // Released after the position: a reader that finds this generation gets a position from this
      // run, not the last one.
      status_[c.index].generation.store(v.generation, std::memory_order_release);
      break;
    case Kind::Stop:
      if (v.active) EndVoice(c.index, v);
      v.clip = nullptr;
      v.stream = nullptr;
      break;
    case Kind::Pause:
      v.paused = true;
      break;
    case Kind::Resume:
      v.paused = false;
      break;
    case Kind::SetVolume:
      v.volume = c.volume;
      break;
    case Kind::SetPitch:
      v.pitch = c.pitch;
      break;
    case Kind::SetLoop:
      v.loop = c.loop;
      break;
    case Kind::SetMute:
      v.mute = c.mute;
      break;
    case Kind::SetGroup:
      v.group = c.group >= 0 && c.group < groupCount_ ? c.group : 0;
      break;
    case Kind::SetPosition:
      v.position = c.position;
      if (v.active) status_[c.index].position.store(v.position, std::memory_order_relaxed);
      break;
    default:
      break;
  }
}

// Takes the voice out of the mix and drops its pointers, whether it was stopped or ran out. The
// caller makes sure it was active.
void MixerCore::EndVoice(int index, Voice& voice) {
  voice.active = false;
  voice.clip = nullptr;
  voice.stream = nullptr;
  VoiceStatus& s = status_[index];
  // A stopped voice reads as silence, not as its last sound frozen.
  for (auto& channel : s.history)
    for (auto& sample : channel) sample.store(0.0f, std::memory_order_relaxed);
  // Released last, so a reader that sees the run ended also sees the cleared history.
  s.endedGeneration.store(voice.generation, std::memory_order_release);
}

// The common case, a mono effect at its own rate from a whole frame, in one
// pass straight into its bus: no interpolation and no scratch copy.
bool MixerCore::RenderMonoVoiceFast(int index, Voice& voice, int frames) {
  const AudioClip* clip = voice.clip;
  // Live clips go to the general path, which reads them sample by sample through Read, as this one
  // takes the data directly. Paused voices go there too and come out as silence.
  if (!clip || clip->live() || clip->channels() != 1 || clip->frames() == 0 || voice.paused) return false;
  if (voice.pitch != 1.0f || clip->frequency() != sampleRate_ || voice.position != std::floor(voice.position))
    return false;
  VoiceStatus& status = status_[index];
  const float target = voice.mute ? 0.0f : voice.volume;
  const float start = voice.appliedVolume;
  // Volume changes are spread over one block to avoid a step in the signal. From 1 to 0.5 in 100
  // frames the step is -0.005: the last frame gets 0.505, and the next block starts at exactly 0.5
  // because appliedVolume is then set to the target.
  const float rampStep = (target - start) / frames;
  float* __restrict bus = groupBuffers_.data() + static_cast<std::size_t>(voice.group) * kBlockFrames * 2;
  auto& history = status.history[0];
  std::uint32_t head = status.historyHead.load(std::memory_order_relaxed);
  const std::size_t count = clip->frames();
  std::size_t i = static_cast<std::size_t>(voice.position);
  int produced = 0;
  while (produced < frames) {
    if (i >= count) {
      if (!voice.loop) break;
      i = 0;
    }
    // A run ends at the block's end or the clip's, whichever is nearer. A looping clip of 100
    // frames at frame 90 fills a 64-frame block with runs of 10 and 54, and is left at frame 54.
    const int run = static_cast<int>(std::min<std::size_t>(frames - produced, count - i));
    const float* __restrict src = clip->data() + i;
    float* __restrict dst = bus + 2 * produced;
    for (int k = 0; k < run; ++k) {
      const float v = src[k] * (start + rampStep * static_cast<float>(produced + k));
      dst[2 * k] += v;
      dst[2 * k + 1] += v;
    }
    // The voice's own output is worked out again, as the bus may already hold other voices.
    // Keeping the atomic stores out of the loop above leaves that one easy to vectorise.
    for (int k = 0; k < run; ++k)
      history[(head + k) % kHistoryFrames].store(src[k] * (start + rampStep * static_cast<float>(produced + k)),
                                                 std::memory_order_relaxed);
    head += run;
    produced += run;
    i += run;
  }
  // A clip that ran out pads its history with zeros, so the head moves by a full block either way.
  for (; produced < frames; ++produced, ++head) history[head % kHistoryFrames].store(0.0f, std::memory_order_relaxed);
  status.monoHistory.store(true, std::memory_order_relaxed);
  status.historyHead.store(head, std::memory_order_release);
  busUsed_[voice.group] = true;
  voice.appliedVolume = target;
  // A loop that ends exactly with the block wraps now, so the position published stays inside the
  // clip.
  if (voice.loop && i >= count) i = 0;
  voice.position = static_cast<double>(i);
  if (i >= count && !voice.loop) {
    EndVoice(index, voice);
  } else {
    status.position.store(voice.position, std::memory_order_relaxed);
  }
  return true;
}

// A stream plays at the mixer's rate as far as its writer has got; where it
// runs dry the voice plays silence and goes on, and it ends only once the
// writer has finished and everything written has been played.
void MixerCore::RenderStreamVoice(int index, Voice& voice, int frames) {
  VoiceStatus& status = status_[index];
  AudioStream& stream = *voice.stream;
  const float target = voice.mute ? 0.0f : voice.volume;
  const float start = voice.appliedVolume;
  const float rampStep = (target - start) / frames;
  float* mono = streamBuffer_.data();
  // A paused voice reads nothing, so the stream keeps its samples for the resume.
  const int got = voice.paused ? 0 : static_cast<int>(stream.Read(mono, static_cast<std::size_t>(frames)));
  std::fill(mono + got, mono + frames, 0.0f);
  float* __restrict bus = groupBuffers_.data() + static_cast<std::size_t>(voice.group) * kBlockFrames * 2;
  auto& history = status.history[0];
  std::uint32_t head = status.historyHead.load(std::memory_order_relaxed);
  for (int k = 0; k < frames; ++k, ++head) {
    const float v = mono[k] * (start + rampStep * static_cast<float>(k));
    bus[2 * k] += v;
    bus[2 * k + 1] += v;
    history[head % kHistoryFrames].store(v, std::memory_order_relaxed);
  }
  status.monoHistory.store(true, std::memory_order_relaxed);
  status.historyHead.store(head, std::memory_order_release);
  busUsed_[voice.group] = true;
  voice.appliedVolume = target;
  // Only samples really read count: if 200 of 256 frames arrive, the position moves by 200 and the
  // gap of 56 does not advance it.
  voice.position += got;
  // A paused voice is not ended here, even when its stream has nothing left.
  if (!voice.paused && stream.drained()) {
    EndVoice(index, voice);
  } else {
    status.position.store(voice.position, std::memory_order_relaxed);
  }
}

void MixerCore::RenderVoice(int index, Voice& voice, int frames) {
  if (voice.stream) {
    RenderStreamVoice(index, voice, frames);
    return;
  }
  // The rest handles whatever the fast path turned down: stereo, live, paused, resampled or
  // missing clips. It renders to a scratch buffer first, then copies that to the history and adds
  // it to the bus.
  if (RenderMonoVoiceFast(index, voice, frames)) return;
  status_[index].monoHistory.store(false, std::memory_order_relaxed);
  float* out = voiceBuffer_.data();
  VoiceStatus& status = status_[index];
  const AudioClip* clip = voice.clip;
  const float target = voice.mute ? 0.0f : voice.volume;
  const float start = voice.appliedVolume;
  const float rampStep = (target - start) / frames;
  int produced = 0;
  if (clip && clip->frames() > 0 && !voice.paused) {
    // Clip frames per output frame: a 22050 Hz clip at pitch 1.5 in a 44100 Hz mix gives 0.75. At
    // pitch 0 the step is 0, so the voice holds one frame and does not reach its end.
    const double step = std::max(0.0, static_cast<double>(voice.pitch)) * clip->frequency() / sampleRate_;
    const double length = static_cast<double>(clip->frames());
    const bool stereo = clip->channels() == 2;
    double pos = voice.position;
    const std::size_t count = clip->frames();
    // This also holds when pitch and rate cancel out, as with a 22050 Hz clip at pitch 2 in a
    // 44100 Hz mix.
    if (step == 1.0 && pos == std::floor(pos)) {
      // Playing at the clip's own rate from a whole frame: a straight copy.
      std::size_t i = static_cast<std::size_t>(pos);
      while (produced < frames) {
        if (i >= count) {
          if (!voice.loop) break;
          i = 0;
        }
        const int run = static_cast<int>(std::min<std::size_t>(frames - produced, count - i));
        float* dst = out + 2 * produced;
        if (clip->live()) {
          for (int k = 0; k < run; ++k) {
            const float gain = start + rampStep * (produced + k);
            const float l = clip->Read(i + k, 0) * gain;
            dst[2 * k] = l;
            dst[2 * k + 1] = stereo ? clip->Read(i + k, 1) * gain : l;
          }
        } else if (stereo) {
          const float* src = clip->data() + 2 * i;
          for (int k = 0; k < run; ++k) {
            const float gain = start + rampStep * (produced + k);
            dst[2 * k] = src[2 * k] * gain;
            dst[2 * k + 1] = src[2 * k + 1] * gain;
          }
        } else {
          const float* __restrict src = clip->data() + i;
          float* __restrict d = dst;
          // With a steady volume the gain is one constant, which spares the ramp sum per frame.
          if (rampStep == 0.0f) {
            for (int k = 0; k < run; ++k) d[2 * k] = d[2 * k + 1] = src[k] * start;
          } else {
            for (int k = 0; k < run; ++k) d[2 * k] = d[2 * k + 1] = src[k] * (start + rampStep * (produced + k));
          }
        }
        produced += run;
        i += run;
      }
      pos = static_cast<double>(i);
    } else {
      for (; produced < frames; ++produced) {
        if (pos >= length) {
          if (!voice.loop) break;
          // The remainder, not one subtraction, as a step can be longer than a very short clip: in
          // a clip of 2 frames, position 4.5 becomes 0.5.
          pos = std::fmod(pos, length);
        }
        const auto i = static_cast<std::size_t>(pos);
        const float frac = static_cast<float>(pos - static_cast<double>(i));
        std::size_t j = i + 1;
        // The last frame blends into the first when looping, and into itself otherwise, so no read
        // goes past the end.
        if (j >= clip->frames()) j = voice.loop ? 0 : i;
        const float gain = start + rampStep * produced;
        float l = clip->Read(i, 0);
        // Linear interpolation: a quarter of the way from 0.4 to 0.8 gives 0.5.
        if (frac != 0.0f) l += (clip->Read(j, 0) - l) * frac;
        float r = l;
        if (stereo) {
          r = clip->Read(i, 1);
          if (frac != 0.0f) r += (clip->Read(j, 1) - r) * frac;
        }
        out[2 * produced] = l * gain;
        out[2 * produced + 1] = r * gain;
        pos += step;
      }
    }
    // Either loop above can stop exactly at or past the end; wrapping here keeps the stored
    // position inside the clip.
    if (voice.loop && pos >= length) pos = std::fmod(pos, length);
    voice.position = pos;
  }
  // Fills what the clip did not: the tail after its end, or the whole block when paused or without
  // a clip.
  std::memset(out + 2 * produced, 0, sizeof(float) * 2 * (frames - produced));
  // Updated even while paused, so a resumed voice starts at its latest volume instead of ramping
  // from an old one.
  voice.appliedVolume = target;

  std::uint32_t head = status.historyHead.load(std::memory_order_relaxed);
  for (int f = 0; f < frames; ++f, ++head) {
    status.history[0][head % kHistoryFrames].store(out[2 * f], std::memory_order_relaxed);
    status.history[1][head % kHistoryFrames].store(out[2 * f + 1], std::memory_order_relaxed);
  }
  status.historyHead.store(head, std::memory_order_release);

  float* __restrict bus = groupBuffers_.data() + static_cast<std::size_t>(voice.group) * kBlockFrames * 2;
  const float* __restrict mixed = out;
  for (int s = 0; s < 2 * frames; ++s) bus[s] += mixed[s];
  busUsed_[voice.group] = true;

  if (!voice.paused) {
    // A clip that ends exactly with the block has filled it and is not ended yet; the next block
    // produces nothing and ends it then. An empty clip ends at once, unless it loops.
    if (!clip || (produced < frames && !voice.loop)) {
      EndVoice(index, voice);
    } else {
      status.position.store(voice.position, std::memory_order_relaxed);
    }
  }
}

void MixerCore::RenderBlock(float* stereo, int frames) {
  std::memset(groupBuffers_.data(), 0, sizeof(float) * groupCount_ * kBlockFrames * 2);
  busUsed_.fill(false);
  for (int v = 0; v < kMaxVoices; ++v)
    if (voices_[v].active) RenderVoice(v, voices_[v], frames);
  // Children have higher indices than their parents: fold from the leaves up.
  for (int g = groupCount_ - 1; g >= 0; --g) {
    Group& group = groups_[g];
    float* bus = groupBuffers_.data() + static_cast<std::size_t>(g) * kBlockFrames * 2;
    // A silent bus with no filter tail still ringing adds nothing anywhere.
    if (g != 0 && !busUsed_[g] && group.filter.idle()) {
      // Nobody hears this bus, so a gain change needs no ramp; the next sound starts at the new
      // level.
      group.appliedGain = group.gain;
      continue;
    }
    // Filtered before the gain is looked at, so the filter keeps following the signal while its
    // group is turned down to zero.
    group.filter.Process(bus, frames);
    // Both gains must be zero: a group just turned down still needs this block to ramp from its
    // old level.
    if (g != 0 && group.gain == 0.0f && group.appliedGain == 0.0f) continue;
    // Marks the parent before the pass reaches it, or a parent with no voices of its own would be
    // skipped and this sound lost.
    if (g != 0) busUsed_[group.parent] = true;
    const float start = group.appliedGain;
    const float step = (group.gain - start) / frames;
    float* dest = g == 0 ? stereo : groupBuffers_.data() + static_cast<std::size_t>(group.parent) * kBlockFrames * 2;
    // Group 0 assigns rather than adds, so the caller's buffer needs no clearing and is filled
    // even when nothing plays. Only this last stage clips: two voices at 0.8 and 0.6 may sum to
    // 1.4 on a bus, and a lower gain can still bring that back in range.
    if (g == 0) {
      for (int f = 0; f < frames; ++f) {
        const float gain = start + step * f;
        dest[2 * f] = Clip(bus[2 * f] * gain);
        dest[2 * f + 1] = Clip(bus[2 * f + 1] * gain);
      }
    } else {
      for (int f = 0; f < frames; ++f) {
        const float gain = start + step * f;
        // Gains multiply on the way down: a voice in a group at 0.5 whose parent is also at 0.5
        // reaches group 0 at a quarter of its level.
        dest[2 * f] += bus[2 * f] * gain;
        dest[2 * f + 1] += bus[2 * f + 1] * gain;
      }
    }
    group.appliedGain = group.gain;
  }
}

}  // namespace engine
