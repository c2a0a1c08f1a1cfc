// CallerBinding.h: which caller a result target of an asking page belongs to.
#pragma once

class CMorlPage;

namespace zanti::pages {

// The entry below page on its linker's stack (the page that opened it), or null.
CMorlPage* PageBelow(const CMorlPage& page);

// An asking page (text entry, choosers) is kept on the stack and may be opened again by another
// caller before that caller binds: a target then belongs to the caller that bound it only.
class CallerBinding {
 public:
  void Bind(const CMorlPage& page) { m_pBinder = PageBelow(page); }
  // At activation: false (and forgotten) when the page below is not the one that bound.
  bool Holds(const CMorlPage& page) {
    if (m_pBinder != nullptr && m_pBinder == PageBelow(page)) return true;
    m_pBinder = nullptr;
    return false;
  }

 private:
  const CMorlPage* m_pBinder = nullptr;
};

}  // namespace zanti::pages
