// ProgramArchive.h: the class library's archive encoding as the record files and the guide
// cache use it: 32-bit integers, counts, strings with the Unicode mark, times, and object
// references with run-time class headers.
// A private detail of the programme data until the base layer's CArchive lands; the byte
// layout is the class library's. Storing appends to a byte buffer; loading reads a buffer
// whose every count and length is checked against what remains, so a damaged file raises
// ArchiveError instead of asking for more memory than the file holds.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/base/CString.h"

namespace ZANTITV::PROGRAM {

// Raised for the end of the data, a truncated item, a count beyond the data, an unknown class,
// a wrong schema or an unsupported reference.
class ArchiveError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class ProgramArchive;

// An object the archive can write and create by class name.
class ArchiveObject {
 public:
  virtual ~ArchiveObject() = default;
  virtual const char* GetArchiveClassName() const = 0;
  virtual uint16_t GetArchiveSchema() const = 0;
  virtual void Serialize(ProgramArchive& ar) = 0;
};

class ProgramArchive {
 public:
  // A storing archive.
  ProgramArchive() = default;
  // A loading archive over data, which must outlive the archive.
  explicit ProgramArchive(const std::string& data);

  bool IsStoring() const { return !loading_; }
  bool IsLoading() const { return loading_; }
  const std::string& Bytes() const { return out_; }
  bool AtEnd() const { return !loading_ || pos_ >= in_->size(); }
  size_t Remaining() const { return loading_ ? in_->size() - pos_ : 0; }
  size_t Position() const { return pos_; }
  // The clock when loading began (seconds since 1970).
  int64_t LoadTime() const { return loadTime_; }
  void SetLoadTimeForTesting(int64_t t) { loadTime_ = t; }

  // --- storing ---
  void WriteInt32(int32_t v) { WriteRaw(static_cast<uint32_t>(v), 4); }
  void WriteUInt16(uint16_t v) { WriteRaw(v, 2); }
  void WriteByte(uint8_t v) { out_.push_back(static_cast<char>(v)); }
  void WriteCount(uint32_t n);
  void WriteString(const CString& s);
  void WriteTime(int64_t t);
  // The class header the first time a class is written, a class reference after that.
  void WriteObject(ArchiveObject& object);

  // --- loading ---
  int32_t ReadInt32() { return static_cast<int32_t>(ReadRaw(4)); }
  uint16_t ReadUInt16() { return static_cast<uint16_t>(ReadRaw(2)); }
  uint8_t ReadByte() { return static_cast<uint8_t>(ReadRaw(1)); }
  uint32_t ReadCount();
  CString ReadString();
  int64_t ReadTime();
  // Reads an object reference and the object; factory makes an object for a class name and
  // schema, or null to refuse it.
  using Factory = std::function<std::unique_ptr<ArchiveObject>(const std::string& name, uint16_t schema)>;
  std::unique_ptr<ArchiveObject> ReadObject(const Factory& factory);
  // Throws unless at least n more bytes remain.
  void Require(uint64_t n) const;

 private:
  void WriteRaw(uint64_t v, int bytes);
  uint64_t ReadRaw(int bytes);

  bool loading_ = false;
  const std::string* in_ = nullptr;
  size_t pos_ = 0;
  std::string out_;
  // Storing: class name -> map number; objects take numbers too.
  std::map<std::string, uint32_t> storedClasses_;
  uint32_t storeCount_ = 1;
  // Loading: map number -> class (name, schema); object numbers are counted only.
  std::vector<std::pair<std::string, uint16_t>> loadMap_{{"", 0}};
  int64_t loadTime_ = 0;
  int depth_ = 0;  // objects being read inside one another
};

}  // namespace ZANTITV::PROGRAM
