// ProgramArchive.cpp: the archive primitives and object references.
#include "engine/program/ProgramArchive.h"

#include <ctime>

namespace ZANTITV::PROGRAM {
namespace {

// Turns values into bytes and back, with WriteRaw and ReadRaw putting the lowest byte first.
// Storing appends to out_, loading moves pos_ through in_. Plain items carry no type, so a reader
// must ask for them in the order they were written. Classes and objects share one numbering, which
// WriteObject and ReadObject must advance in step or later class references point to the wrong
// entry.
constexpr uint16_t kNewClassTag = 0xFFFF;
constexpr uint16_t kClassTag = 0x8000;
constexpr uint16_t kBigTag = 0x7FFF;
constexpr uint32_t kBigClassTag = 0x80000000;
constexpr uint32_t kTimeMarker = 0x8000000A;

}  // namespace

ProgramArchive::ProgramArchive(const std::string& data)
    : loading_(true), in_(&data), loadTime_(static_cast<int64_t>(std::time(nullptr))) {}

void ProgramArchive::WriteRaw(uint64_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out_.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

uint64_t ProgramArchive::ReadRaw(int bytes) {
  Require(static_cast<uint64_t>(bytes));
  uint64_t v = 0;
  for (int i = 0; i < bytes; ++i) v |= static_cast<uint64_t>(static_cast<uint8_t>((*in_)[pos_ + static_cast<size_t>(i)])) << (8 * i);
  pos_ += static_cast<size_t>(bytes);
  return v;
}

void ProgramArchive::Require(uint64_t n) const {
  // Comparing with what remains, and not adding n to pos_, keeps a huge n from wrapping round and
  // passing.
  if (!loading_ || n > in_->size() - pos_) throw ArchiveError(pos_ >= in_->size() ? "end of archive" : "truncated archive");
}

void ProgramArchive::WriteCount(uint32_t n) {
  // 0xFFFF is the escape, so 65534 takes two bytes while 65535 takes six.
  if (n < 0xFFFF) {
    WriteUInt16(static_cast<uint16_t>(n));
  } else {
    WriteUInt16(0xFFFF);
    WriteRaw(n, 4);
  }
}

uint32_t ProgramArchive::ReadCount() {
  uint16_t w = ReadUInt16();
  return w != 0xFFFF ? w : static_cast<uint32_t>(ReadRaw(4));
}

void ProgramArchive::WriteString(const CString& s) {
  std::u16string u;
  for (int i = 0; i < s.GetLength(); ++i) {
    uint32_t c = static_cast<uint32_t>(s[i]);
    if (c >= 0x10000) {
      // Splits a character beyond 16 bits into two units: 0x1F600 becomes 0xD83D and 0xDE00.
      c -= 0x10000;
      u.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
      u.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
    } else {
      u.push_back(static_cast<char16_t>(c));
    }
  }
  WriteByte(0xFF);
  WriteUInt16(0xFFFE);
  uint64_t n = u.size();
  if (n < 0xFF) {
    WriteByte(static_cast<uint8_t>(n));
  } else {
    WriteByte(0xFF);
    // The limit is 0xFFFE because that value is the Unicode mark; a length of 65534 therefore goes
    // into the four-byte form. 300 units are stored as FF, FFFE, FF, 012C.
    if (n < 0xFFFE) {
      WriteUInt16(static_cast<uint16_t>(n));
    } else {
      WriteUInt16(0xFFFF);
      if (n < 0xFFFFFFFF) {
        WriteRaw(n, 4);
      } else {
        WriteRaw(0xFFFFFFFF, 4);
        WriteRaw(n, 8);
      }
    }
  }
  for (char16_t c : u) WriteUInt16(c);
}

CString ProgramArchive::ReadString() {
  int charSize = 1;
  auto length = [this, &charSize]() -> uint64_t {
    uint8_t b = ReadByte();
    if (b < 0xFF) return b;
    uint16_t w = ReadUInt16();
    if (w == 0xFFFE) {
      charSize = 2;
      b = ReadByte();
      if (b < 0xFF) return b;
      w = ReadUInt16();
    }
    if (w < 0xFFFF) return w;
    uint32_t d = static_cast<uint32_t>(ReadRaw(4));
    if (d < 0xFFFFFFFF) return d;
    return ReadRaw(8);
  };
  // Must run before the check below, since it also sets charSize when it meets the mark.
  uint64_t n = length();
  // Dividing avoids the overflow that n * charSize could have with an eight-byte length.
  if (n > Remaining() / static_cast<uint64_t>(charSize)) throw ArchiveError("string longer than the archive");
  if (charSize == 1) {
    std::string narrow = in_->substr(pos_, static_cast<size_t>(n));
    pos_ += static_cast<size_t>(n);
    return CString(narrow.c_str());
  }
  CString out;
  out.Preallocate(static_cast<int>(n));
  for (uint64_t i = 0; i < n; ++i) {
    uint32_t c = ReadUInt16();
    // Looks at the next unit without consuming it. A high half with no low half after it is kept
    // as it is, and the unit behind it is read normally.
    if (c >= 0xD800 && c < 0xDC00 && i + 1 < n) {
      uint32_t low = static_cast<uint8_t>((*in_)[pos_]) | (static_cast<uint8_t>((*in_)[pos_ + 1]) << 8);
      if (low >= 0xDC00 && low < 0xE000) {
        pos_ += 2;
        ++i;
        c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
      }
    }
    out += static_cast<wchar_t>(c);
  }
  return out;
}

void ProgramArchive::WriteTime(int64_t t) {
  WriteRaw(kTimeMarker, 4);
  WriteRaw(static_cast<uint64_t>(t), 8);
}

int64_t ProgramArchive::ReadTime() {
  uint32_t first = static_cast<uint32_t>(ReadRaw(4));
  if (first == kTimeMarker) return static_cast<int64_t>(ReadRaw(8));
  // Without the marker, the four bytes are themselves the time, as a signed 32-bit value.
  return static_cast<int32_t>(first);
}

// For two objects of one class, the class takes number 1 and the first object 2; the second object
// is written with tag 0x8001 and takes 3.
void ProgramArchive::WriteObject(ArchiveObject& object) {
  std::string name = object.GetArchiveClassName();
  auto it = storedClasses_.find(name);
  if (it == storedClasses_.end()) {
    WriteUInt16(kNewClassTag);
    WriteUInt16(object.GetArchiveSchema());
    WriteUInt16(static_cast<uint16_t>(name.size()));
    out_.append(name);
    storedClasses_[name] = storeCount_++;
  } else if (it->second < kBigTag) {
    WriteUInt16(static_cast<uint16_t>(kClassTag | it->second));
  } else {
    WriteUInt16(kBigTag);
    WriteRaw(kBigClassTag | it->second, 4);
  }
  ++storeCount_;  // the object's own number
  object.Serialize(*this);
}

std::unique_ptr<ArchiveObject> ProgramArchive::ReadObject(const Factory& factory) {
  uint16_t tag = ReadUInt16();
  uint32_t classIndex = 0;
  if (tag == kNewClassTag) {
    uint16_t schema = ReadUInt16();
    uint16_t len = ReadUInt16();
    Require(len);
    std::string name = in_->substr(pos_, len);
    pos_ += len;
    loadMap_.emplace_back(name, schema);
    classIndex = static_cast<uint32_t>(loadMap_.size() - 1);
  } else if (tag == kBigTag) {
    uint32_t big = static_cast<uint32_t>(ReadRaw(4));
    if (!(big & kBigClassTag)) throw ArchiveError("object references are not supported");
    classIndex = big & ~kBigClassTag;
  } else if (tag & kClassTag) {
    classIndex = tag & ~kClassTag;
  } else {
    throw ArchiveError(tag == 0 ? "null object" : "object references are not supported");
  }
  // Entry 0 is a placeholder and object numbers have an empty name, so a reference to either is
  // refused.
  if (classIndex == 0 || classIndex >= loadMap_.size() || loadMap_[classIndex].first.empty())
    throw ArchiveError("bad class reference");
  loadMap_.emplace_back("", 0);  // the object's own number
  // These refer into loadMap_, which nested reads may grow and move, so they must not be used once
  // Serialize has begun.
  const auto& [name, schema] = loadMap_[classIndex];
  std::unique_ptr<ArchiveObject> object = factory(name, schema);
  if (!object) throw ArchiveError("unexpected class " + name);
  // Objects inside objects: a damaged file must not run the stack out.
  if (depth_ >= 16) throw ArchiveError("objects nested too deeply");
  ++depth_;
  try {
    object->Serialize(*this);
  } catch (...) {
    --depth_;
    throw;
  }
  --depth_;
  return object;
}

}  // namespace ZANTITV::PROGRAM
