// DxvaGraph_test.cpp: the VA-API test graph where there is nothing to accelerate: no render
// node, or a node that is not a device. The renderers the platform lacks cannot be made, the
// system's renderer offers no mode, and there is no decoder.
#include "platform/media/DxvaGraph.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/base/testing/TempDir.h"

namespace zplatform::media {
namespace {

void ExpectNothingAccelerated(DxvaTestGraph& graph) {
  EXPECT_FALSE(graph.AddRenderer(DxvaRenderer::kOverlayMixer));
  EXPECT_FALSE(graph.AddRenderer(DxvaRenderer::kVmr7));
  ASSERT_TRUE(graph.AddRenderer(DxvaRenderer::kVmr9));
  EXPECT_TRUE(graph.HasFreeInput(DxvaRenderer::kVmr9));
  std::vector<GUID> modes{DXVA_ModeMPEG2_A};
  EXPECT_FALSE(graph.GetVideoAcceleratorGUIDs(DxvaRenderer::kVmr9, &modes));
  VIDEOINFOHEADER2 format{};
  format.bmiHeader.biWidth = 768;
  format.bmiHeader.biHeight = 576;
  AM_MEDIA_TYPE type{MEDIATYPE_Video, DXVA_ModeMPEG2_D, 1, 0, 4, FORMAT_VideoInfo2, nullptr, sizeof(format),
                     reinterpret_cast<BYTE*>(&format)};
  EXPECT_EQ(graph.QueryAccept(DxvaRenderer::kVmr9, type), S_FALSE);
  EXPECT_FALSE(graph.AddDecoder());
  EXPECT_FALSE(graph.HasFreeOutput());
  EXPECT_EQ(graph.ConnectDirect(DxvaRenderer::kVmr9, type), E_FAIL);
  graph.RemoveRenderer(DxvaRenderer::kVmr9);
  EXPECT_FALSE(graph.HasFreeInput(DxvaRenderer::kVmr9));
}

TEST(DxvaGraph, WithoutARenderNodeNothingIsAccelerated) {
  base::testing::TempDir dri("dri");
  auto graph = CreateDxvaTestGraph(dri.path());
  ASSERT_NE(graph, nullptr);
  ExpectNothingAccelerated(*graph);
  auto missing = CreateDxvaTestGraph(dri.path() / "absent");
  ASSERT_NE(missing, nullptr);
  ExpectNothingAccelerated(*missing);
}

TEST(DxvaGraph, ANodeWithoutAVideoDriverIsPassedOver) {
  base::testing::TempDir dri("dri");
  std::ofstream(dri.path() / "renderD128") << "not a device";
  // A character device that no VA driver serves: libva is asked and refuses.
  std::filesystem::create_symlink("/dev/null", dri.path() / "renderD129");
  auto graph = CreateDxvaTestGraph(dri.path());
  ASSERT_NE(graph, nullptr);
  ExpectNothingAccelerated(*graph);
}

}  // namespace
}  // namespace zplatform::media
