// PlayListInfo.h: the music play list and its file "Playback.dat" (the paths in play order,
// each an archive string, nothing else).
// The music pages load it with LoadPlayList, fill and read the paths directly, and hand it to
// CPlayListInfo::Save, which writes it through a temporary file and a rename and then
// destroys the list. User-interface thread only.
#pragma once

#include <vector>

#include "platform/base/CString.h"

class CPlayListInfo {
 public:
  virtual ~CPlayListInfo() = default;

  // Writes the list and destroys it in every case; the caller must not use it afterwards.
  // False when the file could not be written (the old file then stays as it was).
  static bool Save(CPlayListInfo* list);

  std::vector<CString> m_Paths;
  CString m_strFileName;
};

// A new list for "<folder>/Playback.dat", read from the file when there is one. The complete
// paths before a damaged end are kept and the file is left alone.
CPlayListInfo* LoadPlayList(const CString& folder);
