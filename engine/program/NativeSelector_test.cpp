// NativeSelector_test.cpp: the country index, plan selection, the fall-back plan and cable plans.
#include "engine/program/NativeSelector.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <stdexcept>

#include "engine/core/LocaleNames.h"
#include "engine/program/FileScrambler.h"
#include "engine/program/ProgramSettings.h"
#include "engine/program/testing/TempFolder.h"
#include "platform/base/testing/ScopedEnv.h"

namespace ZANTITV::PROGRAM {
namespace {

using zanti::program::testing::TempFolder;

// Writes a small country index and plan files to a temporary folder and checks what the selector
// reads back from them. The fixture enciphers two plan files, leaves the cable plan plain and
// loads the index before a test body runs; the last two tests build folders of their own. The
// expected numbers come straight from these texts, so both must change together. This index has
// six entries, among them a repeated id, one without children and one without an id.
const char* kIndex = R"(<?xml version="1.0" encoding="utf-8"?>
<countries>
	<country id="49" iso3="DEU">
		<name>Germany</name>
		<native>1</native>
		<ac3>1</ac3>
		<audio min="87500" max="108000">3</audio>
		<video default="16"/>
		<tvouts><tvout>PAL-BG</tvout><tvout>NTSC-M</tvout></tvouts>
		<regions><region>North</region><region>South</region><region>West</region></regions>
	</country>
	<country id="49" iso3="XXX"><name>Second</name></country>
	<country id="50" iso3="NOC"/>
	<country iso3="NID"><name>NoId</name></country>
	<country id="7" iso3="RUS">
		<name>Russia</name>
		<native>1</native>
		<cablechannelplans>1</cablechannelplans>
		<tvouts><tvout>PAL/SECAM</tvout></tvouts>
		<regions><region>Moscow</region><region>Omsk</region></regions>
	</country>
	<country id="86" iso3="CHN"><name>China</name><native>0</native></country>
</countries>
)";

// The two "air" plans differ only in their tv-out text, so the tv-out argument decides between
// channel 5 and channel 2. Channel E6 has no frequency and must not be returned.
const char* kGermany = R"(<native>
	<analogs>
		<plan id="air" tvout="PAL" region="">
			<channel id="5"><name>E5</name><frequency bandwidth="7">175250</frequency></channel>
			<channel id="6"><name>E6</name></channel>
		</plan>
		<plan id="air" tvout="NTSC" region=""><channel id="2"><name>A2</name><frequency bandwidth="6">55250</frequency></channel></plan>
	</analogs>
	<digitals>
		<plan id="dvb-t" tvout="" region="">
			<channel id="21"><name>21</name><frequency bandwidth="8">474000</frequency></channel>
			<channel id="22"><name>22</name><frequency bandwidth="8">482000</frequency></channel>
		</plan>
	</digitals>
</native>
)";

// The child elements are called n and f here, yet 546000 and 626000 are still expected, so reading
// a plan must not depend on those element names.
const char* kRussia = R"(<native><digitals>
	<plan id="dvb-t" region="Moscow"><channel id="30"><n>30</n><f bandwidth="8">546000</f></channel></plan>
	<plan id="dvb-t" region="Omsk"><channel id="40"><n>40</n><f bandwidth="8">626000</f></channel></plan>
</digitals></native>)";

// One Moscow channel and two Omsk channels give the three entries expected when nothing is
// filtered. Only the first carries an offset attribute.
const char* kRussiaCable = R"(<native><digitals>
	<plan id="dvb-c" region="Moscow" provider="CityNet">
		<channel id="1"><frequency bandwidth="8" offset="0">298000</frequency><SymbolRate>6875</SymbolRate><QAM>256</QAM><name name="S21"/></channel>
	</plan>
	<plan id="dvb-c" region="Omsk" provider="RiverCable">
		<channel id="1"><frequency bandwidth="8">314000</frequency><SymbolRate>6900</SymbolRate><QAM>64</QAM><name name="S23"/></channel>
		<channel id="2"><frequency bandwidth="8">322000</frequency><SymbolRate>6900</SymbolRate><QAM>64</QAM><name name="S24"/></channel>
	</plan>
</digitals></native>)";

class NativeSelectorTest : public ::testing::Test {
 protected:
  // dir_ must stay declared before selector_, because members are built in declaration order and
  // the selector takes its path from the folder.
  NativeSelectorTest() : dir_("native"), selector_(dir_.Slash()) {
    dir_.Write("NativeIndex.xml", kIndex);
    Encipher("Germany.xml", kGermany);
    Encipher("Russia.xml", kRussia);
    std::filesystem::create_directories(dir_.path() / "DVBC");
    // Written without Encipher, since cable plans are read as plain text. It shares its base name
    // with the enciphered Russia.xml, and only the subfolder tells them apart.
    dir_.Write("DVBC/Russia.xml", kRussiaCable);
    // A constructor cannot use ASSERT_EQ, which returns from the function; after a failure here
    // the test body still runs.
    EXPECT_EQ(1, selector_.LoadNativeIndex());
  }
  // The key has to be the one the selector deciphers with, or the plan tests would read garbage.
  void Encipher(const char* name, const std::string& xml) {
    std::string enc;
    ScrambleBytes(xml, &enc, GetListFileKey());
    dir_.Write(name, enc);
  }
  TempFolder dir_;
  NativeSelector selector_;
};

TEST_F(NativeSelectorTest, IndexRecordsAndUnknownAnswers) {
  // Six entries shrink to three: the second 49, the childless 50 and the one without an id are
  // dropped, leaving 7, 49 and 86.
  ASSERT_EQ(3u, selector_.GetCountries().size());
  EXPECT_EQ(7, selector_.GetCountries()[0]->id);
  EXPECT_EQ(CString(L"Germany"), CString(selector_.GetCountryName(49)));  // the first of a repeated id stays
  EXPECT_EQ(nullptr, selector_.GetCountryName(50));                       // attributes only: not filed
  EXPECT_EQ(1, selector_.GetCountryVideoStandard(50));
  EXPECT_EQ(1, selector_.GetCountryAudioStandard(50));
  EXPECT_EQ(0, selector_.GetCountryAc3(50));
  EXPECT_EQ(16, selector_.GetCountryVideoStandard(49));
  EXPECT_EQ(3, selector_.GetCountryAudioStandard(49));
  EXPECT_EQ(87500, selector_.GetCountryAudioMin(49));
  EXPECT_EQ(108000, selector_.GetCountryAudioMax(49));
  EXPECT_EQ(1, selector_.GetCountryAc3(49));
  EXPECT_EQ(1, selector_.GetCountryCableChannelPlans(7));
  EXPECT_EQ(3u, selector_.GetCountryRegions(49).size());
  EXPECT_TRUE(selector_.GetCountryTvOuts(999).empty());
}

TEST_F(NativeSelectorTest, TvOutTextsAndValidity) {
  EXPECT_EQ(0, TvOutStandardFromText(L"NTSC-M"));
  // The text holds both words; "pal" is tested before "secam", so the answer is 1 and not 2.
  EXPECT_EQ(1, TvOutStandardFromText(L"PAL/SECAM"));
  EXPECT_EQ(2, TvOutStandardFromText(L"secam-l"));
  EXPECT_EQ(-1, TvOutStandardFromText(L"mono"));
  // Position 1 is Germany because the list ascends by id: 7, 49, 86.
  const NativeCountry* de = selector_.GetCountries()[1];
  EXPECT_TRUE(de->HasTvOutStandard(1));
  EXPECT_TRUE(de->HasTvOutStandard(0));
  EXPECT_FALSE(de->HasTvOutStandard(2));
  EXPECT_TRUE(de->IsRegionIndexValid(-2));
  // Three regions make 0 to 2 valid, so 3 is the first index refused.
  EXPECT_FALSE(de->IsRegionIndexValid(3));
}

TEST_F(NativeSelectorTest, PlansBySourceKindTvOutAndFallback) {
  const TempFolder tmp("tmpdir");  // the temporary folder, private here
  // Pointing TMPDIR at an empty folder of its own lets the last check of this test notice a file
  // left there, undisturbed by other programs.
  const zplatform::base::testing::ScopedEnv tmpdir("TMPDIR", tmp.Narrow().c_str());
  // The two "first" fields are compared only when count is above 0. A count of 150 stands for the
  // fall-back plan and also turns on the check of its last channel.
  struct Case { int country, kind, sub, region, tvout; size_t count; int firstNumber, firstFrequency; };
  const Case cases[] = {
      {49, 1, 2, -1, 1, 1, 5, 175250},   // PAL air plan; a channel without frequency is skipped
      {49, 1, 2, -1, 0, 1, 2, 55250},    // the NTSC entry
      {49, 1, 2, -1, -1, 1, 2, 55250},   // any tv-out: the last matching entry wins
      {49, 5, 5, -1, -1, 2, 21, 474000},
      {49, 5, 9, -1, -1, 0, 0, 0},       // no ATSC-QAM plan: digital stays empty
      {49, 1, 2, 3, 1, 150, 1, -1},      // region index out of range: file not read
      {49, 1, 2, -1, 2, 150, 1, -1},     // tv-out the country lacks
      {49, 1, 1, -1, 1, 150, 1, -1},     // cable: no entry
      {86, 1, 2, -1, -1, 150, 1, -1},    // not native
      {86, 5, 5, -1, -1, 0, 0, 0},
      {7, 5, 5, 0, -1, 1, 30, 546000},   // country 7 filters by region
      {7, 5, 5, 1, -1, 1, 40, 626000},
      {7, 5, 5, -1, -1, 0, 0, 0},        // no region: only entries without one
  };
  for (const Case& c : cases) {
    auto plan = selector_.GetContryChannels(c.country, c.kind, c.sub, c.region, c.tvout);
    // The size must be settled before plan[0] and plan[149] are touched; the message names the
    // failing case by its inputs.
    ASSERT_EQ(c.count, plan.size()) << c.country << "/" << c.kind << "/" << c.sub << "/" << c.region << "/" << c.tvout;
    if (c.count == 0) continue;
    EXPECT_EQ(c.firstNumber, plan[0].number);
    EXPECT_EQ(c.firstFrequency, plan[0].frequency.frequency);
    EXPECT_EQ(0, plan[0].frequency.offset);
    if (c.count == 150) {
      EXPECT_EQ(150, plan[149].number);
      EXPECT_EQ(-1, plan[149].frequency.frequency);
    }
  }
  auto de = selector_.GetContryChannels(49, 5, 5, -1, -1);
  EXPECT_EQ(8, de[0].frequency.bandwidth);
  EXPECT_EQ(CString(L"21"), de[0].frequency.text);
  EXPECT_THROW(selector_.GetContryChannels(999, 1, 2, -1, -1), std::invalid_argument);
  EXPECT_TRUE(std::filesystem::is_empty(tmp.path()));  // nothing deciphered is left behind
}

TEST_F(NativeSelectorTest, CablePlansFilterOrCollect) {
  // Region index 0 is Moscow, yet the Omsk channels are expected too: with both texts empty the
  // index does not filter. Entries keep file order, so all[2] is the second Omsk channel.
  auto all = selector_.GetCountryChannelsEx(7, 7, 7, 0, -1, L"", L"");
  ASSERT_EQ(3u, all.size());
  EXPECT_EQ(CString(L"CityNet"), all[0].provider);
  EXPECT_EQ(CString(L"Omsk"), all[2].region);
  EXPECT_EQ(322000, all[2].frequency.frequency);
  auto one = selector_.GetCountryChannelsEx(7, 7, 7, 0, -1, L"Moscow", L"CityNet");
  ASSERT_EQ(1u, one.size());
  EXPECT_EQ(6875, one[0].symbolRate);
  EXPECT_EQ(256, one[0].qam);
  EXPECT_EQ(CString(L"S21"), one[0].name);
  // Both texts occur in the file but in different plans; one plan has to match both.
  EXPECT_TRUE(selector_.GetCountryChannelsEx(7, 7, 7, 0, -1, L"Moscow", L"RiverCable").empty());
  EXPECT_THROW(selector_.GetCountryChannelsEx(999, 7, 7, 0, -1, L"", L""), std::invalid_argument);
}

TEST(NativeSelector, MissingOrWrongIndexLeavesItEmpty) {
  TempFolder dir("native_missing");
  NativeSelector none(dir.Slash());
  EXPECT_EQ(0, none.LoadNativeIndex());
  // The root is spelled with a capital C. It has a valid country inside, but the root name is
  // compared with case, so nothing is loaded.
  dir.Write("NativeIndex.xml", "<Countries><country id='1'><name>x</name></country></Countries>");
  NativeSelector wrong(dir.Slash());
  EXPECT_EQ(0, wrong.LoadNativeIndex());
  EXPECT_TRUE(wrong.GetCountries().empty());
}

// The name shown is the system's name of the country; the index's text only where the system
// knows no country of that code. The plan files keep the index's name.
TEST(NativeSelector, DisplayNamesComeFromTheSystemFirst) {
  CString system;
  // The leading :: picks the system lookup, not the selector's method of that name. The test means
  // nothing unless the system knows code 49, hence the ASSERT.
  ASSERT_TRUE(::GetCountryName(49, system));
  TempFolder dir("native_names");
  dir.Write("NativeIndex.xml",
            "<countries><country id='49'><name>Index Germany</name></country>"
            "<country id='999999'><name>Nowhere</name></country></countries>");
  NativeSelector selector(dir.Slash());
  ASSERT_EQ(1, selector.LoadNativeIndex());
  std::map<int, const NativeCountry*> byId;
  for (const NativeCountry* c : selector.GetCountries()) byId[c->id] = c;
  // Checked first because byId[49] on a missing key would insert a null pointer, which the next
  // line would dereference.
  ASSERT_EQ(2u, byId.size());
  EXPECT_EQ(system, byId[49]->displayName);
  EXPECT_EQ(CString(L"Index Germany"), byId[49]->GetName());
  EXPECT_EQ(CString(L"Nowhere"), byId[999999]->displayName);
}

}  // namespace
}  // namespace ZANTITV::PROGRAM
