/*
 * Wraps text in stages: it is split at "\n" into paragraphs, each paragraph into pieces where ICU
 * lets a line end, and pieces are joined while the caller's measure says they fit. Lines are
 * tracked as byte offsets into the paragraph and copied out once finished. A piece too wide on its
 * own is cut between code points, and its tail opens the next line.
 */
#include "engine/render/LineBreaker.hpp"

#include <unicode/ubrk.h>
#include <unicode/utext.h>

#include <memory>

namespace engine {
namespace {

std::string_view TrimEnd(std::string_view s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// UTF-8 bytes of the form 10xxxxxx sit inside a code point, so a cut before one would split it.
bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Byte offsets after each place a line may end, the paragraph's end last.
std::vector<std::size_t> BreakOpportunities(std::string_view paragraph) {
  std::vector<std::size_t> ends;
  UErrorCode status = U_ZERO_ERROR;
  // ICU calls do nothing once `status` holds a failure, so one check covers both opens. Positions
  // over UTF-8 text are byte offsets, usable on `paragraph` directly.
  std::unique_ptr<UText, decltype(&utext_close)> text(
      utext_openUTF8(nullptr, paragraph.data(), static_cast<int64_t>(paragraph.size()), &status), &utext_close);
  std::unique_ptr<UBreakIterator, decltype(&ubrk_close)> breaks(ubrk_open(UBRK_LINE, "", nullptr, 0, &status),
                                                                &ubrk_close);
  if (U_SUCCESS(status)) ubrk_setUText(breaks.get(), text.get(), &status);
  if (U_SUCCESS(status)) {
    for (int32_t end = ubrk_next(breaks.get()); end != UBRK_DONE; end = ubrk_next(breaks.get()))
      ends.push_back(static_cast<std::size_t>(end));
  } else {
    // Without the rules, spaces alone end lines.
    for (std::size_t i = 0; i < paragraph.size(); ++i)
      if (paragraph[i] == ' ') ends.push_back(i + 1);
  }
  // WrapParagraph measures only up to these ends, so the last must reach the paragraph's end.
  if (ends.empty() || ends.back() != paragraph.size()) ends.push_back(paragraph.size());
  return ends;
}

// Cuts a piece too wide for any line between code points, as many as fit on
// each line (at least one, so the cut always moves on).
void CutPiece(std::string_view piece, float maxWidth, const LineBreaker::WidthOf& widthOf,
              std::vector<std::string>& lines, std::string_view& rest) {
  while (!piece.empty()) {
    std::size_t fit = 0;
    for (std::size_t end = 1; end <= piece.size(); ++end) {
      if (end < piece.size() && IsContinuation(piece[end])) continue;
      // The first code point is taken unmeasured, or a width below one character would loop
      // forever. At one unit a byte and width 3, "abcdefgh" gives "abc" and "def", with "gh" left
      // as the rest.
      if (fit > 0 && widthOf(TrimEnd(piece.substr(0, end))) > maxWidth) break;
      fit = end;
    }
    if (fit == piece.size()) {
      rest = piece;  // the tail starts the next line
      return;
    }
    lines.emplace_back(TrimEnd(piece.substr(0, fit)));
    piece.remove_prefix(fit);
  }
  rest = {};
}

void WrapParagraph(std::string_view paragraph, float maxWidth, const LineBreaker::WidthOf& widthOf,
                   LineBreaker::Result& out) {
  std::size_t lineStart = 0, lineEnd = 0, pieceStart = 0;
  for (std::size_t end : BreakOpportunities(paragraph)) {
    if (widthOf(TrimEnd(paragraph.substr(lineStart, end - lineStart))) <= maxWidth) {
      lineEnd = end;
      pieceStart = end;
      continue;
    }
    // With width 5, "aa bb cc" overflows at "cc": "aa bb" is written out and "cc" is measured
    // again alone.
    if (lineEnd > lineStart) {
      out.lines.emplace_back(TrimEnd(paragraph.substr(lineStart, lineEnd - lineStart)));
      lineStart = lineEnd;
    }
    if (widthOf(TrimEnd(paragraph.substr(lineStart, end - lineStart))) <= maxWidth) {
      lineEnd = pieceStart = end;
      continue;
    }
    // One piece alone is wider than a line.
    out.cutInsideWord = true;
    std::string_view rest;
    CutPiece(paragraph.substr(pieceStart, end - pieceStart), maxWidth, widthOf, out.lines, rest);
    // `rest` is a view into `paragraph`, so the pointer distance is its offset.
    lineStart = static_cast<std::size_t>(rest.data() - paragraph.data());
    if (rest.empty()) lineStart = end;
    lineEnd = pieceStart = end;
  }
  // The loop writes a line only when a later piece overflows it, so the last one is still pending
  // here.
  if (lineStart < paragraph.size()) out.lines.emplace_back(TrimEnd(paragraph.substr(lineStart)));
}

}  // namespace

LineBreaker::Result LineBreaker::Wrap(std::string_view text, float maxWidth, const WidthOf& widthOf) {
  Result result;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find('\n', start);
    const std::string_view paragraph = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    if (maxWidth <= 0 || paragraph.empty()) {
      result.lines.emplace_back(paragraph);
    } else {
      WrapParagraph(paragraph, maxWidth, widthOf, result);
    }
    // Checked after the paragraph is added, so "a\n" yields "a" and an empty line, and empty text
    // one empty line.
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return result;
}

}  // namespace engine
