// ProgramGroup_test.cpp: group files in UTF-16, reading rules and defaults.
#include "engine/program/ProgramGroup.h"

#include <gtest/gtest.h>

#include "engine/program/testing/TempFolder.h"

namespace {

using zanti::program::testing::TempFolder;

// Checks group files down to their bytes: what the reader accepts, what makes it return null and
// what the two writers produce. Utf16 builds the expected or input bytes, and the saved files are
// also read back through LoadProgramGroups.
std::string Utf16(const std::string& ascii) {
  // The byte order mark of little-endian UTF-16.
  std::string out = "\xFF\xFE";
  // A zero high byte follows each character, which is right for ASCII only: "g" becomes 67 00.
  for (char c : ascii) { out.push_back(c); out.push_back('\0'); }
  return out;
}

TEST(ProgramGroups, ReadingRules) {
  TempFolder dir("groups");
  // Three UID texts cover a plain number, no number and a number between blanks; the second group
  // has neither name nor channels.
  dir.Write("PG_49_5_0.xml", Utf16("<?xml version='1.0' encoding='utf-16'?><groups type='TV'>"
                                   "<group name='Fav'><UID LastChannel='1'>12</UID><UID>abc</UID><UID> 7 </UID></group>"
                                   "<group/></groups>"));
  auto g = LoadProgramGroups(dir.File("PG_49_5_0.xml"));
  ASSERT_TRUE(g);
  ASSERT_EQ(2u, g->m_Groups.size());
  EXPECT_EQ(CString(L"Fav"), g->m_Groups[0]->m_strName);
  EXPECT_EQ(CString(), g->m_Groups[1]->m_strName);
  EXPECT_TRUE(g->m_Groups[1]->m_Channels.empty());
  const auto& ch = g->m_Groups[0]->m_Channels;
  ASSERT_EQ(3u, ch.size());
  EXPECT_EQ(12, ch[0]->m_nUid);
  EXPECT_EQ(1, ch[0]->m_nLastChannel);
  EXPECT_EQ(-1, ch[1]->m_nUid);
  EXPECT_EQ(0, ch[1]->m_nLastChannel);
  EXPECT_EQ(7, ch[2]->m_nUid);
  // The reader makes CGChannelEx objects, though the group holds them as CGChannel.
  EXPECT_NE(nullptr, dynamic_cast<CGChannelEx*>(ch[0].get()));
}

TEST(ProgramGroups, MissingBrokenOrWrongRootIsNull) {
  TempFolder dir("groups_bad");
  // The first file differs only in the case of its root, the second is never closed and the third
  // does not exist.
  dir.Write("a.xml", "<Groups/>");
  dir.Write("b.xml", "<groups>");
  EXPECT_FALSE(LoadProgramGroups(dir.File("a.xml")));
  EXPECT_FALSE(LoadProgramGroups(dir.File("b.xml")));
  EXPECT_FALSE(LoadProgramGroups(dir.File("none.xml")));
}

TEST(ProgramGroups, SaveWritesUtf16AndReadsBack) {
  TempFolder dir("groups_save");
  CProgramGroup g;
  auto fav = std::make_unique<CChannelGroup>();
  // The ampersand must be escaped in the file and come back plain.
  fav->m_strName = L"Fav & more";
  auto a = std::make_unique<CGChannel>();
  a->m_nUid = 3;
  auto b = std::make_unique<CGChannel>();
  b->m_nUid = 4;
  b->m_nLastChannel = 1;
  fav->m_Channels.push_back(std::move(a));
  fav->m_Channels.push_back(std::move(b));
  g.m_Groups.push_back(std::move(fav));
  ASSERT_EQ(S_OK, SaveProgramGroups(&g, dir.File("PG.xml")));
  // Compares the whole file, line breaks included. Only the channel with a nonzero m_nLastChannel
  // carries the attribute.
  EXPECT_EQ(Utf16("<?xml version='1.0' encoding='utf-16'?>\n<groups type=\"TV\"><group name=\"Fav &amp; more\">"
                  "<UID>3</UID><UID LastChannel=\"1\">4</UID></group></groups>\n"),
            dir.Read("PG.xml"));
  auto back = LoadProgramGroups(dir.File("PG.xml"));
  ASSERT_TRUE(back);
  EXPECT_EQ(CString(L"Fav & more"), back->m_Groups[0]->m_strName);
  EXPECT_EQ(1, back->m_Groups[0]->m_Channels[1]->m_nLastChannel);
  EXPECT_EQ(E_POINTER, SaveProgramGroups(nullptr, dir.File("PG.xml")));
}

TEST(ProgramGroups, SaveDefaultWritesFourEmptyGroups) {
  TempFolder dir("groups_default");
  CProgramGroup g;
  // SetDefaultNames was not called, so the four names are empty but the groups are still written.
  ASSERT_EQ(S_OK, g.SaveDefault(dir.File("PG.xml")));
  auto back = LoadProgramGroups(dir.File("PG.xml"));
  ASSERT_TRUE(back);
  ASSERT_EQ(4u, back->m_Groups.size());
  for (const auto& group : back->m_Groups) {
    EXPECT_TRUE(group->m_strName.IsEmpty());
    EXPECT_TRUE(group->m_Channels.empty());
  }
  // The folder "no" does not exist, so the file cannot be written there.
  EXPECT_EQ(E_FAIL, g.SaveDefault(CString((dir.path() / "no" / "PG.xml").c_str())));
}

}  // namespace
