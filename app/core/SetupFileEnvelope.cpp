/*
 * Writes and strictly checks a fixed binary layout: a 17-byte header, a string record with its
 * object id, a variable-length byte count, the UTF-8 text and one end byte. Encode builds it front
 * to back; Decode relies on Unwrap, which walks the same layout and stops at the first mismatch
 * with a reason. Both directions share the constants and the header table, so changing one of
 * those values also makes files saved earlier unreadable.
 */
#include "app/core/SetupFileEnvelope.hpp"

#include <array>
#include <cstdint>
#include <cstdio>
#include <limits>

#include "engine/base/Log.hpp"

namespace app {
namespace {

constexpr std::uint8_t kSerializationHeaderRecord = 0x00;
constexpr std::uint8_t kObjectStringRecord = 0x06;
constexpr std::uint8_t kMessageEndRecord = 0x0B;
constexpr std::int32_t kRootObjectId = 1;
// One type byte and four 4-byte integers come first: 1 + 4 * 4 = 17.
constexpr std::size_t kStringRecordOffset = 17;
// The string record spends one byte on its type and four on its object id before the length: 17 +
// 1 + 4 = 22.
constexpr std::size_t kLengthOffset = 22;
constexpr std::size_t kMaxLengthBytes = 5;  // 35 bits carry any 31-bit length

struct HeaderField {
  std::size_t offset;
  std::int32_t expected;
  const char* name;
};
// The entries must stay in file order without gaps: Unwrap reads each one at its offset, but
// Encode ignores the offsets and simply appends the expected values one after another.
constexpr std::array<HeaderField, 4> kHeaderFields{{
    {1, kRootObjectId, "root object id"},
    {5, -1, "header id"},
    {9, 1, "major version"},
    {13, 0, "minor version"},
}};

// Writes the low byte first whatever the host's byte order: 1 becomes 01 00 00 00 and -1 becomes
// FF FF FF FF.
void AppendInt32(std::string& out, std::int32_t value) {
  const auto bits = static_cast<std::uint32_t>(value);
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<char>((bits >> shift) & 0xFF));
}

std::optional<std::uint8_t> ByteAt(std::string_view bytes, std::size_t offset) {
  if (offset >= bytes.size()) return std::nullopt;
  return static_cast<std::uint8_t>(bytes[offset]);
}

std::optional<std::int32_t> Int32At(std::string_view bytes, std::size_t offset) {
  // The first test has to come first: the subtraction is unsigned and would wrap to a huge number
  // for an offset past the end.
  if (offset > bytes.size() || bytes.size() - offset < 4) return std::nullopt;
  std::uint32_t bits = 0;
  // Going through uint8_t keeps a byte of 0x80 or more from being sign-extended over the higher
  // bits where char is signed.
  for (std::size_t i = 0; i < 4; ++i) bits |= std::uint32_t{static_cast<std::uint8_t>(bytes[offset + i])} << (8 * i);
  return static_cast<std::int32_t>(bits);
}

std::string Hex(std::uint8_t value) {
  char text[8];
  std::snprintf(text, sizeof text, "0x%02X", value);
  return text;
}

std::string CutShort(std::string_view bytes, const char* part) {
  return "file is cut short: it ends after " + std::to_string(bytes.size()) + " bytes, inside the " + part;
}

std::string WrongRecord(std::size_t offset, const char* expected, std::uint8_t wanted, std::uint8_t found) {
  return "expected the " + std::string(expected) + " record (" + Hex(wanted) + ") at byte " + std::to_string(offset) +
         ", found " + Hex(found);
}

// Offset of the first byte that breaks UTF-8 (overlong forms, surrogates and
// code points past U+10FFFF included), or npos when the text is clean.
std::size_t FirstInvalidUtf8(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<std::uint8_t>(text[i]);
    if (lead < 0x80) {
      ++i;
      continue;
    }
    std::size_t length = 0;
    std::uint8_t low = 0x80, high = 0xBF;  // allowed range of the second byte
    // Leads 0x80 to 0xC1 and 0xF5 upwards match none of the branches and are rejected: they are
    // stray continuation bytes, overlong two-byte forms, or leads for code points that do not
    // exist.
    if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      // E0 with a second byte under A0 would spell a code point below U+0800, which fits in two
      // bytes. ED with one above 9F would spell a surrogate, U+D800 to U+DFFF.
      if (lead == 0xE0) low = 0xA0;
      if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      // By the same reasoning, F0 needs at least 90 to reach U+10000, and F4 may not go above 8F,
      // or it would pass U+10FFFF.
      if (lead == 0xF0) low = 0x90;
      if (lead == 0xF4) high = 0x8F;
    } else {
      return i;
    }
    // Must precede the reads of the following bytes, which would otherwise run off the end. A
    // sequence cut short is reported at its lead byte.
    if (text.size() - i < length) return i;
    const auto second = static_cast<std::uint8_t>(text[i + 1]);
    if (second < low || second > high) return i;
    for (std::size_t k = 2; k < length; ++k) {
      if ((static_cast<std::uint8_t>(text[i + k]) & 0xC0) != 0x80) return i;
    }
    i += length;
  }
  return std::string_view::npos;
}

// Reasons are returned rather than thrown so that a corrupt file costs one
// log line, not a crash.
std::optional<std::string> Unwrap(std::string_view bytes, std::string& error) {
  if (bytes.empty()) {
    error = "file is empty";
    return std::nullopt;
  }
  // Dereferencing without a check is fine here because the empty input has already returned, so
  // byte 0 exists.
  if (const auto type = *ByteAt(bytes, 0); type != kSerializationHeaderRecord) {
    error = WrongRecord(0, "serialization header", kSerializationHeaderRecord, type);
    return std::nullopt;
  }
  for (const auto& field : kHeaderFields) {
    const auto value = Int32At(bytes, field.offset);
    if (!value) {
      error = CutShort(bytes, "serialization header");
      return std::nullopt;
    }
    if (*value != field.expected) {
      error = "serialization header has " + std::string(field.name) + " " + std::to_string(*value) + ", expected " +
              std::to_string(field.expected);
      return std::nullopt;
    }
  }

  const auto type = ByteAt(bytes, kStringRecordOffset);
  if (!type) {
    error = CutShort(bytes, "string record");
    return std::nullopt;
  }
  if (*type != kObjectStringRecord) {
    error = WrongRecord(kStringRecordOffset, "string", kObjectStringRecord, *type);
    return std::nullopt;
  }
  const auto objectId = Int32At(bytes, kStringRecordOffset + 1);
  if (!objectId) {
    error = CutShort(bytes, "string record");
    return std::nullopt;
  }
  if (*objectId != kRootObjectId) {
    error = "string record has object id " + std::to_string(*objectId) + ", expected the root id 1";
    return std::nullopt;
  }

  // Overlong length forms (e.g. 80 00 for 0) are accepted, as the format's own
  // reader does; only the value matters.
  std::uint64_t length = 0;
  std::size_t offset = kLengthOffset;
  // Each byte carries seven bits of the length, lowest group first, and a set high bit means
  // another byte follows. For 80 01 the first byte adds 0 and the second adds 1 << 7, giving 128.
  for (std::size_t count = 0;; ++count) {
    if (count == kMaxLengthBytes) {
      error = "string length at byte 22 runs past 5 bytes";
      return std::nullopt;
    }
    const auto next = ByteAt(bytes, offset++);
    if (!next) {
      error = CutShort(bytes, "string length");
      return std::nullopt;
    }
    length |= std::uint64_t{*next & 0x7Fu} << (7 * count);
    if ((*next & 0x80) == 0) break;
  }
  // Five groups can carry 35 bits, so a length that ended properly may still be larger than a
  // signed 32-bit count allows.
  if (length > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) {
    error = "string length " + std::to_string(length) + " is beyond the format's limit of 2147483647";
    return std::nullopt;
  }
  // Comparing with the remaining bytes avoids adding an unchecked length to the offset. The
  // subtraction cannot wrap, since every length byte up to the offset was really read.
  if (length > bytes.size() - offset) {
    error = "string length " + std::to_string(length) + " runs past the end of the file (" +
            std::to_string(bytes.size() - offset) + " bytes left)";
    return std::nullopt;
  }

  const std::string_view text = bytes.substr(offset, static_cast<std::size_t>(length));
  if (const auto bad = FirstInvalidUtf8(text); bad != std::string_view::npos) {
    // The position found is relative to the text, so the text's own offset is added to name a byte
    // of the file.
    error = "string is not valid UTF-8 at byte " + std::to_string(offset + bad);
    return std::nullopt;
  }

  const std::size_t end = offset + text.size();
  const auto last = ByteAt(bytes, end);
  if (!last) {
    error = "file ends after the string, without the message-end record";
    return std::nullopt;
  }
  if (*last != kMessageEndRecord) {
    error = WrongRecord(end, "message-end", kMessageEndRecord, *last);
    return std::nullopt;
  }
  // Extra bytes are rejected: our writer never makes them, so a file that has
  // them was not written whole by us (a stale tail, a concatenation) and its
  // string cannot be trusted. The loader sets such a file aside, so nothing is lost.
  if (end + 1 != bytes.size()) {
    error = std::to_string(bytes.size() - end - 1) + " unexpected bytes after the message-end record at byte " +
            std::to_string(end);
    return std::nullopt;
  }
  return std::string(text);
}

}  // namespace

std::string SetupFileEnvelope::Encode(std::string_view json) {
  // The limit applies to bytes, not characters, since the length field counts the UTF-8 bytes.
  if (json.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
    engine::Log::Error("[SetupFileEnvelope] text of " + std::to_string(json.size()) +
                       " bytes is too long for a setup file; nothing written");
    return {};
  }
  std::string out;
  // An upper bound that avoids regrowth: 22 bytes before the length, at most 5 for the length, and
  // 1 for the end record.
  out.reserve(json.size() + kLengthOffset + kMaxLengthBytes + 1);
  out.push_back(static_cast<char>(kSerializationHeaderRecord));
  for (const auto& field : kHeaderFields) AppendInt32(out, field.expected);
  out.push_back(static_cast<char>(kObjectStringRecord));
  AppendInt32(out, kRootObjectId);
  // Mirrors the length loop in Unwrap. For 300, the low seven bits are 44, written with the
  // continuation bit as AC; the shift leaves 2, written as 02. An empty text still gets one length
  // byte, 00.
  for (auto length = static_cast<std::uint32_t>(json.size()); ; length >>= 7) {
    const auto group = static_cast<std::uint8_t>(length & 0x7F);
    if (length < 0x80) {
      out.push_back(static_cast<char>(group));
      break;
    }
    out.push_back(static_cast<char>(group | 0x80));
  }
  out.append(json);
  out.push_back(static_cast<char>(kMessageEndRecord));
  return out;
}

std::optional<std::string> SetupFileEnvelope::Decode(std::string_view bytes, std::string* error) {
  std::string reason;
  auto text = Unwrap(bytes, reason);
  if (!text) {
    // A caller that takes the reason reports it with the file's name; one line, not two.
    if (error) {
      *error = std::move(reason);
    } else {
      engine::Log::Warning("[SetupFileEnvelope] not a setup file: " + reason);
    }
  }
  return text;
}

}  // namespace app
