// TransEffectList_test.cpp: discovery of the effect plug-ins beside the program (the real
// Transivo and two incomplete fakes) and the effect in use.
#include "engine/program/TransEffectList.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/base/testing/TempDir.h"
#include "platform/sys/Module.h"

using ZANTITV::PROGRAM::CEffectItem;
using ZANTITV::PROGRAM::CTransEffectList;

namespace {

std::string ProgramFolder() {
  char buf[PATH_MAX];
  ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  std::string p(buf, n > 0 ? static_cast<size_t>(n) : 0);
  return p.substr(0, p.find_last_of('/'));
}

}  // namespace

TEST(CTransEffectList, ListsTransivoFromTheProgramsEffectsFolder) {
  const zplatform::base::testing::TempDir tmp("effects-cwd");
  const char* cwd = tmp.path().c_str();
  char before[PATH_MAX];
  ASSERT_NE(getcwd(before, sizeof before), nullptr);
  ASSERT_EQ(chdir(cwd), 0);  // the current folder must not matter
  CTransEffectList list;
  list.LoadEffects(L"effects");
  ASSERT_EQ(list.GetCount(), 4);
  const wchar_t* names[] = {L"Left-Right", L"Top-Down", L"Fade", L"Louvred"};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(list.GetEffectName(i), CString(names[i]));
    EXPECT_EQ(list.GetTransitionTime(i), 40);
  }
  list.LoadEffects(L"effects");
  EXPECT_EQ(list.GetCount(), 8);  // no clearing between loads
  list.Clear();
  EXPECT_EQ(list.GetCount(), 0);
  EXPECT_EQ(chdir(before), 0);
}

TEST(CTransEffectList, FoldersWithoutPluginsLeaveTheListAlone) {
  const zplatform::base::testing::TempDir tmp("effects");
  const char* dir = tmp.path().c_str();
  std::string junk = std::string(dir) + "/junk.so";
  FILE* f = std::fopen(junk.c_str(), "w");
  std::fputs("not a library", f);
  std::fclose(f);
  CTransEffectList list;
  list.LoadEffects(L"effects");
  list.LoadEffects(CString(dir));
  list.LoadEffects(L"/nonexistent/folder");
  EXPECT_EQ(list.GetCount(), 4);
}

TEST(CTransEffectList, IncompletePlugins) {
  // Keep the fake loaded ourselves so its count of live effects survives the list's unloading.
  std::string noDrawEx = ProgramFolder() + "/fake-effects/without_draw_effect_ex.so";
  void* keep = dlopen(noDrawEx.c_str(), RTLD_NOW);
  ASSERT_NE(keep, nullptr);
  auto live = reinterpret_cast<int (*)()>(dlsym(keep, "FakeLiveEffects"));
  CTransEffectList list;
  list.LoadEffects(L"fake-effects");
  // Only the fake without DrawEffectEx is listed (the other lacks DrawEffect) ...
  ASSERT_EQ(list.GetCount(), 1);
  EXPECT_EQ(list.GetEffectName(0), CString(L"Fake"));
  EXPECT_EQ(list.GetTransitionTime(0), 7);
  // ... and it gives no item; the effect it made is destroyed again.
  EXPECT_EQ(list.CreateEffectItem(0), nullptr);
  EXPECT_EQ(live(), 0);
  EXPECT_EQ(list.CreateEffectItem(5), nullptr);
  dlclose(keep);
}

TEST(CTransEffectList, EffectItemDrawsUntilDone) {
  CTransEffectList list;
  list.LoadEffects(L"effects");
  ASSERT_EQ(list.GetCount(), 4);
  HDC target = CreateCompatibleDC(nullptr), work = CreateCompatibleDC(nullptr);
  HBITMAP screen = CreateCompatibleBitmap(target, 40, 20), a = CreateCompatibleBitmap(target, 40, 20),
          b = CreateCompatibleBitmap(target, 40, 20);
  HGDIOBJ oldScreen = SelectObject(target, screen);
  HGDIOBJ oldWork = SelectObject(work, a);
  SelectObject(work, oldWork);
  RECT area{0, 0, 40, 20}, src{0, 0, 40, 20};
  std::unique_ptr<CEffectItem> item = list.CreateEffectItem(2);  // Fade
  ASSERT_NE(item, nullptr);
  int steps = 0;
  while (item->Draw(target, &area, work, a, &src, &area, b, &src, &area) == 1 && steps < 100) ++steps;
  EXPECT_EQ(steps, 10);
  list.ReleaseEffectItem(std::move(item));
  SelectObject(work, oldWork);
  SelectObject(target, oldScreen);
  DeleteDC(work);
  DeleteDC(target);
  for (HBITMAP h : {screen, a, b}) DeleteObject(h);
}

// An item keeps its plug-in loaded on its own: the list may go, or hand out the next item,
// before the item is destroyed, and the item's code must still be there.
TEST(CTransEffectList, ItemKeepsItsLibraryLoadedUntilItGoes) {
  std::unique_ptr<CEffectItem> first, second;
  {
    CTransEffectList list;
    list.LoadEffects(L"effects");
    ASSERT_EQ(list.GetCount(), 4);
    first = list.CreateEffectItem(2);
    second = list.CreateEffectItem(3);  // the first one not released
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
  }
  EXPECT_NE(GetModuleHandleW(L"Transivo.so"), nullptr);
  HDC target = CreateCompatibleDC(nullptr), work = CreateCompatibleDC(nullptr);
  HBITMAP screen = CreateCompatibleBitmap(target, 40, 20), a = CreateCompatibleBitmap(target, 40, 20),
          b = CreateCompatibleBitmap(target, 40, 20);
  HGDIOBJ oldScreen = SelectObject(target, screen);
  RECT area{0, 0, 40, 20}, src{0, 0, 40, 20};
  EXPECT_EQ(first->Draw(target, &area, work, a, &src, &area, b, &src, &area), 1);
  first.reset();
  EXPECT_NE(GetModuleHandleW(L"Transivo.so"), nullptr);
  EXPECT_EQ(second->Draw(target, &area, work, a, &src, &area, b, &src, &area), 1);
  second.reset();
  EXPECT_EQ(GetModuleHandleW(L"Transivo.so"), nullptr);
  SelectObject(target, oldScreen);
  DeleteDC(work);
  DeleteDC(target);
  for (HBITMAP h : {screen, a, b}) DeleteObject(h);
}

// Plug-ins another user could have written are never loaded: a group- or world-writable file or
// folder is passed over, also when it turned so after the listing.
TEST(CTransEffectList, WritableByOthersIsNeverLoaded) {
  const zplatform::base::testing::TempDir tmp("effects-rights");
  const std::string dir = tmp.path().string() + "/plugins";
  const std::string file = dir + "/Transivo.so";
  ASSERT_EQ(std::system(("mkdir -m 755 " + dir + " && cp " + ProgramFolder() + "/effects/Transivo.so " + file).c_str()), 0);
  const struct {
    mode_t file, folder;
    int listed;
  } cases[] = {{0755, 0755, 4}, {0775, 0755, 0}, {0757, 0755, 0}, {0755, 0775, 0}, {0755, 0777, 0}, {0644, 0700, 4}};
  for (const auto& c : cases) {
    ASSERT_EQ(chmod(file.c_str(), c.file), 0);
    ASSERT_EQ(chmod(dir.c_str(), c.folder), 0);
    CTransEffectList list;
    list.LoadEffects(CString(dir.c_str()));
    EXPECT_EQ(list.GetCount(), c.listed) << std::oct << c.file << " in " << c.folder;
  }
  CTransEffectList list;
  list.LoadEffects(CString(dir.c_str()));
  ASSERT_EQ(list.GetCount(), 4);
  ASSERT_EQ(chmod(file.c_str(), 0777), 0);
  EXPECT_EQ(list.CreateEffectItem(0), nullptr);
  ASSERT_EQ(chmod(dir.c_str(), 0755), 0);
}
