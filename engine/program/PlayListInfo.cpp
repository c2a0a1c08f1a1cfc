// PlayListInfo.cpp: loading and saving the play list.
#include "engine/program/PlayListInfo.h"

#include <new>

#include "engine/program/ProgramArchive.h"
#include "engine/program/UserFolders.h"

using ZANTITV::PROGRAM::ArchiveError;
using ZANTITV::PROGRAM::ProgramArchive;

CPlayListInfo* LoadPlayList(const CString& folder) {
  auto* list = new (std::nothrow) CPlayListInfo();
  if (!list) return nullptr;
  list->m_strFileName = folder + L"/Playback.dat";
  std::string data;
  if (!ZANTITV::PROGRAM::ReadWholeFile(list->m_strFileName, &data)) return list;
  ProgramArchive ar(data);
  try {
    while (!ar.AtEnd()) list->m_Paths.push_back(ar.ReadString());
  } catch (const ArchiveError&) {
    // The end of a damaged file: what was read stays.
  }
  return list;
}

bool CPlayListInfo::Save(CPlayListInfo* list) {
  if (!list) return false;
  ProgramArchive ar;
  for (const auto& p : list->m_Paths) ar.WriteString(p);
  bool ok = ZANTITV::PROGRAM::ReplaceFileAtomically(list->m_strFileName, ar.Bytes());
  delete list;
  return ok;
}
