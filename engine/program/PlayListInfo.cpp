// PlayListInfo.cpp: loading and saving the play list.
#include "engine/program/PlayListInfo.h"

#include <new>

#include "engine/program/ArchiveBytes.h"
#include "engine/program/WholeFile.h"
#include "platform/base/Archive.h"
#include "platform/base/Exception.h"
#include "platform/base/File.h"

// Moves the play list between its file and a heap object that LoadPlayList creates and Save
// deletes; a missing file gives an empty list that still knows its file name.
CPlayListInfo* LoadPlayList(const CString& folder) {
  auto* list = new (std::nothrow) CPlayListInfo();
  if (!list) return nullptr;
  list->m_strFileName = folder + L"/Playback.dat";
  CFile file;
  if (!file.Open(list->m_strFileName, CFile::modeRead | CFile::shareDenyWrite)) return list;
  try {
    CArchive ar(&file, CArchive::load, 4096);
    while (ar.GetRemainingBytes() > 0) {
      CString path;
      ar >> path;
      // Reached only after a whole string was read, so a path cut off by the file's end is never
      // added.
      list->m_Paths.push_back(path);
    }
  } catch (CException* e) {
    e->Delete();  // the end of a damaged file: what was read stays, the file too
  }
  return list;
}

bool CPlayListInfo::Save(CPlayListInfo* list) {
  if (!list) return false;
  bool ok = false;
  try {
    // All bytes are built in memory first, so an archive exception comes before the file is
    // touched.
    std::string bytes = ZANTITV::PROGRAM::StoreToBytes([list](CArchive& ar) {
      for (const auto& p : list->m_Paths) ar << p;
    });
    ok = ZANTITV::PROGRAM::ReplaceFileAtomically(list->m_strFileName, bytes);
  } catch (CException* e) {
    e->Delete();
  }
  delete list;
  return ok;
}
