#pragma once

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <istream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace config {

// Where the bytes of a text come from, a piece at a time.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // Copies up to `capacity` bytes into `dst`; 0 means the bytes have run out (or reading failed).
  virtual std::size_t Read(char* dst, std::size_t capacity) = 0;
  // True when the bytes stopped because reading failed rather than because they ran out.
  virtual bool Failed() const { return false; }
};

// Bytes from a stream that the caller keeps alive.
class StreamSource : public ByteSource {
 public:
  explicit StreamSource(std::istream& in) : in_(in) {}
  // ByteSource: reads the stream until it ends or goes bad.
  std::size_t Read(char* dst, std::size_t capacity) override;
  bool Failed() const override { return in_.bad(); }

 private:
  std::istream& in_;
};

// Bytes of a file opened for reading only; the file stays open while the source lives.
class FileSource : public ByteSource {
 public:
  // Throws std::system_error carrying the open's error code (no_such_file_or_directory for a
  // missing file).
  explicit FileSource(const std::filesystem::path& path);
  // ByteSource: reads the file until it ends or a read fails.
  std::size_t Read(char* dst, std::size_t capacity) override;
  bool Failed() const override { return file_.bad(); }

 private:
  std::ifstream file_;
};

// Bytes already in memory (a downloaded body); the memory must outlive the source.
class MemorySource : public ByteSource {
 public:
  explicit MemorySource(std::string_view bytes) : rest_(bytes) {}
  // ByteSource: hands the bytes over in order.
  std::size_t Read(char* dst, std::size_t capacity) override;

 private:
  std::string_view rest_;
};

// The text encodings told apart by a byte-order mark.
enum class TextEncoding { kUtf8, kUtf16Le, kUtf16Be, kUtf32Le, kUtf32Be };

// Turns the bytes of a source into well-formed UTF-8, one piece at a time: a leading byte-order
// mark picks the encoding (UTF-8 without one) and is dropped; every ill-formed sequence becomes
// U+FFFD, so what comes out is always valid UTF-8 whatever came in.
class Utf8Text {
 public:
  // `chunkBytes` is the most read from the source at once (at least 1).
  Utf8Text(std::unique_ptr<ByteSource> source, std::size_t chunkBytes);

  // The next piece of text, valid until the next call; empty once the bytes have run out.
  std::string_view NextChunk();
  // True when the text ended because the source failed to read.
  bool Failed() const { return source_->Failed(); }
  // The encoding picked from the byte-order mark (UTF-8 until the first piece is read).
  TextEncoding encoding() const { return encoding_; }

 private:
  bool Fill();
  void DetectEncoding();
  std::string_view DecodeUtf8();
  std::string_view DecodeWide();

  std::unique_ptr<ByteSource> source_;
  std::size_t chunkBytes_;
  std::vector<char> raw_;     // one read plus room for an unfinished sequence kept from the last
  std::size_t rawBegin_ = 0;  // bytes [rawBegin_, rawEnd_) of raw_ are read but not yet decoded
  std::size_t rawEnd_ = 0;
  bool sourceEnded_ = false;
  bool encodingKnown_ = false;
  TextEncoding encoding_ = TextEncoding::kUtf8;
  std::string out_;
};

}  // namespace config
