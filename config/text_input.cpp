#include "config/text_input.h"

#include "platform/engine/utf8.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <system_error>

namespace config {

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD

// The sequence starting at `p` (a byte of 0x80 or more): its length when well formed, 0 when
// `end` cuts a well-formed start short, otherwise minus the length of its longest well-formed
// start (at least 1), which becomes one U+FFFD as decoders commonly do.
int Utf8Sequence(const unsigned char* p, const unsigned char* end) {
  const unsigned char lead = p[0];
  int trailing = 0;
  unsigned char lo = 0x80, hi = 0xBF;  // allowed range of the second byte; later ones are 80..BF
  if (lead >= 0xC2 && lead <= 0xDF) {
    trailing = 1;
  } else if (lead == 0xE0) {
    trailing = 2, lo = 0xA0;  // no overlong forms
  } else if (lead == 0xED) {
    trailing = 2, hi = 0x9F;  // no surrogates
  } else if (lead >= 0xE1 && lead <= 0xEF) {
    trailing = 2;
  } else if (lead == 0xF0) {
    trailing = 3, lo = 0x90;
  } else if (lead >= 0xF1 && lead <= 0xF3) {
    trailing = 3;
  } else if (lead == 0xF4) {
    trailing = 3, hi = 0x8F;  // nothing past U+10FFFF
  } else {
    return -1;
  }
  for (int i = 1; i <= trailing; ++i) {
    if (p + i == end) return 0;
    if (p[i] < lo || p[i] > hi) return -i;
    lo = 0x80, hi = 0xBF;
  }
  return trailing + 1;
}

bool AllAscii8(const unsigned char* p) {
  std::uint64_t word;
  std::memcpy(&word, p, sizeof word);
  return (word & 0x8080808080808080ULL) == 0;
}

}  // namespace

std::size_t StreamSource::Read(char* dst, std::size_t capacity) {
  if (!in_.good()) return 0;
  in_.read(dst, static_cast<std::streamsize>(capacity));
  return static_cast<std::size_t>(in_.gcount());
}

FileSource::FileSource(const std::filesystem::path& path) {
  errno = 0;
  file_.open(path, std::ios::in | std::ios::binary);
  if (!file_.is_open()) {
    const int error = errno != 0 ? errno : ENOENT;
    throw std::system_error(error, std::generic_category(), path.string());
  }
}

std::size_t FileSource::Read(char* dst, std::size_t capacity) {
  if (!file_.good()) return 0;
  file_.read(dst, static_cast<std::streamsize>(capacity));
  return static_cast<std::size_t>(file_.gcount());
}

std::size_t MemorySource::Read(char* dst, std::size_t capacity) {
  const std::size_t n = std::min(capacity, rest_.size());
  std::memcpy(dst, rest_.data(), n);
  rest_.remove_prefix(n);
  return n;
}

Utf8Text::Utf8Text(std::unique_ptr<ByteSource> source, std::size_t chunkBytes)
    : source_(std::move(source)), chunkBytes_(std::max<std::size_t>(chunkBytes, 1)), raw_(chunkBytes_ + 3) {}

bool Utf8Text::Fill() {
  if (sourceEnded_) return false;
  // Keep the undecoded tail (at most an unfinished sequence) and read after it.
  std::memmove(raw_.data(), raw_.data() + rawBegin_, rawEnd_ - rawBegin_);
  rawEnd_ -= rawBegin_;
  rawBegin_ = 0;
  const std::size_t got = source_->Read(raw_.data() + rawEnd_, std::min(chunkBytes_, raw_.size() - rawEnd_));
  if (got == 0) sourceEnded_ = true;
  rawEnd_ += got;
  return got != 0;
}

void Utf8Text::DetectEncoding() {
  const auto* b = reinterpret_cast<const unsigned char*>(raw_.data() + rawBegin_);
  const std::size_t n = rawEnd_ - rawBegin_;
  std::size_t mark = 0;
  if (n >= 4 && b[0] == 0x00 && b[1] == 0x00 && b[2] == 0xFE && b[3] == 0xFF) {
    encoding_ = TextEncoding::kUtf32Be, mark = 4;
  } else if (n >= 4 && b[0] == 0xFF && b[1] == 0xFE && b[2] == 0x00 && b[3] == 0x00) {
    encoding_ = TextEncoding::kUtf32Le, mark = 4;
  } else if (n >= 2 && b[0] == 0xFF && b[1] == 0xFE) {
    encoding_ = TextEncoding::kUtf16Le, mark = 2;
  } else if (n >= 2 && b[0] == 0xFE && b[1] == 0xFF) {
    encoding_ = TextEncoding::kUtf16Be, mark = 2;
  } else if (n >= 3 && b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF) {
    encoding_ = TextEncoding::kUtf8, mark = 3;
  }
  rawBegin_ += mark;
  encodingKnown_ = true;
}

std::string_view Utf8Text::NextChunk() {
  for (;;) {
    if (!encodingKnown_) {
      // A mark is up to 4 bytes; a source may hand them over one at a time.
      while (rawEnd_ - rawBegin_ < 4 && Fill()) {
      }
      DetectEncoding();
    }
    const std::string_view piece = encoding_ == TextEncoding::kUtf8 ? DecodeUtf8() : DecodeWide();
    if (!piece.empty()) return piece;
    if (sourceEnded_) return {};  // decoding after the end leaves nothing behind
    Fill();
  }
}

std::string_view Utf8Text::DecodeUtf8() {
  const auto* start = reinterpret_cast<const unsigned char*>(raw_.data() + rawBegin_);
  const auto* end = reinterpret_cast<const unsigned char*>(raw_.data() + rawEnd_);
  const unsigned char* p = start;
  const unsigned char* copiedUpTo = start;  // before it, the bytes are already in out_
  bool repaired = false;
  while (p < end) {
    if (end - p >= 8 && AllAscii8(p)) {
      p += 8;
      continue;
    }
    if (*p < 0x80) {
      ++p;
      continue;
    }
    int length = Utf8Sequence(p, end);
    if (length == 0) {
      if (!sourceEnded_) break;  // finish it once more bytes arrive
      length = -static_cast<int>(end - p);
    }
    if (length > 0) {
      p += length;
      continue;
    }
    if (!repaired) out_.clear(), repaired = true;
    out_.append(reinterpret_cast<const char*>(copiedUpTo), reinterpret_cast<const char*>(p));
    out_ += kReplacement;
    p += -length;
    copiedUpTo = p;
  }
  rawBegin_ = static_cast<std::size_t>(reinterpret_cast<const char*>(p) - raw_.data());
  if (!repaired) return {reinterpret_cast<const char*>(start), static_cast<std::size_t>(p - start)};
  out_.append(reinterpret_cast<const char*>(copiedUpTo), reinterpret_cast<const char*>(p));
  return out_;
}

std::string_view Utf8Text::DecodeWide() {
  const bool wide32 = encoding_ == TextEncoding::kUtf32Le || encoding_ == TextEncoding::kUtf32Be;
  const bool little = encoding_ == TextEncoding::kUtf16Le || encoding_ == TextEncoding::kUtf32Le;
  const std::size_t unit = wide32 ? 4 : 2;
  const auto* b = reinterpret_cast<const unsigned char*>(raw_.data());
  auto unitAt = [&](std::size_t at) -> std::uint32_t {
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < unit; ++i) v |= std::uint32_t{b[at + i]} << (8 * (little ? i : unit - 1 - i));
    return v;
  };
  out_.clear();
  std::size_t at = rawBegin_;
  while (rawEnd_ - at >= unit) {
    const std::uint32_t u = unitAt(at);
    if (!wide32 && u >= 0xD800 && u <= 0xDBFF) {
      if (rawEnd_ - at < 2 * unit) {
        if (!sourceEnded_) break;  // its partner may be in the next read
        out_ += kReplacement;
        at += unit;
        continue;
      }
      const std::uint32_t low = unitAt(at + unit);
      if (low >= 0xDC00 && low <= 0xDFFF) {
        engine::AppendUtf8(out_, 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
        at += 2 * unit;
      } else {
        out_ += kReplacement;  // the unit after it is decoded on its own
        at += unit;
      }
      continue;
    }
    engine::AppendUtf8(out_, u);  // lone low surrogates and values past U+10FFFF become U+FFFD
    at += unit;
  }
  if (sourceEnded_ && at < rawEnd_ && rawEnd_ - at < unit) {
    out_ += kReplacement;  // a unit cut short by the end
    at = rawEnd_;
  }
  rawBegin_ = at;
  return out_;
}

}  // namespace config
