// XmlTestFiles.h: scratch files and small builders for the DOM tests; each process writes
// under its own name, so parallel runs do not meet.
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "platform/xml/MsXml.h"

namespace zplatform::xml::testing {

inline std::string TempPath(const char* name) {
  return std::string(::testing::TempDir()) + "msxml_" + std::to_string(::getpid()) + "_" + name;
}
inline void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}
inline std::string ReadFile(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
}
inline CString Wide(const std::string& s) { return CString(s.c_str()); }

// A private folder of this process under the test temporary folder, removed afterwards.
class ScratchFolder {
 public:
  ScratchFolder() {
    std::string tmpl = std::string(::testing::TempDir()) + "msxml-XXXXXX";
    if (::mkdtemp(tmpl.data())) path_ = tmpl;
  }
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const std::string& path() const { return path_; }
  std::string File(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

inline CComPtr<IXMLDOMDocument> NewDoc() {
  CComPtr<IXMLDOMDocument> doc;
  EXPECT_EQ(S_OK, CreateXMLDOMDocument(&doc));
  return doc;
}

// UTF-16LE bytes of an ASCII text.
inline std::string Utf16(const std::string& ascii) {
  std::string out;
  for (char c : ascii) { out.push_back(c); out.push_back('\0'); }
  return out;
}

}  // namespace zplatform::xml::testing
