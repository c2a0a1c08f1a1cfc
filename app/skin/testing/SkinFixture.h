// SkinFixture.h: a tiny skin written into a per-test folder, so the holder's tests read real
// files without the generated default skin; a reader of control lists for their checks; and
// the machine value that names the generated skin.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/skin/UiCtrlList.h"
#include "engine/core/testing/TempFolder.h"

namespace zanti::skin::testing {

class SkinFixture {
 public:
  // Writes `text` to a file of the skin folder (folders created as needed).
  void Write(const std::string& name, const std::string& text) const;
  // An index naming "<stem>_<aspect>.xml" strings/images/pages files for language 0x0409 in
  // the four aspect classes.
  void WriteIndex(const std::string& name = "Res.xml") const;
  // A strings file of language 0x0409 holding the given <text> elements.
  void WriteStrings(const std::string& name, const std::string& texts) const;
  // A pages file of language 0x0409 holding the given <page> elements.
  void WritePages(const std::string& name, const std::string& pages) const;
  // A bottom-up BMP of width x height, 24 or 32 bits, every pixel the given B, G, R, A bytes.
  void WriteBmp(const std::string& name, int width, int height, int bits, const uint8_t bgra[4]) const;
  CString Folder() const { return folder_.Wide(); }

 private:
  zanti::core::testing::TempFolder folder_;
};

// A machine value of the "res" key as the installer writes it (data/machine.reg); empty when
// the file does not hold it. Tests find the generated default skin with it.
std::string MachineResValue(const std::string& name);

// One field of every description of a list, in list order.
inline std::vector<int> Field(const CUiCtrlList& list, int UiCtrlDesc::*field) {
  std::vector<int> values;
  for (int i = 0; i < list.GetCount(); ++i) values.push_back(list.GetAt(i)->*field);
  return values;
}

}  // namespace zanti::skin::testing
