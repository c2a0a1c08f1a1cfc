// MusicList.cpp: the music play list's rules.
#include "ui/pages/media/MusicList.h"

#include <utility>

namespace zanti::pages {

// Without a slash ReverseFind gives -1, so Mid(0) keeps the whole path. The test dot > 0 keeps
// ".hidden" whole, and "live.at.home.mp3" loses just its last part.
CString MusicRowText(const CString& path) {
  const CString name = path.Mid(path.ReverseFind(L'/') + 1);
  const int dot = name.ReverseFind(L'.');
  return dot > 0 ? name.Left(dot) : name;
}

bool PlaysThisList(const std::vector<CString>& frameList, const std::vector<CString>& playList, int deviceState) {
  constexpr int kPlayback = 5;
  return deviceState == kPlayback && !playList.empty() && frameList == playList;
}

bool MoveEntryDown(std::vector<CString>& list, int at) {
  if (at < 0 || at + 1 >= static_cast<int>(list.size())) return false;
  std::swap(list[static_cast<size_t>(at)], list[static_cast<size_t>(at) + 1]);
  return true;
}

// The lower bound is 1, since entry 0 has no neighbour above it.
bool MoveEntryUp(std::vector<CString>& list, int at) {
  if (at < 1 || at >= static_cast<int>(list.size())) return false;
  std::swap(list[static_cast<size_t>(at)], list[static_cast<size_t>(at) - 1]);
  return true;
}

bool IsAtOrBelow(const CString& path, const CString& folder) {
  if (path == folder) return true;
  CString prefix = folder;
  // The closing slash makes the match end at a path component: "/m/AB/x.mp3" does not start with
  // "/m/A/".
  if (prefix.Right(1) != L"/") prefix += L"/";
  return path.GetLength() > prefix.GetLength() && path.Left(prefix.GetLength()) == prefix;
}

}  // namespace zanti::pages
