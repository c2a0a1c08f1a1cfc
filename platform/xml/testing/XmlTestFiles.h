// XmlTestFiles.h: scratch files and small builders for the DOM tests, in private temporary
// folders, so parallel runs do not meet.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "platform/base/testing/TempDir.h"
#include "platform/xml/MsXml.h"

namespace zplatform::xml::testing {

inline std::string TempPath(const char* name) {
  static const zplatform::base::testing::TempDir dir("msxml");
  return dir.Narrow(name);
}
inline void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}
inline std::string ReadFile(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
}
inline CString Wide(const std::string& s) { return CString(s.c_str()); }

// A private folder of this test under the test temporary folder, removed afterwards.
class ScratchFolder {
 public:
  const std::string& path() const { return path_; }
  std::string File(const std::string& name) const { return path_ + "/" + name; }

 private:
  zplatform::base::testing::TempDir dir_{"msxml"};
  std::string path_ = dir_.Narrow();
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
