// SatelliteInfo_test.cpp: positions, transponder texts, folder order and writing back.
#include "engine/program/SatelliteInfo.h"

#include <gtest/gtest.h>

#include "engine/program/testing/TempFolder.h"

namespace {

using zanti::program::testing::TempFolder;

std::string Utf16(const std::string& ascii) {
  std::string out = "\xFF\xFE";
  for (char c : ascii) { out.push_back(c); out.push_back('\0'); }
  return out;
}

std::string SatelliteXml(const char* name, const char* longitude, const char* value, const char* programs = "") {
  return Utf16(std::string("<?xml version='1.0' encoding='utf-16'?><Satellite Name='") + name + "'><Position Longitude='" +
               longitude + "'>" + value + "</Position><Programs>" + programs + "</Programs></Satellite>");
}

TEST(CSatelliteInfo, PositionsFromLongitude) {
  TempFolder dir("sat_pos");
  struct Case { const char* longitude; const char* value; int position; };
  for (Case c : {Case{"West", "30", 3300}, Case{"East", "19.2", 192}, Case{"East", "13.7", 137},
                 Case{"West", "30.5", 3295}, Case{"East", "19.2x", 192}, Case{"North", "5", 0},
                 Case{"East", "1e300", 0}, Case{"West", "-1e300", 0}, Case{"East", "inf", 0}, Case{"West", "nan", 0}}) {
    dir.Write("s.xml", SatelliteXml("S", c.longitude, c.value));
    auto sat = LoadSatelliteFile(dir.File("s.xml"));
    ASSERT_TRUE(sat);
    EXPECT_EQ(c.position, sat->m_nPosition) << c.longitude << " " << c.value;
    EXPECT_TRUE(sat->m_strFilePath.IsEmpty());
  }
}

TEST(CSatelliteInfo, TranspondersAndUnknownTexts) {
  TempFolder dir("sat_tp");
  dir.Write("s.xml", SatelliteXml("S", "East", "19.2",
                                  "<Program><Frequency>11778</Frequency><Polarization>Vertical</Polarization>"
                                  "<SymbolRate>27500</SymbolRate><FEC>9/10</FEC></Program>"
                                  "<Program><Frequency>abc</Frequency><Polarization>vertical</Polarization></Program>"));
  auto sat = LoadSatelliteFile(dir.File("s.xml"));
  ASSERT_TRUE(sat);
  ASSERT_EQ(2u, sat->m_Programs.size());
  EXPECT_EQ(11778, sat->m_Programs[0]->m_nFrequency);
  EXPECT_EQ(2, sat->m_Programs[0]->m_nPolarization);
  EXPECT_EQ(27500, sat->m_Programs[0]->m_nSymbolRate);
  EXPECT_EQ(13, sat->m_Programs[0]->m_nFEC);
  EXPECT_EQ(0, sat->m_Programs[1]->m_nFrequency);
  EXPECT_EQ(0, sat->m_Programs[1]->m_nPolarization);
  EXPECT_EQ(0, sat->m_Programs[1]->m_nFEC);
  dir.Write("bad.xml", Utf16("<Satellit/>"));
  EXPECT_FALSE(LoadSatelliteFile(dir.File("bad.xml")));
}

TEST(CSatelliteInfo, WrittenPositionAndDefaults) {
  TempFolder dir("sat_write");
  struct Case { int position; const char* text; };
  for (Case c : {Case{1799, "<Position Longitude=\"East\">179.9</Position>"}, Case{1800, "<Position Longitude=\"West\">180</Position>"},
                 Case{192, "<Position Longitude=\"East\">19.2</Position>"}, Case{3300, "<Position Longitude=\"West\">30</Position>"}}) {
    CSatelliteInfo sat;
    sat.m_strName = L"S";
    sat.m_nPosition = c.position;
    auto tp = std::make_unique<CSatelliteProgram>();
    tp->m_nPolarization = 9;
    tp->m_nFEC = 0;
    sat.m_Programs.push_back(std::move(tp));
    ASSERT_EQ(S_OK, SaveSatelliteFile(dir.File("w.xml"), sat));
    std::string bytes = dir.Read("w.xml");
    EXPECT_NE(std::string::npos, bytes.find(Utf16(c.text).substr(2))) << c.position;
    EXPECT_NE(std::string::npos, bytes.find(Utf16("<Polarization>Horizontal</Polarization>").substr(2)));
    EXPECT_NE(std::string::npos, bytes.find(Utf16("<FEC>Auto</FEC>").substr(2)));
    auto back = LoadSatelliteFile(dir.File("w.xml"));
    ASSERT_TRUE(back);
    EXPECT_EQ(c.position, back->m_nPosition);
  }
}

TEST(CSatelliteInfo, FolderSortedByPositionKeepingFoundOrder) {
  TempFolder dir("sat_folder");
  dir.Write("a.xml", SatelliteXml("A", "East", "13"));
  dir.Write("b.xml", SatelliteXml("B", "East", "19.2"));
  dir.Write("c.xml", SatelliteXml("C", "East", "13"));
  dir.Write("d.xml", "not xml");
  dir.Write("e.txt", SatelliteXml("E", "East", "1"));
  auto list = LoadSatelliteFolder(dir.Slash());
  ASSERT_EQ(3u, list->size());
  EXPECT_EQ(130, (*list)[0]->m_nPosition);
  EXPECT_EQ(130, (*list)[1]->m_nPosition);
  EXPECT_EQ(192, (*list)[2]->m_nPosition);
  EXPECT_FALSE((*list)[0]->m_strFilePath.IsEmpty());
  EXPECT_TRUE(LoadSatelliteFolder(dir.Slash() + L"missing/")->empty());
}

TEST(CSatelliteInfo, SaveFolderWritesDeletesAndKeepsNamesInside) {
  TempFolder dir("sat_save");
  dir.Write("old.xml", SatelliteXml("Old", "East", "1"));
  CSatelliteList list;
  auto renamed = LoadSatelliteFile(dir.File("old.xml"));
  renamed->m_strFilePath = dir.File("old.xml");
  renamed->m_strName = L"Renamed";
  renamed->m_bModified = 1;
  list.push_back(std::move(renamed));
  auto fresh = std::make_unique<CSatelliteInfo>();
  fresh->m_strName = L"../../escape";
  fresh->m_bModified = 1;
  list.push_back(std::move(fresh));
  auto ghost = std::make_unique<CSatelliteInfo>();
  ghost->m_strName = L"Ghost";
  ghost->m_bModified = 1;
  ghost->m_bDeleted = 1;
  list.push_back(std::move(ghost));
  EXPECT_TRUE(SaveSatelliteFolder(dir.Slash(), list).empty());
  EXPECT_TRUE(dir.Exists("old.xml"));  // keeps its file name after a rename
  EXPECT_EQ(CString(L"Renamed"), LoadSatelliteFile(dir.File("old.xml"))->m_strName);
  EXPECT_TRUE(dir.Exists("_._.._escape.xml"));
  EXPECT_FALSE(dir.Exists("Ghost.xml"));
  list[0]->m_bDeleted = 1;
  SaveSatelliteFolder(dir.Slash(), list);
  EXPECT_FALSE(dir.Exists("old.xml"));
  EXPECT_EQ(CString(L"_"), SafeSatelliteFileName(L""));
  EXPECT_EQ(CString(L"_.."), SafeSatelliteFileName(L"..."));
}

TEST(CSatelliteInfo, CopyAndAssignment) {
  CSatelliteInfo a;
  a.m_strName = L"A";
  a.m_nPosition = 192;
  a.m_bModified = 1;
  a.m_strFilePath = L"/x/a.xml";
  a.m_Programs.push_back(std::make_unique<CSatelliteProgram>());
  CSatelliteInfo copy(a);
  EXPECT_TRUE(copy.m_strFilePath.IsEmpty());
  EXPECT_EQ(1, copy.m_bModified);
  EXPECT_EQ(1u, copy.m_Programs.size());
  CSatelliteInfo target;
  target.m_strFilePath = L"/y/b.xml";
  target = a;
  EXPECT_EQ(CString(L"/y/b.xml"), target.m_strFilePath);
  EXPECT_EQ(0, target.m_bModified);
  EXPECT_EQ(192, target.m_nPosition);
  EXPECT_EQ(1u, target.m_Programs.size());
}

}  // namespace
