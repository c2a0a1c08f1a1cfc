// SourceListPage.h: the side of a page that edits the lists of one source (its channel groups,
// their names), by which the page that opens it names the source.

#pragma once

// CSourceListPage: mixed into such a page beside CMorlPage; the opener finds it on the linker's
// active page, names the source once the page is active and has it load. UI thread only. Until
// it is named the page holds no source and loads and saves nothing.
class CSourceListPage {
 public:
  virtual ~CSourceListPage() = default;
  // kind: a source kind code (engine/core/SourceKind.h); the page keeps it for its loads and saves.
  virtual void SetListSourceKind(int kind) = 0;
  // Reads the lists of the source named last, dropping what the page showed before.
  virtual void LoadSourceLists() = 0;
};
