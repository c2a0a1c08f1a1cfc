// InfoReader.cpp: the key-file form, lookups and write-back.
#include "engine/core/InfoReader.h"

#include <cstdio>
#include <cstring>
#include <cwchar>
#include <string>

#include "engine/core/SystemFolders.h"
#include "engine/core/TextUtil.h"
#include "platform/registry/Registry.h"
#include "platform/sys/FileReplace.h"

namespace ZANTITV::UTIL {
namespace {

constexpr size_t kMaxLineChars = 1023;
constexpr DWORD kMaxRegistryData = 16383;          // bytes of one value read, as Windows counts them
constexpr DWORD kMaxRegistryValueName = 16383;     // characters
constexpr DWORD kMaxRegistrySubkeyName = 254;      // characters
const wchar_t kAppPathToken[] = L"$APPPATH$";

CString ExpandAppPath(const CString& text) {
  const int at = text.Find(kAppPathToken);
  if (at < 0) return text;
  return text.Left(at) + GetModuleFolder() + text.Mid(at + static_cast<int>(std::wcslen(kAppPathToken)));
}

// Each byte becomes one character.
CString BytesToText(const std::string& bytes) {
  CString text;
  text.Preallocate(static_cast<int>(bytes.size()));
  for (unsigned char c : bytes) text += static_cast<wchar_t>(c);
  return text;
}

// Characters up to 255 go out as one byte each, so a load reads them back unchanged; others as
// UTF-8, which a load reads back as several characters.
std::string TextToBytes(const CString& text) {
  std::string bytes;
  for (int i = 0; i < text.GetLength(); ++i) {
    const wchar_t c = text[i];
    if (static_cast<unsigned long>(c) <= 0xFF) {
      bytes += static_cast<char>(c);
    } else {
      bytes += CStringA(CString(c)).GetString();
    }
  }
  return bytes;
}

// One line without its line end (LF, or CR LF as a text-mode read gives); false at end of file
// or when the line is longer than the limit.
bool ReadLine(std::FILE* file, std::string& line, bool& tooLong) {
  line.clear();
  tooLong = false;
  int c;
  bool any = false;
  while ((c = std::fgetc(file)) != EOF) {
    any = true;
    if (c == '\n') break;
    line += static_cast<char>(c);
  }
  if (!any) return false;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  tooLong = line.size() > kMaxLineChars;
  return !tooLong;
}

bool IsStringType(DWORD type) { return type == REG_SZ || type == REG_EXPAND_SZ || type == REG_MULTI_SZ; }

// A value's data as wide text up to its first zero, whatever the type, and its size as Windows
// counts it. String data comes as this system's 4-byte characters; any other data is read, as
// Windows reads it, as UTF-16LE text of its bytes.
CString ValueText(DWORD type, const BYTE* data, DWORD bytes, DWORD* windowsBytes) {
  std::u16string units;
  if (IsStringType(type)) {
    std::wstring chars(bytes / sizeof(wchar_t), L'\0');
    std::memcpy(chars.data(), data, chars.size() * sizeof(wchar_t));
    units = zplatform::base::WideToUtf16(chars);
    *windowsBytes = static_cast<DWORD>(units.size() * sizeof(char16_t) + (bytes % sizeof(wchar_t) ? 1 : 0));
  } else {
    for (DWORD i = 0; i + 1 < bytes; i += 2) units.push_back(static_cast<char16_t>(data[i] | (data[i + 1] << 8)));
    *windowsBytes = bytes;
  }
  const size_t end = units.find(u'\0');
  if (end != std::u16string::npos) units.resize(end);
  return CString(zplatform::base::Utf16ToWide(units));
}

// The key's values as texts by name. The buffers live only for this key, not for the whole walk
// down a deep tree.
void ReadValues(HKEY key, std::map<CString, CString>* section) {
  std::vector<wchar_t> name(kMaxRegistryValueName + 1);
  // String data arrives in 4-byte characters, up to twice its size on Windows.
  std::vector<BYTE> data(2 * kMaxRegistryData + sizeof(wchar_t));
  for (DWORD index = 0;; ++index) {
    DWORD nameChars = static_cast<DWORD>(name.size());
    DWORD dataBytes = static_cast<DWORD>(data.size());
    DWORD type = 0;
    const LSTATUS status = RegEnumValueW(key, index, name.data(), &nameChars, nullptr, &type, data.data(), &dataBytes);
    if (status == ERROR_NO_MORE_ITEMS) break;
    if (status != ERROR_SUCCESS) continue;  // larger than the data buffer: skipped
    DWORD windowsBytes = 0;
    const CString text = ValueText(type, data.data(), dataBytes, &windowsBytes);
    if (windowsBytes > kMaxRegistryData) continue;
    (*section)[CString(name.data(), static_cast<int>(nameChars))] = text;
  }
}

bool IsSectionLine(const CString& line) {
  return line.GetLength() >= 3 && line[0] == L'[' && line.Find(L']', 1) >= 0;
}

}  // namespace

InfoReader::~InfoReader() { Close(); }

int InfoReader::Open(int kind, const CString& source) {
  if (kind == m_SourceKind) return 1;
  m_Sections.clear();
  m_SourceKind = kind;
  m_Source = source;
  switch (kind) {
    case SOURCE_FILE:
      return LoadFile();
    case SOURCE_REGISTRY:
      return LoadRegistry();
    default:
      return 0;
  }
}

int InfoReader::LoadFile() {
  std::FILE* file = std::fopen(CStringA(m_Source).GetString(), "rb");
  if (!file) return 0;
  std::string bytes;
  bool tooLong = false;
  Section* current = nullptr;
  while (ReadLine(file, bytes, tooLong)) {
    const CString line = BytesToText(bytes);
    if (line.GetLength() > 0 && line[0] == L'#') continue;
    if (IsSectionLine(line)) {
      // A later section of the same name replaces the earlier one whole.
      Section& section = m_Sections[line.Mid(1, line.GetLength() - 2)];
      section.clear();
      current = &section;
      continue;
    }
    const int equals = line.Find(L'=');
    if (!current || equals < 1) continue;
    (*current)[line.Left(equals)] = line.Mid(equals + 1);
  }
  std::fclose(file);
  return 1;
}

int InfoReader::LoadRegistry() {
  const int slash = m_Source.Find(L'\\');
  if (slash < 0) return 0;
  const CString root = m_Source.Left(slash);
  HKEY rootKey = nullptr;
  if (root == L"HKEY_LOCAL_MACHINE") {
    rootKey = HKEY_LOCAL_MACHINE;
  } else if (root == L"HKEY_CURRENT_USER") {
    rootKey = HKEY_CURRENT_USER;
  } else {
    return 0;
  }
  return LoadRegistryKey(rootKey, root, m_Source.Mid(slash + 1)) ? 1 : 0;
}

bool InfoReader::LoadRegistryKey(HKEY root, const CString& rootName, const CString& path) {
  HKEY key = nullptr;
  if (RegOpenKeyExW(root, path, 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
  Section section;
  ReadValues(key, &section);
  std::vector<CString> subkeys;
  for (DWORD index = 0;; ++index) {
    wchar_t subkey[kMaxRegistrySubkeyName + 1];
    DWORD chars = _countof(subkey);
    const LSTATUS status = RegEnumKeyExW(key, index, subkey, &chars, nullptr, nullptr, nullptr, nullptr);
    if (status == ERROR_NO_MORE_ITEMS) break;
    if (status == ERROR_SUCCESS) subkeys.emplace_back(subkey, static_cast<int>(chars));
  }
  for (const CString& subkey : subkeys) LoadRegistryKey(root, rootName, path + L"\\" + subkey);
  RegCloseKey(key);
  m_Sections[rootName + L"\\" + path] = std::move(section);
  return true;
}

int InfoReader::Close() {
  if (!m_bModified) return 0;
  if (m_SourceKind == SOURCE_FILE) WriteBack();
  m_bModified = false;
  return 1;
}

bool InfoReader::WriteBack() const {
  std::string text;
  for (const auto& [name, keys] : m_Sections) {
    text += "[" + TextToBytes(name) + "]\n";
    for (const auto& [key, value] : keys) text += TextToBytes(key) + "=" + TextToBytes(value) + "\n";
  }
  // Replaced whole, keeping the file's mode: a failure leaves the old file or the new one whole.
  return zplatform::sys::ReplaceFileContents(m_Source, text) != FALSE;
}

std::vector<CString> InfoReader::GetSections() const {
  std::vector<CString> names;
  for (const auto& entry : m_Sections) names.push_back(entry.first);
  return names;
}

std::vector<CString> InfoReader::GetKeys(const CString& section) const {
  std::vector<CString> keys;
  auto it = m_Sections.find(section);
  if (it != m_Sections.end()) {
    for (const auto& entry : it->second) keys.push_back(entry.first);
  }
  return keys;
}

CString InfoReader::GetString(const CString& section, const CString& key, const CString& defaultText,
                              bool expand) const {
  auto it = m_Sections.find(section);
  if (it != m_Sections.end()) {
    auto value = it->second.find(key);
    if (value != it->second.end()) return expand ? ExpandAppPath(value->second) : value->second;
  }
  return ExpandAppPath(defaultText);
}

int InfoReader::GetInt(const CString& section, const CString& key, int defaultValue) const {
  const CString text = GetString(section, key, IntToString(defaultValue), true);
  return text.IsEmpty() ? defaultValue : StringToInt(text);
}

int InfoReader::SetString(const CString& section, const CString& key, const CString& value) {
  m_Sections[section][key] = value;
  m_bModified = true;
  return 1;
}

int InfoReader::SetInt(const CString& section, const CString& key, int value) {
  return SetString(section, key, IntToString(value));
}

int InfoReader::DeleteSection(const CString& section) {
  if (m_Sections.erase(section) == 0) return 0;
  m_bModified = true;
  return 1;
}

}  // namespace ZANTITV::UTIL
