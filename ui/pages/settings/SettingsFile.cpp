// SettingsFile.cpp: the settings file's records.
#include "ui/pages/settings/SettingsFile.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <system_error>
#include <vector>

#include "app/config/RegistryText.h"

namespace fs = std::filesystem;

namespace zanti::settings {

namespace {

// Turns whole files into typed records and turns such records back into files for a sink to
// import. Writing loads the source completely, then emits a zeroed and filled header followed by
// the data. Reading walks the records in file order, checks version, length, type and name in
// turn, and only then copies the data through one reused buffer into a temporary file. That file
// exists for a single sink call and is removed before the next header is read. ReadSettingsFile
// applies the name rules itself but does not run IsConfinedRegistryText, so an importer of device
// settings has to call that check on its own.
constexpr size_t kChunk = 64 * 1024;

// Writes at most capacity - 1 units and then the NUL, so capacity must be at least 1; a longer
// name is cut.
void ToUtf16(const CString& text, char16_t* out, size_t capacity) {
  size_t n = 0;
  for (const wchar_t* p = text.GetString(); *p != 0 && n + 1 < capacity; ++p) {
    const auto c = static_cast<uint32_t>(*p);  // NOLINT(bugprone-signed-char-misuse): a wchar_t, not a char
    if (c >= 0x10000) {
      // A pair needs two units plus room for the NUL and is never split: with capacity 260 and n
      // at 258 the name ends there.
      if (n + 2 >= capacity) break;
      // Example: 0x1F600 less 0x10000 is 0xF600, which gives 0xD800 + 0x3D = 0xD83D and 0xDC00 +
      // 0x200 = 0xDE00.
      out[n++] = static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
      out[n++] = static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
    } else {
      out[n++] = static_cast<char16_t>(c);
    }
  }
  out[n] = 0;
}

// The name up to its NUL; false when the field holds none.
bool FromUtf16(const char16_t* in, size_t capacity, CString* text) {
  std::wstring out;
  for (size_t i = 0; i < capacity; ++i) {
    const char16_t c = in[i];
    // Whatever follows the NUL is ignored, and text is assigned on this path alone, so a failure
    // leaves it as it was.
    if (c == 0) {
      *text = out.c_str();
      return true;
    }
    // Joins a surrogate pair, the reverse of ToUtf16; a surrogate without its partner is passed on
    // as a single character.
    if (c >= 0xD800 && c < 0xDC00 && i + 1 < capacity && in[i + 1] >= 0xDC00 && in[i + 1] < 0xE000) {
      out += static_cast<wchar_t>(0x10000 + ((c - 0xD800) << 10) + (in[i + 1] - 0xDC00));
      ++i;
    } else {
      out += static_cast<wchar_t>(c);
    }
  }
  return false;
}

bool EndsWithNoCase(const CString& text, const wchar_t* tail) {
  const int n = static_cast<int>(std::wcslen(tail));
  return text.GetLength() >= n && text.Right(n).CompareNoCase(tail) == 0;
}

fs::path PathOf(const CString& text) { return fs::path(std::wstring(text.GetString())); }

}  // namespace

CString RecordNameOfPath(const CString& path) {
  // ReverseFind gives -1 for a missing separator, so the larger index is the last separator of
  // either kind: "C:\a/b.xml" has them at 2 and 4 and yields "b.xml".
  const int cut = std::max(path.ReverseFind(L'\\'), path.ReverseFind(L'/'));
  return cut < 0 ? path : path.Mid(cut + 1);
}

CString ShortDeviceId(const CString& deviceId) {
  CString id = deviceId;
  id.MakeLower();
  const int rev = id.Find(L"&rev");
  return rev > 0 ? id.Left(rev) : id;
}

bool IsAcceptedRecordName(uint32_t type, const CString& name) {
  if (name.IsEmpty() || name == L"." || name == L"..") return false;
  // The name is later joined to the user folder, and a separator, a drive or ".." could lead that
  // path elsewhere.
  if (name.FindOneOf(L"\\/:") >= 0 || name.Find(L"..") >= 0) return false;
  // The "PI_" prefix is compared with its letter case, the extension without.
  if (type == kProgramListRecord) return name.Left(3) == L"PI_" && EndsWithNoCase(name, L".xml");
  if (type == kDeviceRecord) return name.GetLength() > 4 && EndsWithNoCase(name, L".reg");
  return false;
}

// The name is stored without a check, yet ReadSettingsFile stops at a name IsAcceptedRecordName
// refuses, so a record is readable only with a name of the accepted form.
bool AppendFileRecord(std::FILE* out, const fs::path& source, uint32_t type, const CString& name) {
  if (out == nullptr || source.empty()) return false;
  std::ifstream in(source, std::ios::binary);
  if (!in) return false;
  std::error_code error;
  const uintmax_t size = fs::file_size(source, error);
  if (error || size > kMaxRecordData) return false;
  std::vector<char> data(static_cast<size_t>(size));
  // The source is in memory before the first fwrite, so one that cannot be read adds no bytes to
  // out.
  if (size > 0 && !in.read(data.data(), static_cast<std::streamsize>(size))) return false;
  // Zeroing keeps reserved and the unused end of the name at 0, so the same input gives the same
  // bytes.
  ExportRecordHeader header{};
  header.version = kSettingsFileVersion;
  header.dataLength = static_cast<uint32_t>(data.size());
  header.recordType = type;
  ToUtf16(name, header.name, std::size(header.name));
  if (std::fwrite(&header, sizeof header, 1, out) != 1) return false;
  // fwrite returns 0 for an item of size 0, so empty data must skip the call or it would count as
  // a failure.
  if (!data.empty() && std::fwrite(data.data(), data.size(), 1, out) != 1) return false;
  return std::fflush(out) == 0;
}

bool ReadSettingsFile(const fs::path& file, const fs::path& userFolder, SettingsFileSink& sink) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  std::error_code error;
  const uintmax_t fileSize = fs::file_size(file, error);
  if (error) return false;
  bool outcome = true;
  uintmax_t offset = 0;
  std::vector<char> chunk(kChunk);
  for (;;) {
    ExportRecordHeader header{};
    if (!in.read(reinterpret_cast<char*>(&header), sizeof header)) break;
    // offset counts the bytes consumed, so fileSize - offset is what is left for this record's
    // data.
    offset += sizeof header;
    if (header.version != kSettingsFileVersion) {
      sink.VersionMismatch();
      return false;
    }
    // The length is checked before anything of the record is had.
    if (header.dataLength > kMaxRecordData || header.dataLength > fileSize - offset) return false;
    CString name;
    if (header.recordType != kProgramListRecord && header.recordType != kDeviceRecord) return false;
    if (!FromUtf16(header.name, std::size(header.name), &name) || !IsAcceptedRecordName(header.recordType, name))
      return false;
    const fs::path temp = userFolder / PathOf(name + L".tmpcfg");
    bool written = true;
    {
      // The stream lives only in this block, so the file is closed before the sink opens it.
      std::ofstream out(temp, std::ios::binary | std::ios::trunc);
      if (!out) return false;
      uint32_t left = header.dataLength;
      while (left > 0 && written) {
        // 150,000 bytes, for example, go in steps of 65,536, 65,536 and 18,928.
        const size_t step = std::min<size_t>(left, chunk.size());
        written = static_cast<bool>(in.read(chunk.data(), static_cast<std::streamsize>(step))) &&
                  static_cast<bool>(out.write(chunk.data(), static_cast<std::streamsize>(step)));
        left -= static_cast<uint32_t>(step);
      }
      offset += header.dataLength;
      written = written && static_cast<bool>(out.flush());
    }
    if (written) {
      const bool imported = header.recordType == kProgramListRecord ? sink.ImportProgramList(temp, name)
                                                                    : sink.ImportDeviceRegistry(temp, name);
      if (!imported) outcome = false;
    }
    // Runs before the return below, so a half-written file is removed too; a failed removal does
    // not change the outcome.
    fs::remove(temp, error);
    if (!written) return false;
  }
  return outcome;
}

bool IsConfinedRegistryText(const fs::path& file, const CString& devicesRoot, const CString& shortId, CString* why) {
  std::FILE* in = std::fopen(file.string().c_str(), "rb");
  // Returns false so that its result can go straight into confined; the function then leaves by
  // its single end, where the file is closed.
  auto refuse = [why](const CString& text) {
    if (why != nullptr) *why = text;
    return false;
  };
  if (in == nullptr) return refuse(L"cannot open the registry text");
  // The closing backslash keeps a key such as "...\Device2" from passing as one below
  // "...\Device".
  CString root = devicesRoot + L"\\";
  root.MakeLower();
  CString prefix;  // the first key, lower case
  bool confined = true;
  CString line;
  while (confined && RegistryReadLine(in, line)) {
    CString text = line;
    text.Trim();
    if (text.IsEmpty() || text[0] == L';') continue;
    if (text[0] == L'[' && text[text.GetLength() - 1] == L']') {
      const CString path = text.Mid(1, text.GetLength() - 2);
      CString lower = path;
      lower.MakeLower();
      if (!path.IsEmpty() && path[0] == L'-') {
        confined = refuse(L"deletes the key [" + path.Mid(1) + L"]");
      } else if (prefix.IsEmpty()) {
        // id stays empty when the key is not below the root. ShortDeviceId returns lower case and
        // the comparison is exact, so shortId must come in lower case too.
        const CString id = lower.Left(root.GetLength()) == root ? lower.Mid(root.GetLength()) : CString();
        if (id.IsEmpty() || ShortDeviceId(id) != shortId)
          confined = refuse(L"not this device's key: [" + path + L"]");
        // From here on later keys are held to this full key, revision included, not to the short
        // id.
        prefix = lower;
      } else if (lower != prefix && (lower.Left(prefix.GetLength() + 1) != prefix + L"\\")) {
        confined = refuse(L"writes outside the device's key: [" + path + L"]");
      }
      continue;
    }
    const int eq = text.Find(L"=-");
    if (eq >= 0 && eq + 2 == text.GetLength()) confined = refuse(L"deletes a value: " + text);
  }
  std::fclose(in);
  return confined;
}

}  // namespace zanti::settings
