// SourceListPage.h: a page that edits the lists of one source (its channel groups, their names).
// The page that opens it names the source once it is active and has it load; until then the
// page holds no source and loads nothing.
#pragma once

class CSourceListPage {
 public:
  virtual ~CSourceListPage() = default;
  // kind: a source kind code (engine/core/SourceKind.h).
  virtual void SetListSourceKind(int kind) = 0;
  // Reads the lists of the source named last.
  virtual void LoadSourceLists() = 0;
};
