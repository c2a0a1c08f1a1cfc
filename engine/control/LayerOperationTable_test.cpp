// LayerOperationTable_test.cpp: every row of the layer's operation table: the index test, the
// entry line, the target reached with the arguments in order, and the answer passed back.
#include "engine/control/LayerOperationTable.h"

#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/control/Controllayer.h"
#include "engine/control/testing/EntryLines.h"
#include "engine/control/testing/RecordingDevice.h"
#include "engine/control/testing/TableRows.h"

namespace ZANTITV::CONTROL {
namespace {

using zanti::control::testing::EntryLines;
using zanti::control::testing::RecordingDevice;
using Row = zanti::control::testing::TableRow;

#define ZT_H(R, Name, types)

const std::vector<Row>& Rows() {
  static const std::vector<Row> rows = {ZANTI_LAYER_OPERATIONS(ZT_F, ZT_S, ZT_C, ZT_H)};
  return rows;
}

// The device operations whose names differ from the layer's; every other forward keeps its name.
const std::map<std::string, std::string> kRenamed = {
    {"ChangeAction2", "ChangeAction"},         {"ResizeVideoWindow", "SetVideoWindowSize"},
    {"GetCurrentFrequency", "GetFrequency"},   {"SetInChannel", "SetAnalogChannel"},
    {"GetCurrentDuration", "GetDuration"},     {"SetAnalogAudioModes", "SetTVAudioMode"},
    {"SetNextAudioMode", "SetNextAudio"},      {"GetPlaybackFileNums", "GetTotalFileNums"},
    {"GetPlaybackFileCursor", "GetCurrentFileNum"}, {"IsSupportClosedCaption", "IsClosedCaptionSupported"},
    {"GetDirectShowEvent", "GetNotifyEvent"},  {"GetCurrentAction", "GetAction"},
};

// Entry lines that carry arguments, as the table's generic arguments (1, 2, ...) make them.
const std::map<std::string, std::wstring> kEntryWithArguments = {
    {"ChangeState2", L"[ENTRY]ChangeState2 stateid=1"},
    {"ChangeAction2", L"[ENTRY]ChangeAction2 actionid=1"},
    {"ResizeVideoWindow", L"[ENTRY]ResizeVideoWindow rect.left=1, rect.top=2, rect.right=3, rect.bottom=4"},
    {"SetPIPPreview", L"[ENTRY]SetPIPPreview bAutoRun=2"},
    {"ResizePIPVideoWindow", L"[ENTRY]ResizePIPVideoWindow rect.left=1, rect.top=2, rect.right=3, rect.bottom=4"},
    {"SetPIPAspectRatioMode", L"[ENTRY]SetPIPAspectRatioMode bKeep=1"},
    {"SetPIPVideoDestPos",
     L"[ENTRY]SetPIPVideoDestPos rVideoPos.left=0, rVideoPos.top=0, rVideoPos.right=0, rVideoPos.bottom=0"},
    {"SetTunerInputType", L"[ENTRY]SetTunerInputType lidx=1, InputType=2"},
    {"AutoScan", L"[ENTRY]AutoScan bStartOrStop=2"},
    {"SetCurrentPosition", L"[ENTRY]SetCurrentPosition 1.000000"},
    {"SetDecoderTVFormat", L"[ENTRY]SetDecoderTVFormat lVideoStandard=1"},
    {"SetTunerTVFormat", L"[ENTRY]SetTunerTVFormat lVideoStandard=1"},
    {"SetAnalogAudioModes", L"[ENTRY]SetAnalogAudioModes lAudioMode=1"},
    {"SetMute", L"[ENTRY]SetMute bMute=1"},
    {"SetAudioChannel", L"[ENTRY]SetAudioChannel iChannel=1"},
    {"SetCountry", L"[ENTRY]SetCountry lCountryCode=1"},
    {"SetAudioPID", L"[ENTRY]SetAudioPID lPid=1"},
    {"SetAspectRatioMode", L"[ENTRY]SetAspectRatioMode bKeep=1"},
    {"CheckSpace", L"[ENTRY]CheckSpace minspace=1"},
    {"EnableDeinterlace", L"[ENTRY]EnableDeinterlace bEnable=1"},
    {"IsNoiseReductionSupported", L"[ENTRY]IsNoiseReductionSupported bSupport=0"},
    {"IsNoiseReductionEnable", L"[ENTRY]IsNoiseReductionEnable bEnable=0"},
    {"EnableNoiseReduction", L"[ENTRY]EnableNoiseReduction bEnable=1"},
    {"EnableDVBSubtitle", L"[ENTRY]EnableDVBSubtitle bEnable=1"},
    {"SetDVBSubtitlePage", L"[ENTRY]SetDVBSubtitlePage lPage=1"},
    {"EnableTeletext", L"[ENTRY]EnableTeletext bEnable=1"},
    {"EnableMHEG5", L"[ENTRY]EnableMHEG5 bEnable=1"},
    {"EnableClosedCaption", L"[ENTRY]EnableClosedCaption bEnable=1"},
    {"SetCCDumpState", L"[ENTRY]SetCCDumpState bStartDump=1"},
    {"SetDTVCCAttribute", L"[ENTRY]SetDTVCCAttribute dwAttribute=1, dwParam=2"},
    {"SetCCUsedMode", L"[ENTRY]SetCCUsedMode lMode=1"},
    {"SetFileChangeNotified", L"[ENTRY]SetFileChangeNotified uMsg=2"},
};

using LayerTable = zanti::control::testing::LayerWithDevice<RecordingDevice>;

TEST_F(LayerTable, EveryRowRefusesAnIndexOutsideTheListAfterItsEntryLine) {
  for (const Row& row : Rows()) {
    for (int index : {-1, 1, INT_MIN, INT_MAX}) {
      log_.Clear();
      device_->calls.clear();
      EXPECT_EQ(row.call(layer_, index), 0u) << row.name << " " << index;
      EXPECT_TRUE(device_->calls.empty()) << row.name << " " << index;
      EXPECT_EQ(EntryLines(log_, row.entry).size(), 1u) << row.name << " " << index;
    }
  }
}

TEST_F(LayerTable, ForwardRowsReachTheirTargetWithEveryArgumentInOrderAndPassTheAnswerBack) {
  int forwards = 0;
  for (const Row& row : Rows()) {
    if (row.kind != 'F') continue;
    ++forwards;
    const auto renamed = kRenamed.find(row.name);
    EXPECT_EQ(row.target, renamed == kRenamed.end() ? row.name : renamed->second) << row.name;
    device_->calls.clear();
    EXPECT_EQ(row.call(layer_, 0), row.answer) << row.name;
    ASSERT_EQ(device_->calls.size(), 1u) << row.name;
    EXPECT_EQ(device_->calls[0].name, row.target) << row.name;
    EXPECT_EQ(device_->calls[0].arguments, row.arguments) << row.name;
  }
  EXPECT_GT(forwards, 0);
}

TEST_F(LayerTable, EntryLinesNameTheOperationAndOnlyTheArgumentsTheyShow) {
  for (const Row& row : Rows()) {
    log_.Clear();
    row.call(layer_, -1);  // the entry line comes before the index test
    const auto with = kEntryWithArguments.find(row.name);
    const std::wstring expected = with == kEntryWithArguments.end() ? row.entry : with->second;
    EXPECT_EQ(EntryLines(log_, row.entry), std::vector<std::wstring>{expected}) << row.name;
  }
}

TEST_F(LayerTable, StreamMuteHighDefinitionSystemAndCamRowsWriteTheMixedCaseTag) {
  const std::set<std::string> mixed = {
      "DTVSetStreamMute",     "DTVGetStreamMute",    "DTVSetSubStreamMute",        "DTVGetSubStreamMute",
      "GetHDInputVideoInfo",  "GetCurrentPreviewVideoInfo", "GetHDInputAudeoInfo", "GetCurrentPreviewAudeoInfo",
      "ReConnectHDInputPreview", "GetSupportDtvSystem", "GetDtvSystem",            "SetDtvSystem",
      "IsDualDtvSystem",      "IsMultiDtvSystem",    "IsSupportDualCAM",           "SetCamStandard",
      "GetCamSlotsExistence"};
  for (const Row& row : Rows()) {
    const std::wstring name(row.name.begin(), row.name.end());
    EXPECT_EQ(row.entry, (mixed.count(row.name) ? L"[Entry]" : L"[ENTRY]") + name);
  }
}

TEST_F(LayerTable, StateRowsAnswerZeroWithoutAStateAndReachTheStateWithOne) {
  CommParams params;
  params.m_OverscanSize = 9;
  EXPECT_EQ(layer_.SetCommParams(0, params), 0);
  EXPECT_EQ(layer_.GetCurrentAction(0), 0);
  BOOL mute = -1;
  EXPECT_EQ(layer_.GetMute(0, &mute), 0);
  EXPECT_EQ(mute, -1);

  device_->UseState(std::make_unique<ZANTITV::DEVICE::BlankState>());
  EXPECT_EQ(layer_.SetCommParams(0, params), 1);
  EXPECT_EQ(device_->GetCurrentState()->GetCommParams().m_OverscanSize, 9);
  EXPECT_EQ(layer_.GetCurrentAction(0), ZANTITV::DEVICE::ACTION_STOP);
}

}  // namespace
}  // namespace ZANTITV::CONTROL
