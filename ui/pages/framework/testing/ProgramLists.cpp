// ProgramLists.cpp: programme lists for the page tests.
#include "ui/pages/framework/testing/ProgramLists.h"

namespace zanti::pages::testing {

void AddPrograms(ZANTITV::PROGRAM::ProgramInfos& list, int first, int last) {
  for (int uid = first; uid <= last; ++uid) {
    auto* program = new ZANTITV::PROGRAM::BaseProgramInfo();
    program->SetUid(uid);
    program->SetChNo(uid);
    program->SetEnable(1);
    program->SetServiceType(1);
    list.AddProgram(program);
  }
  // An unmodified list writes no file when it goes.
  list.ClearModified();
}

}  // namespace zanti::pages::testing
