// PageLinkerTestPeer.h: what tests set inside a page linker: the maker of its pages, and the
// window and services pages use in front of the host's.
#pragma once

#include <utility>

#include "ui/pages/framework/PageLinker.h"

class CPageLinkerTestPeer {
 public:
  // Pages are made by maker instead of the classes of this build (the table's aliases still
  // apply; IsPageBuilt still answers for the build); an empty maker restores the build's.
  static void SetPageMaker(CPageLinker& linker, PageMaker maker) {
    linker.m_PageMaker = maker ? std::move(maker) : linker.m_BuiltPages;
  }
  // What pages use in front of the host's, or without a host (null: the host's); none owned,
  // each outlives the linker or is replaced first.
  static void SetHost(CPageLinker& linker, CWnd* wnd, CResHolder* res, CMorlConfigure* config, CMorlControl* control) {
    linker.m_pHostWnd = wnd;
    linker.m_pHostRes = res;
    linker.m_pHostConfig = config;
    linker.m_pHostControl = control;
  }
};
