// SkinFixture.cpp: writes the small skin files of the holder's tests.
#include "app/skin/testing/SkinFixture.h"

#include <filesystem>
#include <fstream>

namespace zanti::skin::testing {

// Writes small skins as real files below the fixture's temporary folder. The other writers build
// their text or bytes in memory and pass them to Write, so missing folders are created for them
// too. The index only names strings, images and pages files, so a test that follows those names
// has to write the files itself. MachineResValue stands apart and reads a value from the source
// tree.
void SkinFixture::Write(const std::string& name, const std::string& text) const {
  std::filesystem::path file = folder_.path() / name;
  std::filesystem::create_directories(file.parent_path());
  zanti::core::testing::WriteFileBytes(file, text);
}

void SkinFixture::WriteIndex(const std::string& name) const {
  std::string xml = "<?xml version=\"1.0\"?>\n<resource>\n";
  // Strings and pages get a file per aspect, such as strings_16_9.xml, while all four entries
  // share images.xml.
  for (const char* aspect : {"5_4", "4_3", "16_9", "16_10"}) {
    std::string a(aspect);
    xml += "<language id=\"0x0409\" asratio=\"" + a + "\" description=\"English " + a + "\">"
           "<strings>strings_" + a + ".xml</strings><images>images.xml</images>"
           "<pages>pages_" + a + ".xml</pages><description>English</description></language>\n";
  }
  Write(name, xml + "</resource>\n");
}

// The elements go in unescaped, so the caller must pass well-formed XML.
void SkinFixture::WriteStrings(const std::string& name, const std::string& texts) const {
  Write(name, "<?xml version=\"1.0\"?>\n<resource><language id=\"0x0409\"><strings>" + texts +
                  "</strings></language></resource>\n");
}

void SkinFixture::WritePages(const std::string& name, const std::string& pages) const {
  Write(name, "<?xml version=\"1.0\"?>\n<resource><language id=\"0x0409\">" + pages + "</language></resource>\n");
}

void SkinFixture::WriteBmp(const std::string& name, int width, int height, int bits, const uint8_t bgra[4]) const {
  const int bytesPerPixel = bits / 8;
  // BMP rows are padded to a multiple of four bytes: three pixels at 24 bits take 9 bytes, and (9
  // + 3) / 4 * 4 gives 12.
  const int row = (width * bytesPerPixel + 3) / 4 * 4;
  const uint32_t imageSize = static_cast<uint32_t>(row * height);
  std::string out;
  // Appends the low n bytes of v, lowest first, as BMP headers require.
  auto put = [&out](uint32_t v, int n) {
    for (int i = 0; i < n; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
  };
  out += "BM";
  put(54 + imageSize, 4);
  put(0, 4);
  put(54, 4);
  put(40, 4);
  put(static_cast<uint32_t>(width), 4);
  put(static_cast<uint32_t>(height), 4);
  put(1, 2);
  put(static_cast<uint32_t>(bits), 2);
  put(0, 4);
  put(imageSize, 4);
  put(2835, 4);
  put(2835, 4);
  put(0, 4);
  put(0, 4);
  for (int y = 0; y < height; ++y) {
    std::string line;
    // At 24 bits only B, G and R are copied and the alpha byte is left out.
    for (int x = 0; x < width; ++x) line.append(reinterpret_cast<const char*>(bgra), static_cast<size_t>(bytesPerPixel));
    line.resize(static_cast<size_t>(row), '\0');
    out += line;
  }
  Write(name, out);
}

std::string MachineResValue(const std::string& name) {
  std::ifstream in(std::string(ZANTI_SOURCE_DIR) + "/data/machine.reg");
  const std::string head = "\"" + name + "\"=\"";
  std::string line;
  while (std::getline(in, line)) {
    if (line.compare(0, head.size(), head) != 0) continue;
    std::string value = line.substr(head.size());
    // Without a closing quote the rest of the line is returned. Nothing is unescaped, so doubled
    // backslashes stay doubled.
    return value.substr(0, value.find('"'));
  }
  return std::string();
}

}  // namespace zanti::skin::testing
