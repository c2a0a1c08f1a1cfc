// Zanti3DVideoProcessor_test.cpp: the processor object (exports, properties) and its frame
// conversions, frame by frame against golden bytes worked out from the fixed-point rules.
#include "stereo3d/Zanti3DVideoProcessor.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "stereo3d/FrameConversions.h"

namespace {

std::vector<BYTE> Hex(const char* s) {
  std::vector<BYTE> out;
  for (; s[0] && s[1]; s += 2) out.push_back(static_cast<BYTE>(std::stoi(std::string(s, 2), nullptr, 16)));
  return out;
}

std::string ToHex(const BYTE* p, size_t n) {
  static const char* d = "0123456789abcdef";
  std::string s;
  for (size_t i = 0; i < n; ++i) {
    s += d[p[i] >> 4];
    s += d[p[i] & 15];
  }
  return s;
}

// An 8 x 4 packed frame of mixed luma and chroma.
const char* kSource = "82970eb37f495058beb47e9d347b0673d0835d9f514e47ad405d003d6b735466948c65c6686a649e9841b8a65461874ca9890192218bb58af68c5eb7f1691d7d";

struct FrameCase {
  DWORD mode;
  DWORD flags;
  const char* sourceAfter;  // the source once the call returns (enhanced in place or not)
  const char* dest;  // rows of the destination; bytes not listed stay 0xEE
};

const FrameCase kFrames[] = {
    {1, 0x142, "82970eb37f495058beb47e9d347b0673d0835d9f514e47ad405d003d6b735466948c65c6686a649e9841b8a65461874ca9890192218bb58af68c5eb7f1691d7d",
       "82970eb37f495058beb47e9d347b0673d0835d9f514e47ad405d003d6b735466948c65c6686a649e9841b8a65461874ca9890192218bb58af68c5eb7f1691d7d"},
    {7, 0x142, "82970eb37f495058beb47e9d347b0673d0835d9f514e47ad405d003d6b735466948c65c6686a649e9841b8a65461874ca9890192218bb58af68c5eb7f1691d7d",
       "82970eb37f495058beb47e9d347b0673d0835d9f514e47ad405d003d6b735466948c65c6686a649e9841b8a65461874ca9890192218bb58af68c5eb7f1691d7d"},
    {2, 0x142, "889d00c185384e4cc5c385a52779006fd4835ea84f3f42ba38520029706f545e9b8f68da6b6367a6a02ebfb153578d3cb18b0097008ebb8cf68f5fc7f262007c",
       "ff93e300ff93e300fb535b00fb535b001a353c001a353c00000e0500000e05000085ff000085ff00004d9600004d9600518ea000518ea00035729300357293000e99ff000e99ff002db8e6002db8e6000a91a0000a91a00044cb9c0044cb9c00ffbed100ffbed1007927200079272000bcff1000bcff1000000dcb00000dcb00"},
    {2, 0x162, "82970eb37f495058beb47e9d347b0673d0835d9f514e47ad405d003d6b735466948c65c6686a649e9841b8a65461874ca9890192218bb58af68c5eb7f1691d7d",
       "aa55c900aa55c90036005500360055001dae46001dae4600007f1700007f1700d5b8fb00d5b8fb00624588006245880000429000004290000038860000388600a95df600a95df6007a2ec7007a2ec700405a9200405a92003c568e003c568e00b899c200b899c20010001a0010001a0034162f0034162f00c8aac300c8aac300"},
    {2, 0x152, "82970eb37f495058beb47e9d347b0673d0835d9f514e47ad405d003d6b735466948c65c6686a649e9841b8a65461874ca9890192218bb58af68c5eb7f1691d7d",
       "ff97e600ff97e600da57a600da57a6002b3e21002b3e21000010000000100000027b0000027b0000003b0000003b000054824600548246003d6b2f003d6b2f002892cd002892cd0048b2ed0048b2ed001d830b001d830b0050b63e0050b63e00ffcaff00ffcaff007332ab007332ab00c8fbec00c8fbec000027180000271800"},
    {2, 0x942, "889d00c185384e4cc5c385a52779006fd4835ea84f3f42ba38520029706f545e9b8f68da6b6367a6a02ebfb153578d3cb18b0097008ebb8cf68f5fc7f262007c",
       "eeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeee"},
    {2, 0x3c2, "889d00c185384e4cc5c385a52779006fd4835ea84f3f42ba38520029706f545e9b8f68da6b6367a6a02ebfb153578d3cb18b0097008ebb8cf68f5fc7f262007c",
       "bbe39300bbe39300335b5300335b5300053c3500053c350000050e0000050e00d9ff8500d9ff850063964d0063964d0000a08e0000a08e000093720000937200b5ff9900b5ff990082e6b80082e6b80037a0910037a09100339ccb00339ccb00c4d1be00c4d1be0013202700132027001810ff001810ff00d3cb0d00d3cb0d00"},
    {4, 0x142, "889d00c185384e4cc5c385a52779006fd4835ea84f3f42ba38520029706f545e9b8f68da6b6367a6a02ebfb153578d3cb18b0097008ebb8cf68f5fc7f262007c",
       "ff93e300fb535b001a353c00000e05000085ff00004d9600518ea000357293000e99ff002db8e6000a91a00044cb9c00ffbed10079272000bcff1000000dcb00"},
    {4, 0x152, "82970eb37f495058beb47e9d347b0673d0835d9f514e47ad405d003d6b735466948c65c6686a649e9841b8a65461874ca9890192218bb58af68c5eb7f1691d7d",
       "eeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeee"},
    {4, 0x1142, "889d00c185384e4cc5c385a52779006fd4835ea84f3f42ba38520029706f545e9b8f68da6b6367a6a02ebfb153578d3cb18b0097008ebb8cf68f5fc7f262007c",
       "eeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeee"},
    {3, 0x142, "889d00c185384e4cc5c385a52779006fd4835ea84f3f42ba38520029706f545e9b8f68da6b6367a6a02ebfb153578d3cb18b0097008ebb8cf68f5fc7f262007c",
       "b555e30082225b0037593c00335505000e99f8002db8b8000a910f0044cb0000b555e30082225b0037593c00335505000e99f8002db8b8000a910f0044cb0000c49cff00130096001800a000d3ad9300ffbe000079270000bcff4000000d2400c49cff00130096001800a000d3ad9300ffbe000079270000bcff4000000d2400"},
    {3, 0x1c2, "889d00c185384e4cc5c385a52779006fd4835ea84f3f42ba38520029706f545e9b8f68da6b6367a6a02ebfb153578d3cb18b0097008ebb8cf68f5fc7f262007c",
       "bb4fff003300e60005c2a000008b9c00ff93e400fb53ff001a350000000e2d00bb4fff003300e60005c2a000008b9c00ff93e400fb53ff001a350000000e2d00d9b6d10063402000003b1000002ecb000085ff00004dc200518eec0035720000d9b6d10063402000003b1000002ecb000085ff00004dc200518eec0035720000"},
    {3, 0x262, "82970eb37f495058beb47e9d347b0673d0835d9f514e47ad405d003d6b735466948c65c6686a649e9841b8a65461874ca9890192218bb58af68c5eb7f1691d7d",
       "aa55c900360055001dae4600007f1700ff97e600da57a6002b3e210000100000aa55c900360055001dae4600007f1700ff97e600da57a6002b3e210000100000d5b8fb00624588000042900000388600027b0000003b0000548246003d6b2f00d5b8fb00624588000042900000388600027b0000003b0000548246003d6b2f00"},
    {3, 0x152, "82970eb37f495058beb47e9d347b0673d0835d9f514e47ad405d003d6b735466948c65c6686a649e9841b8a65461874ca9890192218bb58af68c5eb7f1691d7d",
       "a95df6007a2ec700405a92003c568e002892cd0048b2ed001d830b0050b63e00a95df6007a2ec700405a92003c568e002892cd0048b2ed001d830b0050b63e00b899c20010001a0034162f00c8aac300ffcaff007332ab00c8fbec0000271800b899c20010001a0034162f00c8aac300ffcaff007332ab00c8fbec0000271800"},
    {3, 0x942, "889d00c185384e4cc5c385a52779006fd4835ea84f3f42ba38520029706f545e9b8f68da6b6367a6a02ebfb153578d3cb18b0097008ebb8cf68f5fc7f262007c",
       "753d2f9f4658335ea323a38e594d772a753d2f9f4658335ea323a38e594d772aa7212ccb2f6591816f40166fa820128ca7212ccb2f6591816f40166fa820128c"},
    {3, 0x1142, "889d00c185384e4cc5c385a52779006fd4835ea84f3f42ba38520029706f545e9b8f68da6b6367a6a02ebfb153578d3cb18b0097008ebb8cf68f5fc7f262007c",
       "58b42aa21891077e4b5d3cd80582077a58b42aa21891077e4b5d3cd80582077a62b72fc9327144b81dff0d7628d30a9262b72fc9327144b81dff0d7628d30a92"},
    {3, 0x2142, "889d00c185384e4cc5c385a52779006fd4835ea84f3f42ba38520029706f545e9b8f68da6b6367a6a02ebfb153578d3cb18b0097008ebb8cf68f5fc7f262007c",
       "43c00e75785b57415756355920730f7443c00e75785b57415756355920730f7481a527632578335b6bd33a5568ae425081a527632578335b6bd33a5568ae4250"},
    {3, 0x2942, "889d00c185384e4cc5c385a52779006fd4835ea84f3f42ba38520029706f545e9b8f68da6b6367a6a02ebfb153578d3cb18b0097008ebb8cf68f5fc7f262007c",
       "43c00e75785b57415756355920730f7443c00e75785b57415756355920730f7481a527632578335b6bd33a5568ae425081a527632578335b6bd33a5568ae4250"},
    {3, 0x342, "889d00c185384e4cc5c385a52779006fd4835ea84f3f42ba38520029706f545e9b8f68da6b6367a6a02ebfb153578d3cb18b0097008ebb8cf68f5fc7f262007c",
       "b5ff4f0082e6000037a0c200339c8b000ee493002dff53000a003500442d0e00b5ff4f0082e6000037a0c200339c8b000ee493002dff53000a003500442d0e00c4d1b6001320400018103b00d3cb2e00ffff850079c24d00bcec8e0000007200c4d1b6001320400018103b00d3cb2e00ffff850079c24d00bcec8e0000007200"},
};

struct Processor {
  CZantiBaseVideoProcessor* p = ZantiCreate3DVideoProcessor();
  ~Processor() { ZantiDelete3DVideoProcessor(p); }
};

}  // namespace

TEST(ZantiCreate3DVideoProcessor, DefaultsAndProperties) {
  Processor pr;
  ASSERT_NE(pr.p, nullptr);
  DWORD v = 0xDEAD;
  EXPECT_EQ(pr.p->GetProperty(ZANTI3D_PROPERTY_MODE, &v), S_OK);
  EXPECT_EQ(v, 1u);
  EXPECT_EQ(pr.p->GetProperty(ZANTI3D_PROPERTY_FORMAT, &v), S_OK);
  EXPECT_EQ(v, 0x142u);
  struct SetCase {
    DWORD id, value;
    HRESULT result;
    DWORD modeAfter, flagsAfter;
  } cases[] = {
      {ZANTI3D_PROPERTY_FORMAT, 0x144, S_FALSE, 1, 0x144},
      {ZANTI3D_PROPERTY_FORMAT, 0x140, E_FAIL, 1, 0x144},
      {ZANTI3D_PROPERTY_FORMAT, 0x142, S_FALSE, 1, 0x142},
      {ZANTI3D_PROPERTY_FORMAT, 0x144, S_FALSE, 1, 0x144},
      {ZANTI3D_PROPERTY_MODE, 7, S_OK, 7, 0x144},
      {ZANTI3D_PROPERTY_MODE, 0, S_OK, 0, 0x144},
      {0x20000003, 5, S_FALSE, 0, 0x144},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(pr.p->SetProperty(c.id, &c.value), c.result) << std::hex << c.id << " " << c.value;
    pr.p->GetProperty(ZANTI3D_PROPERTY_MODE, &v);
    EXPECT_EQ(v, c.modeAfter);
    pr.p->GetProperty(ZANTI3D_PROPERTY_FORMAT, &v);
    EXPECT_EQ(v, c.flagsAfter);
  }
  v = 0xDEAD;
  EXPECT_EQ(pr.p->GetProperty(0x20000003, &v), S_FALSE);
  EXPECT_EQ(v, 0xDEADu);
  EXPECT_EQ(pr.p->GetProperty(ZANTI3D_PROPERTY_MODE, nullptr), E_POINTER);
  EXPECT_EQ(pr.p->SetProperty(ZANTI3D_PROPERTY_MODE, nullptr), E_POINTER);
  EXPECT_EQ(pr.p->SetInputFormat(5), S_OK);
  EXPECT_EQ(pr.p->Reserved3(1), S_OK);
  EXPECT_EQ(pr.p->Reserved5(1, 2, 3), S_OK);
  EXPECT_EQ(pr.p->Reserved8(1, 2), S_OK);
  BYTE frame[4];
  EXPECT_EQ(pr.p->ProcessFrame(nullptr, frame, 4, 4), S_FALSE);
  EXPECT_EQ(pr.p->ProcessFrame(frame, nullptr, 4, 4), S_FALSE);
  ZantiDelete3DVideoProcessor(nullptr);
}

TEST(MakeEnhancementTable, Strength300) {
  auto t = zanti::stereo3d::MakeEnhancementTable(300);
  for (int i = 0; i <= 34; ++i) EXPECT_EQ(t[static_cast<size_t>(i)], 0) << i;
  EXPECT_EQ(t[35], 4);
  EXPECT_EQ(t[255], 255);
  for (int i = 1; i < 256; ++i) EXPECT_GE(t[static_cast<size_t>(i)], t[static_cast<size_t>(i - 1)]);
}

TEST(ProcessFrame, FrameByFrame) {
  const DWORD W = 8, H = 4;
  for (const auto& c : kFrames) {
    Processor pr;
    pr.p->SetFrameSize(W, H);
    pr.p->SetProperty(ZANTI3D_PROPERTY_MODE, &c.mode);
    pr.p->SetProperty(ZANTI3D_PROPERTY_FORMAT, &c.flags);
    std::vector<BYTE> src = Hex(kSource);
    std::vector<BYTE> dst(W * 4 * H, 0xEE);
    ASSERT_EQ(pr.p->ProcessFrame(src.data(), dst.data(), W * 2, W * 4), S_OK);
    EXPECT_EQ(ToHex(src.data(), src.size()), c.sourceAfter) << "mode " << c.mode << " flags " << std::hex << c.flags;
    std::vector<BYTE> want = Hex(c.dest);
    size_t rowLen = want.size() / H;
    for (DWORD y = 0; y < H; ++y) {
      EXPECT_EQ(ToHex(dst.data() + y * W * 4, rowLen), ToHex(want.data() + y * rowLen, rowLen))
          << "mode " << c.mode << " flags " << std::hex << c.flags << " row " << y;
      for (size_t x = rowLen; x < W * 4; ++x) ASSERT_EQ(dst[y * W * 4 + x], 0xEE) << "written past the row";
    }
  }
}

TEST(ProcessFrame, GreyInputGivesLumaInEveryByte) {
  Processor pr;
  const DWORD W = 8, H = 2, mode = ZANTI3D_MODE_TOP_BOTTOM, flags = 0x142;
  pr.p->SetFrameSize(W, H);
  pr.p->SetProperty(ZANTI3D_PROPERTY_MODE, &mode);
  pr.p->SetProperty(ZANTI3D_PROPERTY_FORMAT, &flags);
  std::vector<BYTE> src;
  for (DWORD i = 0; i < W * H / 2; ++i) {
    BYTE y = static_cast<BYTE>(30 + 28 * (i % 8));
    src.insert(src.end(), {y, 128, y, 128});
  }
  std::vector<BYTE> dst(W * 4 * H, 0xEE);
  pr.p->ProcessFrame(src.data(), dst.data(), W * 2, W * 4);
  auto t = zanti::stereo3d::MakeEnhancementTable(300);
  for (DWORD k = 0; k < W; ++k) {
    BYTE first = t[30 + 28 * ((k / 2) % 8)];
    BYTE second = t[30 + 28 * ((W / 2 + k / 2) % 8)];
    EXPECT_EQ(dst[4 * k + 0], second) << k;  // bytes 0 and 1 from the second view
    EXPECT_EQ(dst[4 * k + 1], second) << k;
    EXPECT_EQ(dst[4 * k + 2], first) << k;  // byte 2 from the first
    EXPECT_EQ(dst[4 * k + 3], 0) << k;
  }
}

TEST(ProcessFrame, OddSizesStayInsideTheRows) {
  Processor pr;
  const DWORD W = 12, H = 3, mode = ZANTI3D_MODE_SIDE_BY_SIDE_FULL, flags = 0x142;
  pr.p->SetFrameSize(W, H);
  pr.p->SetProperty(ZANTI3D_PROPERTY_MODE, &mode);
  pr.p->SetProperty(ZANTI3D_PROPERTY_FORMAT, &flags);
  std::vector<BYTE> src(W * 2 * H, 100), dst(W * 4 * H, 0xEE);
  EXPECT_EQ(pr.p->ProcessFrame(src.data(), dst.data(), W * 2, W * 4), S_OK);
  // W >> 3 = 1 group of four view pixels per row: 8 destination pixels, the rest untouched.
  for (DWORD y = 0; y < H; ++y)
    for (DWORD x = 32; x < W * 4; ++x) EXPECT_EQ(dst[y * W * 4 + x], 0xEE);
}

// The engine finds the operations by position in the object's table, calling each as a plain
// function with the object first; the positions are read here from the loaded library.
TEST(Tridelta, LibraryOffersOperationsAtTheirPositions) {
  char buf[4096];
  ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  ASSERT_GT(n, 0);
  std::string dir(buf, static_cast<size_t>(n));
  dir = dir.substr(0, dir.find_last_of('/'));
  void* lib = dlopen((dir + "/libtridelta.so").c_str(), RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(lib, nullptr) << dlerror();
  auto create = reinterpret_cast<ZantiCreate3DVideoProcessorFn>(dlsym(lib, ZANTI3D_CREATE_EXPORT));
  auto destroy = reinterpret_cast<ZantiDelete3DVideoProcessorFn>(dlsym(lib, ZANTI3D_DELETE_EXPORT));
  ASSERT_NE(create, nullptr);
  ASSERT_NE(destroy, nullptr);

  CZantiBaseVideoProcessor* p = create();
  ASSERT_NE(p, nullptr);
  void* const* slots = *reinterpret_cast<void* const* const*>(p);
  using Fn1 = HRESULT (*)(void*, DWORD);
  using Fn2 = HRESULT (*)(void*, DWORD, DWORD);
  using Fn3 = HRESULT (*)(void*, DWORD, DWORD, DWORD);
  using GetFn = HRESULT (*)(void*, DWORD, DWORD*);
  using SetFn = HRESULT (*)(void*, DWORD, const DWORD*);
  using FrameFn = HRESULT (*)(void*, BYTE*, BYTE*, LONG, LONG);
  using DeleteFn = void* (*)(void*, UINT);
  auto at = [&](size_t i) { return reinterpret_cast<void*>(slots[i]); };

  DWORD v = 0xDEAD;
  EXPECT_EQ(reinterpret_cast<GetFn>(at(6))(p, ZANTI3D_PROPERTY_MODE, &v), S_OK);
  EXPECT_EQ(v, 1u);
  const DWORD flags = 0x144, mode = 3;
  EXPECT_EQ(reinterpret_cast<SetFn>(at(7))(p, ZANTI3D_PROPERTY_FORMAT, &flags), S_FALSE);
  EXPECT_EQ(reinterpret_cast<SetFn>(at(7))(p, ZANTI3D_PROPERTY_MODE, &mode), S_OK);
  EXPECT_EQ(reinterpret_cast<GetFn>(at(6))(p, ZANTI3D_PROPERTY_FORMAT, &v), S_OK);
  EXPECT_EQ(v, 0x144u);
  EXPECT_EQ(p->GetProperty(ZANTI3D_PROPERTY_MODE, &v), S_OK);
  EXPECT_EQ(v, 3u);
  EXPECT_EQ(reinterpret_cast<Fn1>(at(1))(p, 7), S_OK);
  EXPECT_EQ(reinterpret_cast<Fn2>(at(2))(p, 8, 2), S_OK);
  EXPECT_EQ(reinterpret_cast<Fn1>(at(3))(p, 1), S_OK);
  EXPECT_EQ(reinterpret_cast<Fn1>(at(4))(p, 1), S_OK);
  EXPECT_EQ(reinterpret_cast<Fn3>(at(5))(p, 1, 2, 3), S_OK);
  EXPECT_EQ(reinterpret_cast<Fn2>(at(8))(p, 1, 2), S_OK);
  // Position 9 is the frame call: a null frame answers 1, and an 8 x 2 copy with too short a
  // destination stride is refused, which shows the size set at position 2 took.
  const DWORD copy = ZANTI3D_MODE_COPY;
  EXPECT_EQ(p->SetProperty(ZANTI3D_PROPERTY_MODE, &copy), S_OK);
  BYTE src[32], dst[32] = {};
  for (BYTE i = 0; i < 32; ++i) src[i] = static_cast<BYTE>(i + 1);
  EXPECT_EQ(reinterpret_cast<FrameFn>(at(9))(p, nullptr, dst, 16, 16), S_FALSE);
  EXPECT_EQ(reinterpret_cast<FrameFn>(at(9))(p, src, dst, 16, 8), E_INVALIDARG);
  EXPECT_EQ(reinterpret_cast<FrameFn>(at(9))(p, src, dst, 16, 16), S_OK);
  EXPECT_EQ(dst[31], 32);
  // Position 0 destroys and, with bit 0, frees; it answers the object.
  EXPECT_EQ(reinterpret_cast<DeleteFn>(at(0))(p, 1), static_cast<void*>(p));

  // Without bit 0 the memory stays the caller's.
  CZantiBaseVideoProcessor* q = create();
  ASSERT_NE(q, nullptr);
  void* const* qslots = *reinterpret_cast<void* const* const*>(q);
  void* memory = reinterpret_cast<DeleteFn>(reinterpret_cast<void*>(qslots[0]))(q, 0);
  EXPECT_EQ(memory, static_cast<void*>(q));
  ::operator delete(memory);

  destroy(nullptr);
  destroy(create());
  dlclose(lib);
}
