// Interfaces_test.cpp: the interface lists: positions, names and ids.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "outside/engine/boundary/CaInterfaces.h"
#include "outside/engine/boundary/CaptureInterfaces.h"
#include "outside/engine/boundary/DigitalInterfaces.h"
#include "outside/engine/boundary/EncoderInterfaces.h"
#include "outside/engine/boundary/GraphInterfaces.h"
#include "outside/engine/boundary/HardwareInterfaces.h"
#include "outside/engine/boundary/GuideInterfaces.h"
#include "outside/engine/boundary/RenderInterfaces.h"
#include "outside/engine/boundary/ScanInterfaces.h"
#include "outside/engine/boundary/TextInterfaces.h"
#include "outside/engine/boundary/TunerInterfaces.h"
#include "outside/engine/boundary/ZonviewInterfaces.h"

namespace zoutside::engine {
namespace {

// Positions count from 0 with IUnknown's three methods first, so AddRef is expected at 1 and an
// interface's own list starts at 3. The names a row expects come from the macro list of its
// interface: in ILatencyTimer's list Open carries the number 10, and the row asks for position 10.
TEST(MethodTable, NamesFollowPositionsAcrossContinuedForms) {
  struct Row {
    // MethodNameOf<I> is a separate function for each interface, but all of them share this
    // signature, so a plain function pointer lets one table mix interfaces.
    const char* (*lookup)(int);
    int position;
    // The bare method name as the list spells it, without the interface in front, so different
    // interfaces can expect the same name at different positions.
    const char* name;
  };
  // Rows for the numbered interfaces take positions from several stretches of one table:
  // IDvbtSetting3 must give GetProgram at 17, GetProgram2 at 21 and GetProgram3 at 25. Callers
  // bind to methods by position, so a changed number here means a changed binary interface and not
  // just a new label. Reserved entries count as well: Reserved14 of IDvbcSetting keeps the later
  // positions in place.
  const Row rows[] = {
      {&MethodNameOf<IGraphControl>, 8, "SetOwner"},
      {&MethodNameOf<IGraphControl>, 20, "SetValue"},
      {&MethodNameOf<IAnalogGraph>, 13, "BuildGraph"},
      {&MethodNameOf<IDigitalGraph>, 4, "BuildGraph"},
      {&MethodNameOf<IVideoDeviceEnum>, 7, "GetVideoDeviceFilters"},
      {&MethodNameOf<IRecordFileW>, 10, "GetFileNameW"},
      {&MethodNameOf<IRecordFileW>, 9, "SetChangeNotify"},
      {&MethodNameOf<IRecordFileW>, 1, "AddRef"},
      {&MethodNameOf<ITimeShiftSeek>, 12, "SetPosition"},
      {&MethodNameOf<IHardwareInfoEx>, 9, "GetHardwareInfoEx"},
      {&MethodNameOf<ILatencyTimer>, 10, "Open"},
      {&MethodNameOf<IVideoRenderSetting>, 19, "GetVideoInfo"},
      {&MethodNameOf<IVideoRenderSetting>, 23, "GetAudioChannel"},
      {&MethodNameOf<IStereoPresenter>, 12, "GetAvailable3dModes"},
      {&MethodNameOf<ICaptionFileSetting>, 11, "SetCCFileNameW"},
      {&MethodNameOf<ICaptionServiceSetting>, 19, "SetUsedMode"},
      {&MethodNameOf<IRdsSetting>, 5, "SetNotify"},
      {&MethodNameOf<IDevicePowerSetting>, 4, "Suspend"},
      {&MethodNameOf<IDvbtSetting3>, 9, "GetAudioTrack"},
      {&MethodNameOf<IDvbtSetting3>, 17, "GetProgram"},
      {&MethodNameOf<IDvbtSetting3>, 21, "GetProgram2"},
      {&MethodNameOf<IDvbtSetting3>, 25, "GetProgram3"},
      {&MethodNameOf<IDvbcSetting>, 18, "SetProgram"},
      {&MethodNameOf<IDvbcSetting>, 14, "Reserved14"},
      {&MethodNameOf<IAtscSetting4>, 22, "SetRrtStoragePath"},
      {&MethodNameOf<IAtscSetting4>, 23, "SetRrtChangeNotify"},
      {&MethodNameOf<IAtscSetting4>, 31, "GetProgram4"},
      {&MethodNameOf<IAtscSetting4>, 4, "IsParsingDone"},
      {&MethodNameOf<IDvbsSetting2>, 21, "GetProgram2"},
      {&MethodNameOf<IDtvSignalSetting>, 6, "GetSignalQuality"},
      {&MethodNameOf<IDtvSignalSetting2>, 4, "GetModulation"},
      {&MethodNameOf<IStreamMuteSetting>, 6, "GetSubStreamMute"},
      {&MethodNameOf<IDvbsScanSetting3>, 3, "SatelliteScan"},
      {&MethodNameOf<IDvbsScanSetting3>, 5, "SatelliteScanWEx"},
      {&MethodNameOf<IDvbcBlindScanSetting2>, 4, "DvbcBlindScanW"},
      {&MethodNameOf<IDiSEqCSetting>, 6, "ReceiveCommand"},
      {&MethodNameOf<IDvbEpgSetting2>, 10, "GetPresentFollowing"},
      {&MethodNameOf<IDvbEpgSetting2>, 14, "GetPresentFollowing2"},
      {&MethodNameOf<IAtscEpgSetting3>, 14, "GetCurrentNext2"},
      {&MethodNameOf<IAtscEpgSetting3>, 18, "GetCurrentNext3"},
      {&MethodNameOf<IZonviewRatingSetting2>, 5, "GetAtscEvents3"},
      {&MethodNameOf<IRrtSetting>, 4, "GetRrt"},
      {&MethodNameOf<IRecordFormatSettingEx>, 15, "IsCapturePinSupportFormat"},
      {&MethodNameOf<IRecordFormatSettingEx>, 23, "GetTimeShiftSupportFormatEx"},
      {&MethodNameOf<IRecordFormatSettingEx>, 30, "IsTimeShiftSupportFormatEx"},
      {&MethodNameOf<IH264FormatSettingEx>, 8, "GetH264SupportParamEx"},
      {&MethodNameOf<IAviCodecSetting>, 10, "GetAudioFormats"},
      {&MethodNameOf<IWmfProfileSetting>, 3, "GetSystemProfiles"},
      {&MethodNameOf<IRenderSettingEx>, 9, "SetOsdMode"},
      {&MethodNameOf<IRenderSettingEx>, 8, "SetAudioDecoder"},
      {&MethodNameOf<IAudioRenderSetting>, 3, "SetAudioRendererMode"},
      {&MethodNameOf<IOsdSetting>, 15, "IsOsdAvailable"},
      {&MethodNameOf<ISonabloomSetting>, 12, "SetTrebleLevel"},
      {&MethodNameOf<IAudioEffectSetting>, 3, "GetEffect"},
      {&MethodNameOf<IZonviewSetting>, 22, "GetAudioTrack"},
      {&MethodNameOf<IZonviewSettingEx>, 5, "SetVideoDestination"},
      {&MethodNameOf<IPavoCaSetting>, 15, "SendMisc"},
      {&MethodNameOf<IZantiCaSetting>, 10, "SetMmiCallback"},
      {&MethodNameOf<IDualCamSetting>, 4, "GetSlotExistence"},
      {&MethodNameOf<ITeletextSetting>, 19, "SetPageEventCallback"},
      {&MethodNameOf<ITeletextSetting>, 27, "GetPageType"},
      {&MethodNameOf<ITeletextCountrySetting>, 30, "SetCountry"},
  };
  // EXPECT_STREQ compares the characters and treats null as unequal to a name, so a position
  // without a name is reported and doesn't crash the test. The loop goes on after a mismatch, and
  // the streamed position helps to find the row.
  for (const Row& row : rows) EXPECT_STREQ(row.lookup(row.position), row.name) << row.position;
  // SetValue sits at 20, and the position after it must give null and not a neighbour's name.
  EXPECT_EQ(MethodNameOf<IGraphControl>(21), nullptr);
}

// Every interface id of the list has its declared interface bound to it.
TEST(Guids, EveryInterfaceIdHasItsDeclaration) {
  // Names gathered from the interface types, to be compared with those gathered from the id list.
  // Sets make the order of the entries irrelevant and swallow a repeated one, while a name found
  // on one side only makes the comparison fail.
  std::set<std::string> declared;
// Goes from the type to its bound id and from there to the id's name, so the type's spelling here
// is not what gets compared. The id must already be in ZE_GUIDS: GuidName answers null for others,
// and a std::string can't be built from null.
#define ZE_DECLARED(I) declared.insert(GuidName(zplatform::com::IidOf<I>()));
  // This list is kept by hand. A new interface needs an entry here as well as its IID_ constant in
  // ZE_GUIDS, or the two sets differ. The macro ends in its own semicolon, so the entries stand
  // side by side without one.
  ZE_DECLARED(IZantiCaptureFilter) ZE_DECLARED(IVideoDeviceEnum) ZE_DECLARED(IAnalogGraph)
  ZE_DECLARED(IDigitalGraph) ZE_DECLARED(IPlaybackGraph) ZE_DECLARED(IDvdGraph) ZE_DECLARED(IWideCaptureAnalog)
  ZE_DECLARED(IWideCaptureDigital) ZE_DECLARED(IWaveInPreview) ZE_DECLARED(IWidePlayback) ZE_DECLARED(IZantiApi)
  ZE_DECLARED(IZantiApiStart) ZE_DECLARED(IZantiApiSignal) ZE_DECLARED(IHardwareInfoEx) ZE_DECLARED(ILatencyTimer)
  ZE_DECLARED(IGraphControl) ZE_DECLARED(IVideoRenderSetting) ZE_DECLARED(IVideoPosition)
  ZE_DECLARED(IVideoDecoderSetting) ZE_DECLARED(IVideoProcessSetting) ZE_DECLARED(IEvrSetting)
  ZE_DECLARED(IZonviewEvrSetting) ZE_DECLARED(IStereoPresenter) ZE_DECLARED(IStereoPresenter2)
  ZE_DECLARED(I2dTo3dConverter) ZE_DECLARED(IRecordFile) ZE_DECLARED(IRecordFileW) ZE_DECLARED(ITimeShiftSeek)
  ZE_DECLARED(IDvbSubtitleSetting) ZE_DECLARED(ITeletextControl) ZE_DECLARED(ITeletextSetting)
  ZE_DECLARED(ITeletextCountrySetting) ZE_DECLARED(IMheg5Setting) ZE_DECLARED(ICaptionSetting)
  ZE_DECLARED(ICaptionFileSetting) ZE_DECLARED(ICaptionServiceSetting) ZE_DECLARED(IRdsSetting)
  ZE_DECLARED(IAc3Setting) ZE_DECLARED(IDevicePowerSetting) ZE_DECLARED(IAnalogTVSetting)
  ZE_DECLARED(IAnalogTVSettingEx) ZE_DECLARED(IAudioInputSetting) ZE_DECLARED(IHDInputSetting)
  ZE_DECLARED(IRecordFormatSetting) ZE_DECLARED(IRecordFormatSettingEx) ZE_DECLARED(IH264FormatSetting)
  ZE_DECLARED(IH264FormatSettingEx) ZE_DECLARED(IAviCodecSetting) ZE_DECLARED(IWmfProfileSetting)
  ZE_DECLARED(IRenderSetting) ZE_DECLARED(IAudioRenderSetting) ZE_DECLARED(IRenderSettingEx)
  ZE_DECLARED(IAudioEffectSetting) ZE_DECLARED(ISonabloomSetting) ZE_DECLARED(IOsdSetting)
  ZE_DECLARED(IDvbtSetting) ZE_DECLARED(IDvbtSetting2) ZE_DECLARED(IDvbtSetting3) ZE_DECLARED(IDvbcSetting)
  ZE_DECLARED(IAtscSetting) ZE_DECLARED(IAtscSetting2) ZE_DECLARED(IAtscSetting3) ZE_DECLARED(IAtscSetting4)
  ZE_DECLARED(IDtvSignalSetting) ZE_DECLARED(IDtvSignalSetting2) ZE_DECLARED(IDvbsSetting)
  ZE_DECLARED(IDvbsSetting2) ZE_DECLARED(IDvbsScanSetting) ZE_DECLARED(IDvbsScanSetting2)
  ZE_DECLARED(IDvbsScanSetting3) ZE_DECLARED(IDvbcBlindScanSetting) ZE_DECLARED(IDvbcBlindScanSetting2)
  ZE_DECLARED(IDiSEqCSetting) ZE_DECLARED(IDvbEpgSetting) ZE_DECLARED(IDvbEpgSetting2) ZE_DECLARED(IAtscEpgSetting)
  ZE_DECLARED(IAtscEpgSetting2) ZE_DECLARED(IAtscEpgSetting3) ZE_DECLARED(IZonviewRatingSetting)
  ZE_DECLARED(IZonviewRatingSetting2) ZE_DECLARED(IRrtSetting) ZE_DECLARED(IDtvSystemSetting)
  ZE_DECLARED(IStreamMuteSetting) ZE_DECLARED(IZonviewSetting) ZE_DECLARED(IZonviewSettingEx)
  ZE_DECLARED(IPavoCaSetting) ZE_DECLARED(IZantiCaSetting) ZE_DECLARED(IDualCamSetting)
#undef ZE_DECLARED
  std::set<std::string> listed;
// rfind with start position 0 can match only at the very front, which makes it a prefix test.
// IID_IGraphControl passes and is stored as IGraphControl; CLSID_ZantivoGraphMaster is passed
// over, because a class id has no interface type to be declared.
#define ZE_LISTED(constant, text) \
  if (std::string(#constant).rfind("IID_", 0) == 0) listed.insert(GuidName(constant));
  // The same list that fills the name table in Guids.cpp, expanded here into one statement for
  // each constant.
  ZE_GUIDS(ZE_LISTED)
#undef ZE_LISTED
  EXPECT_EQ(declared, listed);
}

// GuidName returns the first row whose id matches, so two constants with one id would both get the
// first one's name. Distinct ids are what make its answer unambiguous.
TEST(Guids, EveryIdIsDistinctAndNamed) {
  // Compared as plain strings, so the same id written in another letter case would count as a
  // different text.
  std::set<std::string> texts;
  // Counts list entries, repeats included, whereas the set keeps a text once: two constants with
  // one text give a count of 2 and a set of 1.
  int count = 0;
// The failure message carries the constant's spelling, since the expectation itself would show
// only a null pointer.
#define ZE_COUNT(constant, text) \
  ++count;                       \
  texts.insert(text);            \
  EXPECT_NE(GuidName(constant), nullptr) << #constant;
  // Expands to statements in this test body, which is how the macro reaches the local set and
  // counter.
  ZE_GUIDS(ZE_COUNT)
#undef ZE_COUNT
  EXPECT_EQ(texts.size(), static_cast<size_t>(count)) << "two constants share an id";
  // The four characters of "IID_" are cut off.
  EXPECT_STREQ(GuidName(IID_IGraphControl), "IGraphControl");
  // Names that don't start with "IID_" lose six characters, the length of "CLSID_". A constant
  // with some other prefix would be cut in the wrong place.
  EXPECT_STREQ(GuidName(CLSID_ZantivoGraphMaster), "ZantivoGraphMaster");
  // IUnknown's id belongs to COM and not to the engine's list, so the search runs out and gives
  // null. Code that prints a name has to allow for that.
  EXPECT_EQ(GuidName(IID_IUnknown), nullptr);
}

}  // namespace
}  // namespace zoutside::engine
