// ProgramInfos_test.cpp: the list file round trip and its exact bytes, reading rules, searches and stepping.
#include "engine/program/ProgramInfos.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>

#include "engine/program/FileScrambler.h"
#include "engine/program/ProgramSettings.h"
#include "engine/program/testing/TempFolder.h"

namespace ZANTITV::PROGRAM {
namespace {

using zanti::program::testing::TempFolder;

// Returns a raw pointer that no one owns yet. It must go straight to AddProgram or InsertProgram,
// since the list keeps its records in unique_ptr and frees them. By default the record is enabled,
// unscrambled and of service type 1, so a search test states only what makes its record different.
BaseProgramInfo* Rec(int uid, const wchar_t* ch, int enable = 1, int scrambled = 0, int service = 1) {
  auto* p = new BaseProgramInfo();
  p->uid = uid;
  p->ch = ch;
  p->enable = enable;
  p->isscramble = scrambled;
  p->servicetype = service;
  return p;
}

// Writes a deciphered list text as an enciphered list file.
void WriteList(const TempFolder& dir, const char* name, const std::string& xml) {
  // Enciphered with the same key that Load will ask for, so a load that fails afterwards fails on
  // the text and not on the key.
  std::string enc;
  ScrambleBytes(xml, &enc, GetListFileKey());
  dir.Write(name, enc);
}

// Turns the outcome of a search into text that can be compared. Only std::invalid_argument is
// caught, so an exception of another type escapes and fails the test. If f returns normally the
// result is "no throw", which differs from the fixed texts the searches use.
std::string Expect(const std::function<void()>& f) {
  try {
    f();
  } catch (const std::invalid_argument& e) {
    return e.what();
  }
  return "no throw";
}

TEST(ProgramInfosFile, RoundTripThroughTheEncipheredFile) {
  TempFolder dir("pi_round");
  {
    // The inner scope destroys the list before the file is examined, so what is read later comes
    // from disk alone.
    ProgramInfos list(dir.File("PI_49_1_2.xml"));
    list.name = L"Antenna";
    list.device = L"Card #1";
    list.SetType(L"digital");
    list.SetSubtype(L"dvbt");
    list.country = L"49";
    auto* p = Rec(7, L"12");
    // MajorCh at -1 and RFCh at 0 are values the writer leaves out. The checks below expect no
    // element for either, and the same values after loading, which then come from the defaults of
    // a fresh record.
    p->MajorCh = -1;
    p->RFCh = 0;
    // 255 is written out even though a record nobody touched holds it too, and so are zero command
    // bytes such as SwitchCmd3. Leaving out defaults is decided per field and is not a general
    // rule.
    p->SwitchInput = 255;
    p->SwitchCmd[3] = 0;
    // Base frequency, offset and bandwidth. They are stored apart, the offset and bandwidth as
    // attributes, and GetFrequency later adds the first two: 506000 + 167 = 506167.
    p->frequency = {506000, 167, 8, L""};
    p->username = L"Ä & <Kanal>";
    p->SatelliteName = L"Astra";
    DeviceVideoSettings s;
    s.devicename = L"Card #1";
    s.hue = -3;
    s.NREnabled = 1;
    p->overlaySettings.push_back(s);
    p->rendererSettings.push_back(s);
    ProgramRatingEntry r;
    r.region = 1;
    ProgramRatingEntry::SetText(r.Rating, 153, L"TV-PG");
    p->ratings.push_back(r);
    // uid 7 is added before uid 3 on purpose: saving keeps the order of adding, while loading
    // sorts by uid, so the two records change places on the way.
    list.AddProgram(p);
    list.AddProgram(Rec(3, L"5"));
    // A successful Save also clears the modified flag, so the destructor at the end of this scope
    // has nothing left to write.
    ASSERT_EQ(1, list.Save());
    EXPECT_EQ(0, list.IsModified());
  }
  std::string enc = dir.Read("PI_49_1_2.xml");
  EXPECT_EQ(std::string::npos, enc.find("<programs"));  // enciphered on disk
  std::string plain;
  UnscrambleBytes(enc, &plain, GetListFileKey());
  // Expecting position 0 pins the very start of the document: declaration, attribute order, and
  // empty attributes written as "" and not dropped.
  EXPECT_EQ(0u, plain.find("<?xml version='1.0' encoding='utf-8'?>\n<programs name=\"Antenna\" user=\"\" device=\"Card #1\" "
                           "type=\"digital\" subtype=\"dvbt\" country=\"49\" region=\"\" tvout=\"\" join=\"\">\n\t<program>\n"
                           "\t\t<enable>1</enable>\n"));
  EXPECT_EQ(std::string::npos, plain.find("<MajorCh>"));
  EXPECT_EQ(std::string::npos, plain.find("<RFCh>"));
  EXPECT_NE(std::string::npos, plain.find("\t\t<SwitchInput>255</SwitchInput>\n"));
  EXPECT_NE(std::string::npos, plain.find("\t\t<SwitchCmd3>0</SwitchCmd3>\n"));
  EXPECT_NE(std::string::npos, plain.find("<frequency offset=\"167\" bandwidth=\"8\">506000</frequency>"));
  EXPECT_NE(std::string::npos, plain.find("\t\t<device devicename=\"Card #1\">\n\t\t\t<brightness>0</brightness>\n"));

  ProgramInfos back(dir.File("PI_49_1_2.xml"));
  ASSERT_EQ(1, back.Load());
  // Loading fills the list without marking it modified. Otherwise merely opening a file would
  // rewrite it on destruction.
  EXPECT_EQ(0, back.IsModified());
  ASSERT_EQ(2, back.GetCount());
  EXPECT_EQ(3, back.GetAt(0)->uid);
  // uid 7 now sits at index 1, because uid 3 was sorted in front of it.
  const BaseProgramInfo* p = back.GetAt(1);
  EXPECT_EQ(-1, p->MajorCh);
  EXPECT_EQ(0, p->RFCh);
  EXPECT_EQ(255, p->SwitchInput);
  EXPECT_EQ(506167, p->GetFrequency(0));
  EXPECT_EQ(8, p->frequency.bandwidth);
  EXPECT_EQ(CString(L"Ä & <Kanal>"), p->username);
  EXPECT_EQ(CString(L"Astra"), p->SatelliteName);
  ASSERT_EQ(1u, p->overlaySettings.size());
  EXPECT_EQ(-3, p->overlaySettings[0].hue);
  EXPECT_EQ(1, p->overlaySettings[0].NREnabled);
  ASSERT_EQ(1u, p->rendererSettings.size());
  ASSERT_EQ(1u, p->ratings.size());
  EXPECT_EQ(CString(L"TV-PG"), ProgramRatingEntry::GetText(p->ratings[0].Rating, 153));
  EXPECT_EQ(CString(L"Antenna"), back.name);
  // The country is kept as text in the attribute and turned into a number only here.
  EXPECT_EQ(49, back.GetCountryCode());
}

// Two records covering every optional element, the escapes and characters beyond ASCII.
void FillGoldenList(ProgramInfos& list) {
  // Attributes and element text are escaped differently, so this character is used in both. In an
  // attribute it becomes a numeric reference (&#xC4;), in element text it stays as UTF-8 bytes.
  // Quotes become &quot; in attributes only.
  list.name = L"Sat & \"Kabel\" \u00C4";
  list.user = L"u<1>";
  list.device = L"Card #1";
  list.SetType(L"digital");
  list.SetSubtype(L"dvbs");
  list.country = L"49";
  list.region = L"2";
  auto* p = new BaseProgramInfo();
  p->uid = 7;
  p->enable = 1;
  p->ch = L"12";
  p->OrgChNo = L"12a";
  p->MajorCh = 5;
  p->MinorCh = 2;
  p->RFCh = 34;
  p->LnbLow = 9750;
  p->LnbHigh = 10600;
  p->LnbSwitch = 11700;
  p->SymbolRate = 27500;
  p->Polarisation = 1;
  p->Input = 2;
  p->SwitchInput = 255;
  p->LNBTone = 1;
  p->SatelliteName = L"Astra 19.2\u00B0E";
  p->SwitchCmdRID = 3;
  p->SwitchCmdLen = 4;
  // Command bytes are written in decimal, one element for each: 0xE0 to 0xE7 appear as 224 to 231.
  // All eight are written although SwitchCmdLen is 4.
  for (int i = 0; i < 8; ++i) p->SwitchCmd[i] = static_cast<BYTE>(0xE0 + i);
  // Here -1 is written out, unlike a MajorCh of -1, so this field has its own rule for being left
  // out.
  p->MotorCmdRID = -1;
  p->MotorCmdLen = 2;
  // 0x6B appears as 107. The other seven bytes stay 0 and are still written.
  p->MotorCmd[1] = 0x6B;
  p->Modulation = 20;
  p->username = L"\u00C4 & <Kanal> \"x\" 'y'";
  p->selectvideo = 0x100;
  p->selectaudio = 0x101;
  p->selectservice = 1;
  p->servicetype = 2;
  p->networkid = 1;
  p->tstreamid = 1101;
  p->pmtid = 100;
  p->pcrid = 255;
  p->serviceid = 28006;
  p->isscramble = 1;
  p->overscan = 3;
  // In element text the > is escaped as &gt; while the tab goes out unchanged.
  p->provider = L"P>Q\tR";
  // The first special character lies outside the 16-bit range and must come out as one four-byte
  // UTF-8 sequence. The last two take three bytes each.
  p->programname = L"Das Erste HD \U0001F600 \u65E5\u672C";
  p->videostandard = 16;
  p->frequency = {11494, -167, 36, L""};
  p->audiomode = 2;
  p->videotype = 27;
  p->audiotype = 3;
  // Hexadecimal only in the source; the file holds 5890.
  p->casystemid = 0x1702;
  DeviceVideoSettings s;
  s.devicename = L"Card \"1\" & <Co>";
  s.brightness = 10;
  s.contrast = -20;
  s.hue = -3;
  // This and the next value are the two ends of a 32-bit int, so the number writer is checked for
  // its longest output and for a negative value that has no positive counterpart.
  s.saturation = 2147483647;
  s.sharpness = -2147483647 - 1;
  s.NREnabled = 1;
  p->overlaySettings.push_back(s);
  // push_back copied the settings, so renaming s now affects only the entry that goes to the
  // renderer list. The first list is written as device elements, the second as devicevmr.
  s.devicename = L"Renderer";
  p->rendererSettings.push_back(s);
  // The slot number in the element names counts from 0, while the region stored in it is i + 1, so
  // atsc-rating-region-0 holds 1 and atsc-rating-region-1 holds 2.
  for (int i = 0; i < 2; ++i) {
    ProgramRatingEntry r;
    r.region = i + 1;
    // The number passed with each text is the size of its field including the terminator; a field
    // of 11 keeps 10 characters.
    ProgramRatingEntry::SetText(r.RegionName, 35, L"US (50 states + possessions)");
    ProgramRatingEntry::SetText(r.AbbrevRating, 11, i ? L"TV-14" : L"TV-PG");
    ProgramRatingEntry::SetText(r.Rating, 153, L"Parental Guidance & <Suggested>");
    ProgramRatingEntry::SetText(r.RatingDesc, 19, L"desc");
    p->ratings.push_back(r);
  }
  list.AddProgram(p);
  // Nearly everything is left at its default here, which pins the defaults that are still written
  // (enable 0, OrgChNo 0, SwitchInput 255, videostandard 16) and the elements that vanish, such as
  // MajorCh, SymbolRate and SatelliteName. Empty texts that are written become self-closing
  // elements.
  auto* q = new BaseProgramInfo();
  q->uid = 3;
  q->ch = L"5";
  list.AddProgram(q);
}

// Condenses the enciphered file into one number, so the test need not hold unprintable bytes. The
// loop variable must be unsigned char: a signed char would sign-extend bytes from 0x80 up and
// change the result. The multiplication is meant to wrap at 64 bits.
uint64_t Fnv1a(const std::string& bytes) {
  uint64_t h = 0xcbf29ce484222325u;
  for (unsigned char c : bytes) h = (h ^ c) * 0x100000001b3u;
  return h;
}

// The saved bytes, plain and enciphered, are pinned: lists written by earlier builds must
// compare equal, and faster writers must not change a byte.
TEST(ProgramInfosFile, SavedBytesStayExactlyTheSame) {
  TempFolder dir("pi_golden");
  ProgramInfos list(dir.File("PI_49_2_0.xml"));
  FillGoldenList(list);
  std::string plain;
  // Looks at the bytes before enciphering, so a change in the writer shows up as a readable text
  // difference and not just as another hash.
  ASSERT_TRUE(list.BuildDocument(&plain));
  EXPECT_EQ(
      "<?xml version='1.0' encoding='utf-8'?>\n"
      "<programs name=\"Sat &amp; &quot;Kabel&quot; &#xC4;\" user=\"u&lt;1&gt;\" device=\"Card #1\" type=\"digital\" subtype=\"dvbs\" country=\"49\" region=\"2\" tvout=\"\" join=\"\">\n"
      "\t<program>\n"
      "\t\t<enable>1</enable>\n"
      "\t\t<uid>7</uid>\n"
      "\t\t<ch>12</ch>\n"
      "\t\t<OrgChNo>12a</OrgChNo>\n"
      "\t\t<MajorCh>5</MajorCh>\n"
      "\t\t<MinorCh>2</MinorCh>\n"
      "\t\t<RFCh>34</RFCh>\n"
      "\t\t<LnbLow>9750</LnbLow>\n"
      "\t\t<LnbHigh>10600</LnbHigh>\n"
      "\t\t<LnbSwitch>11700</LnbSwitch>\n"
      "\t\t<SymbolRate>27500</SymbolRate>\n"
      "\t\t<Polarisation>1</Polarisation>\n"
      "\t\t<Input>2</Input>\n"
      "\t\t<SwitchInput>255</SwitchInput>\n"
      "\t\t<LNBTone>1</LNBTone>\n"
      "\t\t<SatelliteName>Astra 19.2°E</SatelliteName>\n"
      "\t\t<SwitchCmdRID>3</SwitchCmdRID>\n"
      "\t\t<SwitchCmdLen>4</SwitchCmdLen>\n"
      "\t\t<SwitchCmd0>224</SwitchCmd0>\n"
      "\t\t<SwitchCmd1>225</SwitchCmd1>\n"
      "\t\t<SwitchCmd2>226</SwitchCmd2>\n"
      "\t\t<SwitchCmd3>227</SwitchCmd3>\n"
      "\t\t<SwitchCmd4>228</SwitchCmd4>\n"
      "\t\t<SwitchCmd5>229</SwitchCmd5>\n"
      "\t\t<SwitchCmd6>230</SwitchCmd6>\n"
      "\t\t<SwitchCmd7>231</SwitchCmd7>\n"
      "\t\t<MotorCmdRID>-1</MotorCmdRID>\n"
      "\t\t<MotorCmdLen>2</MotorCmdLen>\n"
      "\t\t<MotorCmd0>0</MotorCmd0>\n"
      "\t\t<MotorCmd1>107</MotorCmd1>\n"
      "\t\t<MotorCmd2>0</MotorCmd2>\n"
      "\t\t<MotorCmd3>0</MotorCmd3>\n"
      "\t\t<MotorCmd4>0</MotorCmd4>\n"
      "\t\t<MotorCmd5>0</MotorCmd5>\n"
      "\t\t<MotorCmd6>0</MotorCmd6>\n"
      "\t\t<MotorCmd7>0</MotorCmd7>\n"
      "\t\t<Modulation>20</Modulation>\n"
      "\t\t<username>Ä &amp; &lt;Kanal&gt; \"x\" 'y'</username>\n"
      "\t\t<selectvideo>256</selectvideo>\n"
      "\t\t<selectaudio>257</selectaudio>\n"
      "\t\t<selectservice>1</selectservice>\n"
      "\t\t<servicetype>2</servicetype>\n"
      "\t\t<networkid>1</networkid>\n"
      "\t\t<tstreamid>1101</tstreamid>\n"
      "\t\t<pmtid>100</pmtid>\n"
      "\t\t<pcrid>255</pcrid>\n"
      "\t\t<serviceid>28006</serviceid>\n"
      "\t\t<isscramble>1</isscramble>\n"
      "\t\t<overscan>3</overscan>\n"
      "\t\t<provider>P&gt;Q\tR</provider>\n"
      "\t\t<programname>Das Erste HD 😀 日本</programname>\n"
      "\t\t<videostandard>16</videostandard>\n"
      "\t\t<frequency offset=\"-167\" bandwidth=\"36\">11494</frequency>\n"
      "\t\t<audiomode>2</audiomode>\n"
      "\t\t<videotype>27</videotype>\n"
      "\t\t<audiotype>3</audiotype>\n"
      "\t\t<casystemid>5890</casystemid>\n"
      "\t\t<device devicename=\"Card &quot;1&quot; &amp; &lt;Co&gt;\">\n"
      "\t\t\t<brightness>10</brightness>\n"
      "\t\t\t<contrast>-20</contrast>\n"
      "\t\t\t<hue>-3</hue>\n"
      "\t\t\t<saturation>2147483647</saturation>\n"
      "\t\t\t<sharpness>-2147483648</sharpness>\n"
      "\t\t\t<NREnabled>1</NREnabled>\n"
      "\t\t</device>\n"
      "\t\t<devicevmr devicename=\"Renderer\">\n"
      "\t\t\t<brightness>10</brightness>\n"
      "\t\t\t<contrast>-20</contrast>\n"
      "\t\t\t<hue>-3</hue>\n"
      "\t\t\t<saturation>2147483647</saturation>\n"
      "\t\t\t<sharpness>-2147483648</sharpness>\n"
      "\t\t\t<NREnabled>1</NREnabled>\n"
      "\t\t</devicevmr>\n"
      "\t\t<atsc-rating-region-0>1</atsc-rating-region-0>\n"
      "\t\t<atsc-rating-RegionName-0>US (50 states + possessions)</atsc-rating-RegionName-0>\n"
      "\t\t<atsc-rating-AbbrevRating-0>TV-PG</atsc-rating-AbbrevRating-0>\n"
      "\t\t<atsc-rating-Rating-0>Parental Guidance &amp; &lt;Suggested&gt;</atsc-rating-Rating-0>\n"
      "\t\t<atsc-rating-RatingDesc-0>desc</atsc-rating-RatingDesc-0>\n"
      "\t\t<atsc-rating-region-1>2</atsc-rating-region-1>\n"
      "\t\t<atsc-rating-RegionName-1>US (50 states + possessions)</atsc-rating-RegionName-1>\n"
      "\t\t<atsc-rating-AbbrevRating-1>TV-14</atsc-rating-AbbrevRating-1>\n"
      "\t\t<atsc-rating-Rating-1>Parental Guidance &amp; &lt;Suggested&gt;</atsc-rating-Rating-1>\n"
      "\t\t<atsc-rating-RatingDesc-1>desc</atsc-rating-RatingDesc-1>\n"
      "\t</program>\n"
      "\t<program>\n"
      "\t\t<enable>0</enable>\n"
      "\t\t<uid>3</uid>\n"
      "\t\t<ch>5</ch>\n"
      "\t\t<OrgChNo>0</OrgChNo>\n"
      "\t\t<SwitchInput>255</SwitchInput>\n"
      "\t\t<SwitchCmd0>0</SwitchCmd0>\n"
      "\t\t<SwitchCmd1>0</SwitchCmd1>\n"
      "\t\t<SwitchCmd2>0</SwitchCmd2>\n"
      "\t\t<SwitchCmd3>0</SwitchCmd3>\n"
      "\t\t<SwitchCmd4>0</SwitchCmd4>\n"
      "\t\t<SwitchCmd5>0</SwitchCmd5>\n"
      "\t\t<SwitchCmd6>0</SwitchCmd6>\n"
      "\t\t<SwitchCmd7>0</SwitchCmd7>\n"
      "\t\t<MotorCmd0>0</MotorCmd0>\n"
      "\t\t<MotorCmd1>0</MotorCmd1>\n"
      "\t\t<MotorCmd2>0</MotorCmd2>\n"
      "\t\t<MotorCmd3>0</MotorCmd3>\n"
      "\t\t<MotorCmd4>0</MotorCmd4>\n"
      "\t\t<MotorCmd5>0</MotorCmd5>\n"
      "\t\t<MotorCmd6>0</MotorCmd6>\n"
      "\t\t<MotorCmd7>0</MotorCmd7>\n"
      "\t\t<username/>\n"
      "\t\t<selectvideo>0</selectvideo>\n"
      "\t\t<selectaudio>0</selectaudio>\n"
      "\t\t<selectservice>0</selectservice>\n"
      "\t\t<servicetype>0</servicetype>\n"
      "\t\t<networkid>0</networkid>\n"
      "\t\t<tstreamid>0</tstreamid>\n"
      "\t\t<pmtid>0</pmtid>\n"
      "\t\t<pcrid>0</pcrid>\n"
      "\t\t<serviceid>0</serviceid>\n"
      "\t\t<isscramble>0</isscramble>\n"
      "\t\t<overscan>0</overscan>\n"
      "\t\t<provider/>\n"
      "\t\t<programname/>\n"
      "\t\t<videostandard>16</videostandard>\n"
      "\t\t<frequency offset=\"0\" bandwidth=\"0\">0</frequency>\n"
      "\t\t<audiomode>0</audiomode>\n"
      "\t\t<videotype>0</videotype>\n"
      "\t\t<audiotype>0</audiotype>\n"
      "\t\t<casystemid>0</casystemid>\n"
      "\t</program>\n"
      "</programs>\n",
      plain);
  // Building the document above must leave the list marked as modified, or this call would return
  // 1 without writing a file.
  ASSERT_EQ(1, list.Save());
  std::string enc = dir.Read("PI_49_2_0.xml");
  EXPECT_EQ(4232u, enc.size());
  // The hash depends on the list file key as well as on the text, so it holds only while the
  // default key is in force. A test that changes the key source has to put it back.
  EXPECT_EQ(0x08948d1e75a5eb72u, Fnv1a(enc));
}

TEST(ProgramInfosFile, ReadingSortsByUidAndAppliesFieldRules) {
  TempFolder dir("pi_read");
  // Each record carries one kind of odd input: values out of range and an unknown element, a gap
  // in the rating slots with an overlong abbreviation, and a frequency without its attributes.
  WriteList(dir, "l.xml",
            "<programs><program><uid>7</uid><enable>5</enable><SwitchInput>511</SwitchInput><Unknown>1</Unknown></program>"
            "<program><uid>3</uid><enable>-1</enable>"
            "<atsc-rating-region-0>2</atsc-rating-region-0><atsc-rating-AbbrevRating-0>ABCDEFGHIJKL</atsc-rating-AbbrevRating-0>"
            "<atsc-rating-region-1>0</atsc-rating-region-1><atsc-rating-region-2>4</atsc-rating-region-2></program>"
            "<program><uid>5</uid><frequency>600</frequency></program></programs>");
  ProgramInfos list(dir.File("l.xml"));
  ASSERT_EQ(1, list.Load());
  ASSERT_EQ(3, list.GetCount());
  EXPECT_EQ(3, list.GetAt(0)->uid);
  EXPECT_EQ(5, list.GetAt(1)->uid);
  EXPECT_EQ(7, list.GetAt(2)->uid);
  // enable is reduced to 0 or 1: a positive 5 becomes 1, and the -1 of the record below becomes 0.
  EXPECT_EQ(1, list.GetAt(2)->enable);
  EXPECT_EQ(0, list.GetAt(0)->enable);
  // 511 is 256 + 255 and does not fit a byte; 255 remains.
  EXPECT_EQ(255, list.GetAt(2)->SwitchInput);
  EXPECT_EQ(600, list.GetAt(1)->frequency.frequency);
  // A missing offset attribute counts as 0.
  EXPECT_EQ(0, list.GetAt(1)->frequency.offset);
  // A region-0 slot ends the rating list; abbreviations keep 10 characters.
  ASSERT_EQ(1u, list.GetAt(0)->ratings.size());
  // Twelve letters were in the file; the field has room for ten and the terminator.
  EXPECT_EQ(CString(L"ABCDEFGHIJ"), ProgramRatingEntry::GetText(list.GetAt(0)->ratings[0].AbbrevRating, 11));
}

// A list the own parser reads gives the records libxml2's gives (a document type sends it there):
// written back, both lists are the same bytes.
TEST(ProgramInfosFile, BothParsersReadTheSameRecords) {
  // The first document covers references, CDATA and line ends, the second how numbers are read,
  // the third quoting, nested elements and elements that do not belong. The literals are broken
  // after the wide and the no-break space because a hex escape takes in every hex digit that
  // follows, so the 5 or 6 would otherwise become part of it.
  const std::string rows[] = {
      "<programs name=\"S&#xE4;t &amp; \xC3\xA4\" user=\"a\tb\r\nc\"><program><uid>2</uid>"
      "<programname>\xE4\xB8\xAD &lt;&#x1F600;&gt;\r\nx</programname><provider><![CDATA[a<b]]>c</provider>"
      "<SatelliteName/><username>\xC3\xA4&#233;</username></program></programs>",
      "<programs><program><uid> +12</uid><pmtid>\n\t-7</pmtid>"
      "<pcrid>99999999999</pcrid><serviceid>-99999999999</serviceid>"
      "<networkid>\xE3\x80\x80"  // a wide space, then 5
      "5</networkid><tstreamid>\xC2\xA0"  // a no-break space, then 6
      "6</tstreamid><casystemid>4x</casystemid>"
      "<enable>&#x31;</enable><SwitchCmd3>258</SwitchCmd3></program></programs>",
      "<programs><program><uid>1</uid><frequency offset=\" 3\" bandwidth='&#56;'>11954</frequency>"
      "<device devicename=\"d\xC3\xA4\">"
      "<brightness>4</brightness><contrast>-2</contrast><NREnabled>1</NREnabled></device>"
      "<devicevmr><hue>9<x>1</x></hue></devicevmr><ch>a<b>b</b>c</ch>"
      "<atsc-rating-region-0>1</atsc-rating-region-0><atsc-rating-RegionName-0>R\xC3\xA4</atsc-rating-RegionName-0>"
      "</program><other><uid>4</uid></other></programs>",
  };
  for (const std::string& doc : rows) {
    SCOPED_TRACE(doc);
    // The paths only satisfy the constructor; the documents are read from memory.
    ProgramInfos own(L"/nonexistent/own.xml"), libxml2(L"/nonexistent/libxml2.xml");
    ASSERT_EQ(1, own.ReadDocument(doc));
    ASSERT_EQ(1, libxml2.ReadDocument("<!DOCTYPE programs>" + doc));
    std::string a, b;
    ASSERT_TRUE(own.BuildDocument(&a));
    ASSERT_TRUE(libxml2.BuildDocument(&b));
    // Comparing the rebuilt documents covers every field the writer puts out, without listing them
    // here.
    EXPECT_EQ(a, b);
    EXPECT_EQ(own.GetCount(), libxml2.GetCount());
  }
  // Equal results would not show an error both parsers share, so the number rules are also checked
  // against fixed values.
  ProgramInfos first(L"/nonexistent/first.xml");
  ASSERT_EQ(1, first.ReadDocument(rows[1]));
  const BaseProgramInfo& p = *first.GetAt(0);
  // Leading blanks and a plus sign are accepted.
  EXPECT_EQ(12, p.uid);
  EXPECT_EQ(-7, p.pmtid);
  // Numbers beyond the int range stop at its ends and do not wrap.
  EXPECT_EQ(INT32_MAX, p.pcrid);
  EXPECT_EQ(INT32_MIN, p.serviceid);
  // Reading stops at the first character that is not a digit, so "4x" gives 4.
  EXPECT_EQ(4, p.casystemid);
  EXPECT_EQ(1, p.enable);
  // Only the low byte is kept: 258 - 256 = 2.
  EXPECT_EQ(2, p.SwitchCmd[3]);
}

// Rating slots are a programme's own: the next starts without them.
TEST(ProgramInfosFile, RatingSlotsAreOneProgrammesOwn) {
  ProgramInfos rated(L"/nonexistent/rated.xml");
  // The first programme fills slots 0 and 1. The second has none, the third only slot 1, the
  // fourth only slot 0, so anything left over from an earlier programme would appear as an extra
  // or a wrong entry. The uids rise, so sorting leaves the order as written.
  ASSERT_EQ(1, rated.ReadDocument("<programs><program><uid>1</uid><atsc-rating-region-0>3</atsc-rating-region-0>"
                                  "<atsc-rating-region-1>4</atsc-rating-region-1>"
                                  "<atsc-rating-Rating-1>R</atsc-rating-Rating-1></program>"
                                  "<program><uid>2</uid></program>"
                                  "<program><uid>3</uid><atsc-rating-region-1>5</atsc-rating-region-1></program>"
                                  "<program><uid>4</uid><atsc-rating-region-0>6</atsc-rating-region-0></program>"
                                  "</programs>"));
  ASSERT_EQ(4, rated.GetCount());
  ASSERT_EQ(2u, rated.GetAt(0)->ratings.size());
  EXPECT_EQ(CString(L"R"), ProgramRatingEntry::GetText(rated.GetAt(0)->ratings[1].Rating, 153));
  EXPECT_TRUE(rated.GetAt(1)->ratings.empty());
  EXPECT_TRUE(rated.GetAt(2)->ratings.empty()) << "slot 0 unused ends the list";
  ASSERT_EQ(1u, rated.GetAt(3)->ratings.size());
  EXPECT_EQ(6, rated.GetAt(3)->ratings[0].region);
  EXPECT_EQ(CString(), ProgramRatingEntry::GetText(rated.GetAt(3)->ratings[0].Rating, 153));
}

TEST(ProgramInfosFile, UnreadableFilesFailToLoadAndAreNotOverwritten) {
  TempFolder dir("pi_bad");
  dir.Write("garbage.xml", "this is no list at all");
  // Properly enciphered, so it is the root name that fails: element names are case-sensitive and
  // "Programs" is not "programs".
  WriteList(dir, "wrongroot.xml", "<Programs/>");
  // The unclosed program element has already begun when the error is met; the count of 0 below
  // shows that no partial record is kept.
  WriteList(dir, "broken.xml", "<programs><program>");
  for (const char* name : {"garbage.xml", "wrongroot.xml", "broken.xml", "missing.xml"}) {
    std::string before = dir.Read(name);
    {
      // The scope makes the destructor run before the file is read again, since that is where a
      // failed list could overwrite it.
      ProgramInfos list(dir.File(name));
      EXPECT_EQ(0, list.Load()) << name;
      EXPECT_EQ(0, list.GetCount());
    }
    EXPECT_EQ(before, dir.Read(name)) << name;
  }
}

TEST(ProgramInfosFile, SavingOnlyWhenModifiedAndDestructorSaves) {
  TempFolder dir("pi_save");
  {
    ProgramInfos list(dir.File("a.xml"));
    // Nothing is pending, so Save reports 1 without creating a file.
    EXPECT_EQ(1, list.Save());
  }
  EXPECT_FALSE(dir.Exists("a.xml"));
  {
    ProgramInfos list(dir.File("a.xml"));
    // There is no call to Save: the setter marks the list modified and the destructor does the
    // writing.
    list.SetType(L"analog");
  }
  EXPECT_TRUE(dir.Exists("a.xml"));
  // A folder that cannot take the temporary file: failure, old file untouched.
  ProgramInfos list(CString((dir.path() / "no" / "b.xml").c_str()));
  list.SetType(L"x");
  EXPECT_EQ(0, list.Save());
  // The flag survives a failed save, so the changes still count as pending and can be saved later.
  EXPECT_EQ(1, list.IsModified());
  // Without this the destructor would try the same impossible save again.
  list.ClearModified();
}

TEST(ProgramInfosFile, ListFileKeyComesFromTheSetting) {
  TempFolder dir("pi_key");
  // The key source is shared by the whole process, not held by a list, so it applies to each list
  // saved or loaded until it is changed.
  SetListFileKeySource([] { return CString(L"OtherKey"); });
  {
    ProgramInfos list(dir.File("k.xml"));
    list.AddProgram(Rec(1, L"1"));
  }
  SetListFileKeySource(nullptr);
  ProgramInfos withDefault(dir.File("k.xml"));
  // With the wrong key the deciphered bytes are no list. The failed list is not modified either,
  // so the file survives for the next load.
  EXPECT_EQ(0, withDefault.Load());
  SetListFileKeySource([] { return CString(L"OtherKey"); });
  ProgramInfos withSetting(dir.File("k.xml"));
  EXPECT_EQ(1, withSetting.Load());
  // Restores the default for the tests that follow. The checks above are EXPECTs, which do not
  // leave the function, so a failure there still reaches this line.
  SetListFileKeySource(nullptr);
}

class ProgramInfosSearch : public ::testing::Test {
 protected:
  ProgramInfosSearch() : list_(dir_.File("never_written.xml")) {}
  // This body runs before the members are destroyed, so the list finds nothing pending and writes
  // no file.
  ~ProgramInfosSearch() override { list_.ClearModified(); }
  // Must stay declared before list_: members are built in order of declaration, and the list takes
  // its path from this folder.
  TempFolder dir_{"search"};
  ProgramInfos list_;
};

TEST_F(ProgramInfosSearch, ByChannelText) {
  list_.AddProgram(Rec(1, L"5", 1, 1));
  list_.AddProgram(Rec(2, L"5", 1, 0));
  list_.AddProgram(Rec(3, L"6", 0, 0));
  list_.AddProgram(Rec(4, L"7", 1, 0, 3));
  // uid 2 on the same channel is enabled and unscrambled, yet the search fails: the scrambled uid
  // 1 comes first and the search does not go on to the next record with that channel.
  EXPECT_EQ("ProgramInfos::Find : Object Not Found", Expect([&] { list_.Find(CString(L"5"), 0, 0); }));
  EXPECT_EQ(1, list_.Find(CString(L"5"), 0, 1)->uid);
  // Including scrambled programmes does not bring in disabled ones.
  EXPECT_EQ("ProgramInfos::Find : Object Not Found", Expect([&] { list_.Find(CString(L"6"), 0, 1); }));
  // Service type 3 counts as radio (kind 2) and so not as television in the next check. A kind
  // outside 0 to 2, such as 5, matches nothing.
  EXPECT_EQ(4, list_.Find(CString(L"7"), 2, 0)->uid);
  EXPECT_EQ("ProgramInfos::Find : Object Not Found", Expect([&] { list_.Find(CString(L"7"), 1, 0); }));
  EXPECT_EQ("ProgramInfos::Find : Object Not Found", Expect([&] { list_.Find(CString(L"7"), 5, 0); }));
}

TEST_F(ProgramInfosSearch, ByUidAndByFrequency) {
  list_.AddProgram(Rec(1, L"1"));
  list_.AddProgram(Rec(3, L"3", 0));
  list_.AddProgram(Rec(5, L"5", 1, 1));
  list_.GetAt(0)->frequency = {600, 10, 0, L""};
  list_.GetAt(0)->serviceid = 9;
  EXPECT_EQ(1, list_.Find(1, 0)->uid);
  EXPECT_EQ("ProgramInfos::Find : Object Not Found", Expect([&] { list_.Find(2, 0); }));
  // A disabled record has its own text in the search by uid, whereas an unknown uid and an
  // excluded scrambled record share the common one.
  EXPECT_EQ("Disable Object", Expect([&] { list_.Find(3, 1); }));
  EXPECT_EQ("ProgramInfos::Find : Object Not Found", Expect([&] { list_.Find(5, 0); }));
  EXPECT_EQ(5, list_.Find(5, 1)->uid);
  // The base frequency alone is compared. With 600 and offset 10, a search for 600 succeeds and
  // one for the sum 610 does not.
  EXPECT_EQ(1, list_.Find(600, 9, 0)->uid);
  EXPECT_EQ("ProgramInfos::Find : Object Not Found", Expect([&] { list_.Find(610, 9, 0); }));
}

TEST_F(ProgramInfosSearch, FindNextQuirks) {
  struct Case {
    std::vector<int> eligible;  // per index: 1 eligible, 0 disabled, 2 scrambled
    int forward, fromUid;
    int expectUid;              // -1: throws "No Any Program Information"
  };
  // The two directions differ at the ends. Backward wraps to the last record and may come back to
  // the start, so a single record finds itself. Forward wraps too, but not when it starts from
  // index 0, where it throws. In {2,1,0,1} backward from uid 1, index 0 is scrambled, so the
  // search goes on at index 3 and finds it.
  const Case cases[] = {
      {{1, 0, 0}, 1, 0, -1},       // forward from index 0 does not wrap
      {{0, 1, 0}, 1, 1, 1},        // back at the start: the first eligible, itself
      {{1}, 1, 0, -1},
      {{1}, 0, 0, 0},
      {{1, 2, 0, 1}, 0, 2, 0},
      {{2, 1, 0, 1}, 0, 1, 3},     // scrambled index 0 passed over, continues at the last
      {{0, 0, 1}, 1, 99, 2},       // unknown uid: first eligible
      {{0, 0, 0}, 1, 99, -1},
      {{1, 1, 1}, 1, 1, 2},
  };
  for (const Case& c : cases) {
    ProgramInfos list(CString(L"/nonexistent/never.xml"));
    // Each uid equals its index, so the expected uid is also the position in the list.
    for (size_t i = 0; i < c.eligible.size(); ++i)
      list.AddProgram(Rec(static_cast<int>(i), L"1", c.eligible[i] != 0, c.eligible[i] == 2));
    std::string what = Expect([&] {
      BaseProgramInfo* p = list.FindNext(c.forward, c.fromUid, 0, 0);
      // Sends a found uid out the same way as an error, so Expect returns one text for both
      // outcomes: "2" for a hit on uid 2, or the message FindNext threw.
      throw std::invalid_argument(std::to_string(p->uid));
    });
    EXPECT_EQ(c.expectUid < 0 ? std::string("No Any Program Information") : std::to_string(c.expectUid), what)
        << c.forward << " from " << c.fromUid;
    // AddProgram marked the list modified; clearing that keeps the destructor from attempting a
    // save.
    list.ClearModified();
  }
}

TEST_F(ProgramInfosSearch, MembershipEdgesAndFlags) {
  list_.AddProgram(Rec(1, L"1"));
  list_.ClearModified();
  // An index past the end is ignored and leaves the flag alone.
  list_.RemoveProgram(5);
  EXPECT_EQ(0, list_.IsModified());
  // An index beyond the count is taken as the end, so the record lands at index 1.
  list_.InsertProgram(99, Rec(2, L"2"));
  EXPECT_EQ(2, list_.GetAt(1)->uid);
  // Lives on the stack, so the list must compare pointers and leave it alone; a record it does not
  // hold must be neither freed nor counted as a change.
  BaseProgramInfo stranger;
  list_.ClearModified();
  list_.RemoveProgramPtr(&stranger);
  EXPECT_EQ(0, list_.IsModified());
  // The removal also destroys the record, so the pointer passed in must not be used afterwards.
  list_.RemoveProgramPtr(list_.GetAt(0));
  EXPECT_EQ(1, list_.GetCount());
  EXPECT_EQ(1, list_.IsModified());
}

}  // namespace
}  // namespace ZANTITV::PROGRAM
