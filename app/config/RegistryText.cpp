// RegistryText.cpp: export and import of registry text.
#include "app/config/RegistryText.h"

#include <cstring>
#include <cwchar>
#include <cwctype>
#include <string>
#include <vector>

#include "app/config/ConfigHost.h"
#include "platform/sys/FileReplace.h"

namespace {

constexpr const char* kHeader = "Windows Registry Editor Version 5.00";
constexpr int kMaxDepth = 512;

HKEY RootByName(const CString& name) {
  struct Root {
    const wchar_t* name;
    HKEY key;
  } const roots[] = {{L"HKEY_CLASSES_ROOT", HKEY_CLASSES_ROOT},   {L"HKEY_CURRENT_USER", HKEY_CURRENT_USER},
                     {L"HKEY_LOCAL_MACHINE", HKEY_LOCAL_MACHINE}, {L"HKEY_USERS", HKEY_USERS},
                     {L"HKEY_PERFORMANCE_DATA", HKEY_PERFORMANCE_DATA}, {L"HKEY_CURRENT_CONFIG", HKEY_CURRENT_CONFIG},
                     {L"HKEY_DYN_DATA", HKEY_DYN_DATA}};
  for (const auto& r : roots) {
    if (name == r.name) return r.key;
  }
  return HKEY_CURRENT_USER;
}

void Put(std::string& out, const CString& text) { out += CStringA(text).GetString(); }

// String data as Windows keeps it: UTF-16LE.
std::vector<BYTE> Utf16(const BYTE* wide, DWORD size) {
  std::wstring text(size / sizeof(WCHAR), L'\0');
  std::memcpy(text.data(), wide, text.size() * sizeof(WCHAR));
  std::vector<BYTE> out;
  for (char16_t unit : zplatform::base::WideToUtf16(text)) {
    out.push_back(static_cast<BYTE>(unit));
    out.push_back(static_cast<BYTE>(unit >> 8));
  }
  return out;
}

void PutBytes(std::string& out, const std::vector<BYTE>& bytes) {
  char hex[4];
  for (size_t i = 0; i < bytes.size(); ++i) {
    std::snprintf(hex, sizeof hex, "%02x", bytes[i]);
    out += hex;
    if (i + 1 != bytes.size()) out += ",";
    if (i != 0 && i % 21 == 0) out += "\\\r\n";
  }
  out += "\r\n";
}

// One key's section: an empty line, the key line and its values; nothing when it cannot be read.
void PutSection(std::string& out, HKEY parent, LPCWSTR subKey, const CString& shown) {
  HKEY key = nullptr;
  if (RegOpenKeyExW(parent, subKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return;
  DWORD values = 0, maxName = 0, maxData = 0;
  if (RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &values, &maxName, &maxData,
                       nullptr, nullptr) != ERROR_SUCCESS) {
    RegCloseKey(key);
    return;
  }
  out += "\r\n[";
  Put(out, shown);
  out += "]\r\n";
  std::vector<WCHAR> name(maxName + 1);
  std::vector<BYTE> data(maxData + sizeof(WCHAR));
  for (DWORD i = 0; i < values; ++i) {
    DWORD cch = maxName + 1, type = 0, size = maxData;
    if (RegEnumValueW(key, i, name.data(), &cch, nullptr, &type, data.data(), &size) != ERROR_SUCCESS) continue;
    std::string line;
    if (cch == 0) {
      line = "@=";
    } else {
      line = "\"";
      Put(line, CString(name.data(), static_cast<int>(cch)));
      line += "\"=";
    }
    if (type == REG_SZ) {
      std::wstring text(reinterpret_cast<const WCHAR*>(data.data()), size / sizeof(WCHAR));
      line += "\"";
      Put(line, CString(text.c_str()));  // up to the first zero
      line += "\"\r\n";
    } else if (type == REG_DWORD && size == 4) {
      DWORD v;
      std::memcpy(&v, data.data(), 4);
      char text[20];
      std::snprintf(text, sizeof text, "dword:%08x\r\n", v);
      line += text;
    } else if (type == REG_BINARY) {
      line += "hex:";
      PutBytes(line, std::vector<BYTE>(data.begin(), data.begin() + size));
    } else if (type == REG_EXPAND_SZ || type == REG_MULTI_SZ || (type >= 8 && type <= 10)) {
      char text[16];
      std::snprintf(text, sizeof text, "hex(%u):", static_cast<unsigned>(type));
      line += text;
      bool stringKind = type == REG_EXPAND_SZ || type == REG_MULTI_SZ;
      PutBytes(line, stringKind ? Utf16(data.data(), size) : std::vector<BYTE>(data.begin(), data.begin() + size));
    } else {
      continue;  // REG_NONE, REG_DWORD_BIG_ENDIAN, REG_LINK, REG_QWORD and others
    }
    out += line;
  }
  RegCloseKey(key);
}

// The subkeys of `key`, depth first, each section before those of its own subkeys.
void PutSubkeys(std::string& out, HKEY key, const CString& shown, int depth) {
  for (DWORD i = 0;; ++i) {
    WCHAR name[REG_MAX_KEY_NAME + 1];
    DWORD cch = REG_MAX_KEY_NAME + 1;
    LONG rc = RegEnumKeyExW(key, i, name, &cch, nullptr, nullptr, nullptr, nullptr);
    if (rc == ERROR_INVALID_HANDLE) {
      out += "\r\nError\r\n";
      return;
    }
    if (rc != ERROR_SUCCESS) return;
    CString path = shown + L"\\" + name;
    PutSection(out, key, name, path);
    HKEY child = nullptr;
    if (depth < kMaxDepth && RegOpenKeyExW(key, name, 0, KEY_READ, &child) == ERROR_SUCCESS) {
      PutSubkeys(out, child, path, depth + 1);
      RegCloseKey(child);
    }
  }
}

}  // namespace

BOOL RegistryExport(LPCWSTR rootName, LPCWSTR keyPath, LPCWSTR fileName) {
  CString root = rootName ? rootName : L"";
  CString path = keyPath ? keyPath : L"";
  HKEY rootKey = RootByName(root);
  HKEY start = nullptr;
  RegOpenKeyExW(rootKey, path, 0, KEY_READ, &start);
  CString shown = path.IsEmpty() ? root : root + L"\\" + path;
  std::string out = kHeader;
  out += "\r\n";
  PutSection(out, rootKey, path, shown);
  PutSubkeys(out, start, shown, 0);
  if (start) RegCloseKey(start);
  // Written whole beside the target and renamed over it: a failed export keeps the old file.
  if (!fileName || !zplatform::sys::ReplaceFileContents(fileName, out)) {
    zanti::config::MakeSystemConfigHost()->ShowBox(L"Error while creating the file", L"Registry export", MB_OK);
    return FALSE;
  }
  return TRUE;
}

// --- reader ---

BOOL RegistryReadLine(FILE* file, CString& line) {
  std::string joined;
  bool any = false;
  for (;;) {
    std::string part;
    int c;
    bool ended = false;
    while ((c = std::fgetc(file)) != EOF) {
      any = true;
      if (c == '\n') {
        ended = true;
        break;
      }
      part += static_cast<char>(c);
    }
    if (std::ferror(file)) return FALSE;
    if (!part.empty() && part.back() == '\r') part.pop_back();
    if (!ended && part.empty()) {
      if (!any) return FALSE;
      break;
    }
    if (!part.empty() && part.back() == '\\') {
      part.pop_back();
      joined += part;
      if (!ended) break;
      continue;
    }
    joined += part;
    break;
  }
  line = CString(joined.c_str());
  return TRUE;
}

BOOL RegistryParseLine(const CString& line, CString& name, CString& kind, CString& data) {
  if (line.GetLength() < 2) return FALSE;
  if (line.Left(2) == L"@=") {
    name.Empty();
  } else {
    int quote = line.Find(L'"', 1);
    if (quote < 0) {
      if (line[0] == L'[' && line[line.GetLength() - 1] == L']') {
        kind = L"reg_key";
        data = line.Mid(1, line.GetLength() - 2);
        return TRUE;
      }
      kind = L"reg_unknown";
      return FALSE;
    }
    name = line.Mid(1, quote - 1);
  }
  int start = line.Left(2) == L"@=" ? 1 : line.Find(L'"', 1);
  int eq = line.Find(L'=', start);
  if (eq < 0) return FALSE;
  CString rest = line.Mid(eq + 1);
  if (rest.GetLength() >= 2 && rest[0] == L'"' && rest[rest.GetLength() - 1] == L'"') {
    kind = L"reg_value_string";
    data = rest.Mid(1, rest.GetLength() - 2);
    return TRUE;
  }
  int colon = rest.Find(L':');
  if (colon < 0) return FALSE;
  kind = rest.Left(colon);
  data = rest.Mid(colon + 1);
  return TRUE;
}

int HexDigitValue(WCHAR c) {
  if (c >= L'0' && c <= L'9') return c - L'0';
  if (c >= L'a' && c <= L'f') return c - L'a' + 10;
  return 0;
}

DWORD ParseHexDword(LPCWSTR text) {
  DWORD v = 0;
  size_t n = text ? std::wcslen(text) : 0;
  for (size_t i = 0; i < n && i < 8; ++i) v |= static_cast<DWORD>(HexDigitValue(text[n - 1 - i])) << (4 * i);
  return v;
}

BYTE ParseHexByte(LPCWSTR text) {
  if (!text || !text[0]) return 0;
  if (!text[1]) return static_cast<BYTE>(HexDigitValue(text[0]));
  return static_cast<BYTE>((HexDigitValue(text[0]) << 4) | HexDigitValue(text[1]));
}

namespace {

CString Trim(const CString& s) {
  int b = 0, e = s.GetLength();
  while (b < e && std::iswspace(s[b])) ++b;
  while (e > b && std::iswspace(s[e - 1])) --e;
  return s.Mid(b, e - b);
}

// The subkey path of `keyLine` below `prefix`: "" for the prefix itself; false outside it.
bool Below(const CString& keyLine, const CString& prefix, CString* relative) {
  if (keyLine.CompareNoCase(prefix) == 0) {
    relative->Empty();
    return true;
  }
  if (keyLine.GetLength() <= prefix.GetLength() + 1) return false;
  if (keyLine.Left(prefix.GetLength()).CompareNoCase(prefix) != 0 || keyLine[prefix.GetLength()] != L'\\') {
    return false;
  }
  *relative = keyLine.Mid(prefix.GetLength() + 1);
  return true;
}

}  // namespace

namespace {

bool IsHexDigit(WCHAR c) { return (c >= L'0' && c <= L'9') || (c >= L'a' && c <= L'f') || (c >= L'A' && c <= L'F'); }

bool AllHexDigits(const CString& text) {
  for (int i = 0; i < text.GetLength(); ++i) {
    if (!IsHexDigit(text[i])) return false;
  }
  return true;
}

// The bytes of "hex:" data; false when an item is no byte of one or two hexadecimal digits
// (an empty item is allowed only after a trailing comma). Upper-case digits keep the reader's
// rule and count as 0.
bool ReadHexBytes(const CString& data, std::vector<BYTE>* bytes) {
  int pos = 0;
  while (pos <= data.GetLength()) {
    int comma = data.Find(L',', pos);
    CString item = Trim(comma < 0 ? data.Mid(pos) : data.Mid(pos, comma - pos));
    bool last = comma < 0;
    if (item.IsEmpty()) {
      if (!last) return false;
    } else {
      if (item.GetLength() > 2 || !AllHexDigits(item)) return false;
      bytes->push_back(ParseHexByte(item));
    }
    if (last) break;
    pos = comma + 1;
  }
  return true;
}

// A numbered kind the writer produces ("hex(2)", "hex(7)" ...): skipped by the reader.
bool IsNumberedHexKind(const CString& kind) {
  if (kind.GetLength() < 6 || kind.Left(4) != L"hex(" || kind[kind.GetLength() - 1] != L')') return false;
  for (int i = 4; i < kind.GetLength() - 1; ++i) {
    if (kind[i] < L'0' || kind[i] > L'9') return false;
  }
  return true;
}

// The first line must be the header; a UTF-16 file is named as such, since its lines cannot be
// read as 8-bit text.
bool ReadHeader(FILE* file, CString* why) {
  int first = std::fgetc(file), second = std::fgetc(file);
  if ((first == 0xFF && second == 0xFE) || (first == 0xFE && second == 0xFF)) {
    *why = L"the file is UTF-16 text; registry text is read as 8-bit text";
    return false;
  }
  std::rewind(file);
  CString line;
  if (!RegistryReadLine(file, line)) {
    *why = L"the file is empty";
    return false;
  }
  line = Trim(line);
  if (!line.IsEmpty() && line[0] == 0xFEFF) line = line.Mid(1);  // a byte order mark of UTF-8
  if (line != CString(kHeader)) {
    *why = CString(L"not registry text: the first line is not \"") + kHeader + L"\"";
    return false;
  }
  return true;
}

// Reads the lines after the header into the target key, collecting one problem per bad line.
class Importer {
 public:
  Importer(CRegKey& key, CString* problems) : key_(key), problems_(problems) {}

  void Line(const CString& text) {
    if (text[0] == L';') return;  // a comment, as the installer's files carry
    CString name, kind, data;
    if (!RegistryParseLine(text, name, kind, data)) {
      Problem(L"unreadable line \"" + Shown(text) + L"\"");
      return;
    }
    if (kind == L"reg_key") {
      KeyLine(data);
    } else if (sections_ == 0) {
      Problem(L"value outside a key section: \"" + Shown(text) + L"\"");
    } else if (target_) {
      Value(name, kind, data, text);
    }
  }

  // At the end: 1 when at least one key section was read and nothing went wrong.
  BOOL Finish() {
    if (sections_ == 0) Problem(L"no key section to import");
    return ok_ ? TRUE : FALSE;
  }

  void Problem(const CString& text) {
    ok_ = false;
    if (problems_) *problems_ += text + L"\n";
  }

 private:
  static CString Shown(const CString& text) { return text.GetLength() > 80 ? text.Left(80) + L"..." : text; }

  void KeyLine(const CString& path) {
    CString relative;
    if (prefix_.IsEmpty()) {
      prefix_ = path;
      target_ = key_;
      ++sections_;
    } else if (Below(path, prefix_, &relative)) {
      target_ = key_;
      ++sections_;
      if (!relative.IsEmpty()) {
        if (section_.Create(key_, relative, REG_OPTION_NON_VOLATILE, KEY_READ | KEY_WRITE) == ERROR_SUCCESS) {
          target_ = section_;
        } else {
          Problem(L"cannot create [" + path + L"]");
          target_ = nullptr;
        }
      }
    } else {
      Problem(L"rejected [" + path + L"]: not below [" + prefix_ + L"]");
      target_ = nullptr;
    }
  }

  void Value(const CString& name, const CString& kind, const CString& data, const CString& text) {
    LONG rc = ERROR_SUCCESS;
    if (kind == L"hex") {
      std::vector<BYTE> bytes;
      if (!ReadHexBytes(data, &bytes)) return Problem(L"no hexadecimal bytes: \"" + Shown(text) + L"\"");
      rc = RegSetValueExW(target_, name, 0, REG_BINARY, bytes.data(), static_cast<DWORD>(bytes.size()));
    } else if (kind == L"dword") {
      if (data.IsEmpty() || data.GetLength() > 8 || !AllHexDigits(data)) {
        return Problem(L"no dword: \"" + Shown(text) + L"\"");
      }
      DWORD v = ParseHexDword(data);
      rc = RegSetValueExW(target_, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&v), sizeof v);
    } else if (kind == L"reg_value_string") {
      rc = RegSetValueExW(target_, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(data.GetString()),
                          static_cast<DWORD>((data.GetLength() + 1) * sizeof(WCHAR)));
    } else if (!IsNumberedHexKind(kind)) {
      return Problem(L"unknown kind of value: \"" + Shown(text) + L"\"");
    }
    if (rc != ERROR_SUCCESS) Problem(L"cannot write \"" + name + L"\"");
  }

  CRegKey& key_;
  CString* problems_;
  bool ok_ = true;
  int sections_ = 0;   // key sections accepted
  CString prefix_;     // the first key line: the exported key
  CRegKey section_;    // the subkey that takes the values of the current section
  HKEY target_ = nullptr;  // where value lines go; null while a rejected section lasts
};

}  // namespace

BOOL RegistryImport(CRegKey& key, HKEY root, LPCWSTR keyPath, LPCWSTR fileName, CString* problems) {
  if (key.Create(root, keyPath, REG_OPTION_NON_VOLATILE, KEY_READ | KEY_WRITE) != ERROR_SUCCESS) return FALSE;
  FILE* file = fileName ? std::fopen(CStringA(fileName).GetString(), "rb") : nullptr;
  if (!file) return FALSE;
  Importer importer(key, problems);
  CString why;
  if (!ReadHeader(file, &why)) {
    importer.Problem(why);
    std::fclose(file);
    return FALSE;
  }
  CString line;
  while (RegistryReadLine(file, line)) {
    CString text = Trim(line);
    if (text.GetLength() >= 2) importer.Line(text);
  }
  if (std::ferror(file)) importer.Problem(L"read error");
  std::fclose(file);
  return importer.Finish();
}
