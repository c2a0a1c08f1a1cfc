// InfoReader.h: named sections of key and value texts, loaded from an INI-style file or a
// registry key tree, with defaults on lookup and write-back to the file.
#pragma once

#include <map>
#include <vector>

#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

namespace ZANTITV::UTIL {

// InfoReader: belongs to one thread. Names are case-sensitive and ordered by character code.
// File form (one character per byte): "#" starts a comment; "[name]" starts a section; "key=value"
// lines (the first "=" splits, nothing is trimmed) belong to the section above; every other line
// and every key line before the first section is ignored; a line over 1023 characters ends the
// reading. Registry form: one section per key, named by its root and path, holding its values
// as text up to the first zero: strings as stored, data of other types read as UTF-16LE text of
// its bytes (as on Windows); values over 16383 bytes (counted as on Windows) are left out.
// "$APPPATH$" in a value stands for the program's folder (with a trailing "/").
class InfoReader {
 public:
  enum SourceKind : int { SOURCE_NONE = -1, SOURCE_FILE = 1, SOURCE_REGISTRY = 2, SOURCE_RESERVED = 3 };

  InfoReader() = default;
  // Runs Close first, so changes to a file source are written back.
  virtual ~InfoReader();
  InfoReader(const InfoReader&) = delete;
  InfoReader& operator=(const InfoReader&) = delete;

  // Loads from a file (kind 1, a path) or the registry (kind 2, "HKEY_LOCAL_MACHINE\..." or
  // "HKEY_CURRENT_USER\..."); 1 loaded, 0 failed. When the kind is already open, answers 1 and
  // keeps what was loaded (the source is not changed). Otherwise drops the loaded sections,
  // unsaved changes included, and loads anew; other kinds load nothing and answer 0.
  int Open(int kind, const CString& source);
  // When modified: a file source is written back (sorted, comments dropped; replaced whole through
  // a temporary beside it, keeping its mode, so a failure leaves it as it was) and the flag cleared;
  // a registry source keeps its changes in memory only. 1 when there were changes, else 0.
  int Close();

  std::vector<CString> GetSections() const;
  // Empty for a section that does not exist.
  std::vector<CString> GetKeys(const CString& section) const;
  // The stored value, its first "$APPPATH$" replaced when expand is set; else the default, whose
  // first "$APPPATH$" is always replaced.
  CString GetString(const CString& section, const CString& key, const CString& defaultText, bool expand) const;
  // The stored text's leading decimal number (0 when there is none); the default when the key is
  // missing or its text is empty.
  int GetInt(const CString& section, const CString& key, int defaultValue) const;
  int SetString(const CString& section, const CString& key, const CString& value);
  int SetInt(const CString& section, const CString& key, int value);
  // 1 and marked modified when the section existed, else 0.
  int DeleteSection(const CString& section);

  bool IsModified() const { return m_bModified; }
  const CString& GetSource() const { return m_Source; }

 private:
  using Section = std::map<CString, CString>;
  int LoadFile();
  int LoadRegistry();
  // Loads the key root/path and, below it, every subkey; false when it cannot be opened.
  bool LoadRegistryKey(HKEY root, const CString& rootName, const CString& path);
  bool WriteBack() const;

  bool m_bModified = false;
  std::map<CString, Section> m_Sections;
  CString m_Source;
  int m_SourceKind = SOURCE_NONE;
};

}  // namespace ZANTITV::UTIL
