// Interfaces_test.cpp: the interface lists: positions, names and ids.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "outside/engine/boundary/CaptureInterfaces.h"
#include "outside/engine/boundary/GraphInterfaces.h"
#include "outside/engine/boundary/HardwareInterfaces.h"
#include "outside/engine/boundary/RenderInterfaces.h"
#include "outside/engine/boundary/TextInterfaces.h"

namespace zoutside::engine {
namespace {

TEST(MethodTable, NamesFollowPositionsAcrossContinuedForms) {
  struct Row {
    const char* (*lookup)(int);
    int position;
    const char* name;
  };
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
  };
  for (const Row& row : rows) EXPECT_STREQ(row.lookup(row.position), row.name) << row.position;
  EXPECT_EQ(MethodNameOf<IGraphControl>(21), nullptr);
}

TEST(Guids, EveryIdIsDistinctAndNamed) {
  std::set<std::string> texts;
  int count = 0;
#define ZE_COUNT(constant, text) \
  ++count;                       \
  texts.insert(text);            \
  EXPECT_NE(GuidName(constant), nullptr) << #constant;
  ZE_GUIDS(ZE_COUNT)
#undef ZE_COUNT
  EXPECT_EQ(texts.size(), static_cast<size_t>(count)) << "two constants share an id";
  EXPECT_STREQ(GuidName(IID_IGraphControl), "IGraphControl");
  EXPECT_STREQ(GuidName(CLSID_ZantivoGraphMaster), "ZantivoGraphMaster");
  EXPECT_EQ(GuidName(IID_IUnknown), nullptr);
}

}  // namespace
}  // namespace zoutside::engine
