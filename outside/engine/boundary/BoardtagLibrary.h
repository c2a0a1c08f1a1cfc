// BoardtagLibrary.h: the card-identification library as its callers load it: by a path that is
// a setting (default "Boardtag.dll", found beside the program), never one built under a system
// folder. A missing library or export leaves it unloaded with one log line, and every card
// then counts as not the maker's.
#pragma once

#include <string>

#include "outside/engine/boundary/Export.h"
#include "platform/base/WinTypes.h"

namespace zoutside::engine {

class ZOUTSIDE_API BoardtagLibrary {
 public:
  explicit BoardtagLibrary(const std::wstring& path = L"Boardtag.dll");
  ~BoardtagLibrary();
  BoardtagLibrary(const BoardtagLibrary&) = delete;
  BoardtagLibrary& operator=(const BoardtagLibrary&) = delete;

  bool Loaded() const { return proc_ != nullptr; }
  // Nonzero for the maker's cards, with the card id and model code; 0 (outputs 0) otherwise.
  int Identify(const char* nameA, const char* nameB, int* cardId, int* model) const;

 private:
  using Proc = int (*)(const char*, const char*, int*, int*, int, int);
  HMODULE module_ = nullptr;
  Proc proc_ = nullptr;
};

}  // namespace zoutside::engine
