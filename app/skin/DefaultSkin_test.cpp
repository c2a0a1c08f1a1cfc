// DefaultSkin_test.cpp: the skin check. Holds the generated default skin against the lists of
// what the program asks of a skin (data/tools/skin/required): every text with the placeholders
// its callers pass, every picture in the form its caller loads it, every layout in each aspect
// class with its controls, types and state images, the tabs, the two bars, the splash and
// positioner frames, and the faces the layouts name.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/config/ImageHelpers.h"
#include "app/skin/ResHolder.h"
#include "app/skin/testing/SkinFixture.h"

namespace {

const std::string kRequired = std::string(ZANTI_SOURCE_DIR) + "/data/tools/skin/required/";

using zanti::skin::testing::MachineResValue;

// Where the program looks: the resource folder beside it, the skin named by "ResType".
const std::string kSkin = std::string(ZANTI_BIN_DIR) + "/Res/" + MachineResValue("ResType");
// The holder looks this name up inside the skin folder, so it is relative to kSkin.
const CString kIndex(MachineResValue("ResFileName").c_str());
// Written in hexadecimal in the skin files: the holder formats 1033 as "0x0409" in its queries.
constexpr int kEnglish = 1033;
// Indexed by aspect class, for a design width of 1280: 1280 x 1024 is 5:4, 960 gives 4:3, 720
// gives 16:9 and 800 gives 16:10. The order must match CResHolder::AspectText.
const int kDesignHeight[4] = {1024, 960, 720, 800};

// The tab-separated rows of a list, comments left out.
std::vector<std::vector<std::string>> ReadRows(const std::string& name) {
  std::vector<std::vector<std::string>> rows;
  std::ifstream in(kRequired + name);
  // EXPECT, because ASSERT cannot be used in a function that returns a value. A missing list
  // records a failure and yields no rows.
  EXPECT_TRUE(in.good()) << name;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> fields;
    std::stringstream s(line);
    // An empty field in the middle of a row is kept, but one after the last tab is not: "122",
    // tab, "5", tab gives two fields. Readers of an optional last column must check the row's size
    // first.
    std::string field;
    while (std::getline(s, field, '\t')) fields.push_back(field);
    rows.push_back(fields);
  }
  return rows;
}

// The conversion letters of a printf format, in order ("%5.1f of %d%%" gives "fd").
std::string Conversions(const std::wstring& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != L'%') continue;
    // Steps over flags, width, precision and the length letters l and h, so "%ls" and "%s" both
    // give "s". For "%%" it stops at once on the second sign, which adds nothing.
    size_t j = i + 1;
    while (j < text.size() && std::wcschr(L"-+ #0123456789.lh", text[j])) ++j;
    if (j < text.size() && text[j] != L'%') out += static_cast<char>(text[j]);
    // Continues after the conversion letter, so the second sign of "%%" is not taken for the start
    // of another placeholder.
    i = j;
  }
  return out;
}

// The state codes a control type may carry.
bool InFamily(int type, int state) {
  switch (type) {
    case UICTRL_BUTTON:
    case UICTRL_SLIDEBUTTON: return (state >= 0 && state <= 3) || (state >= 40 && state <= 51);
    case UICTRL_RADIO:
    case UICTRL_CHECKBOX: return (state >= 4 && state <= 11) || (state >= 52 && state <= 75);
    case UICTRL_COMBOBOX: return state >= 12 && state <= 39;
    // A control of another type may carry no state pictures at all: whatever state it has fails
    // the check.
    default: return false;
  }
}

int TypeCode(const std::string& word) {
  // The list spells this type with a hyphen because its controls are separated by blanks, and a
  // blank inside the name would split it in two. The layout parser knows it with a blank.
  return CUiCtrlList::ParseCtrlType(CString(word == "slide-button" ? "slide button" : word.c_str()));
}

// The tallies overlap: a black pixel with alpha 0 counts under pixels, black and translucent.
struct PixelCount {
  int pixels = 0;
  int key = 0;
  int black = 0;
  int translucent = 0;
};

// Reads a bitmap's pixels as the blits see them.
PixelCount Count(HBITMAP bitmap) {
  PixelCount n;
  DIBSECTION ds{};
  // A bitmap without reachable pixels, or of less than 24 bits, leaves the counts at zero, so the
  // callers' "greater than 0" checks fail on it.
  if (!GetObject(bitmap, sizeof(ds), &ds) || !ds.dsBm.bmBits || ds.dsBm.bmBitsPixel < 24) return n;
  const int step = ds.dsBm.bmBitsPixel / 8;
  const int rows = ds.dsBm.bmHeight < 0 ? -ds.dsBm.bmHeight : ds.dsBm.bmHeight;
  for (int y = 0; y < rows; ++y) {
    // Rows are found by bmWidthBytes, not by width times step, as they are padded to four bytes:
    // five 24-bit pixels take 15 bytes but the row takes 16.
    const BYTE* row = static_cast<const BYTE*>(ds.dsBm.bmBits) + static_cast<size_t>(y) * ds.dsBm.bmWidthBytes;
    for (int x = 0; x < ds.dsBm.bmWidth; ++x) {
      const BYTE* p = row + x * step;
      ++n.pixels;
      // Bytes lie in the order blue, green, red. The key must match exactly; a magenta softened at
      // an edge by one step is not counted. Alpha plays no part here.
      if (p[0] == 0xFF && p[1] == 0 && p[2] == 0xFF) ++n.key;
      if (p[0] == 0 && p[1] == 0 && p[2] == 0) ++n.black;
      // Without a fourth byte there is no alpha to read, so 24-bit pictures always report 0 here.
      if (step == 4 && p[3] < 255) ++n.translucent;
    }
  }
  return n;
}

class DefaultSkin : public ::testing::Test {
 protected:
  // Makes a fresh holder for the caller, so no cached text or picture passes from one test to the
  // next. The holder is returned even when Init fails; the failure is then already recorded with
  // its aspect class.
  std::unique_ptr<CResHolder> Holder(int aspect) {
    auto holder = std::make_unique<CResHolder>(CString(kSkin.c_str()), kIndex, kEnglish, aspect);
    EXPECT_TRUE(holder->Init()) << "aspect class " << aspect;
    return holder;
  }
};

}  // namespace

TEST_F(DefaultSkin, EveryTextExistsWithThePlaceholdersOfItsCallers) {
  auto holder = Holder(0);
  for (const auto& row : ReadRows("texts.tsv")) {
    const int id = std::stoi(row[0]);
    CString text;
    ASSERT_TRUE(holder->LoadStrById(id, &text)) << "text " << id;
    EXPECT_FALSE(text.IsEmpty()) << "text " << id;
    const std::string got = Conversions(text.str());
    // Instead of a format, the list may say that the text is a time span pattern. Such a text may
    // use the listed letters in any number and order, or none; a letter outside the set fails.
    if (row[1] == "time-span") {
      EXPECT_EQ(got.find_first_not_of("HMSDdT"), std::string::npos) << "text " << id;
      continue;
    }
    std::string want;
    for (size_t i = 0; i < row[1].size(); ++i) {
      if (row[1][i] != '%') continue;
      size_t j = row[1].find_first_not_of("-+ #0123456789.", i + 1);
      want += row[1][j];
    }
    // The order counts as well as the letters, since printf arguments are matched by position. A
    // list entry "%d of %5.1f" wants "df", and a text that swaps the two gives "fd" and fails.
    EXPECT_EQ(got, want) << "text " << id << ": " << CStringA(text).GetString();
  }
}

TEST_F(DefaultSkin, EveryPictureLoadsInTheFormOfItsCaller) {
  auto holder = Holder(0);
  for (const auto& row : ReadRows("images.tsv")) {
    const int id = std::stoi(row[0]);
    const std::string& form = row[1];
    // Whatever the form, the picture must first load plainly; a form other than key, black or
    // alpha asks for nothing more. The handle belongs to the test and is deleted once counted.
    HBITMAP plain = holder->LoadImageById(id);
    ASSERT_NE(plain, nullptr) << "picture " << id;
    PixelCount n = Count(plain);
    DeleteObject(plain);
    if (form == "key") {
      EXPECT_GT(n.key, 0) << "picture " << id << " has no magenta key";
    }
    if (form == "black") {
      EXPECT_GT(n.black, 0) << "picture " << id << " has no black ground";
    }
    if (form == "alpha") {
      // Null here, after the plain load worked, means that the picture is not 32 bits deep: the
      // holder makes premultiplied copies of that depth alone.
      HBITMAP alpha = holder->LoadAlphaImageById(id);
      ASSERT_NE(alpha, nullptr) << "picture " << id << " is not a 32-bit picture";
      EXPECT_GT(Count(alpha).pixels, 0) << "picture " << id;
      DeleteObject(alpha);
    }
  }
  // The thumbnail mask is read pixel by pixel at its exact size.
  HBITMAP mask = holder->LoadAlphaImageById(2164);
  BITMAP bm{};
  // GetObject gives 0 for a null handle, so a mask that did not load ends the test here, before
  // its size is read.
  ASSERT_NE(GetObject(mask, sizeof(bm), &bm), 0);
  EXPECT_EQ(bm.bmWidth, 150);
  EXPECT_EQ(bm.bmHeight < 0 ? -bm.bmHeight : bm.bmHeight, 150);
  // At least one pixel must let something through; a fully opaque picture of the right size would
  // be no mask.
  EXPECT_GT(Count(mask).translucent, 0);
  DeleteObject(mask);
}

// DefaultSkin is already a ::testing::Test, so only the parameter interface is added.
// TestWithParam would bring in Test a second time as a base.
class DefaultSkinLayouts : public DefaultSkin, public ::testing::WithParamInterface<int> {};

TEST_P(DefaultSkinLayouts, EveryLayoutReadsWithItsControls) {
  const auto layouts = ReadRows("layouts.tsv");
  // With no rows the loop below would check nothing and the test would pass.
  ASSERT_FALSE(layouts.empty());
  const int aspect = GetParam();
  auto holder = Holder(aspect);
  // Picture ids are gathered over all layouts and loaded after the loop, so one shared by many
  // controls is tested once per aspect class.
  std::set<int> imageIds;
  std::set<int> alphaIds;  // the pieces the controls load with alpha
  // In the codes 40 to 75 these are the first and last of each run of four: 40 and 43 are here, 41
  // and 42 are not.
  const std::set<int> alphaStates{40, 43, 44, 47, 48, 51, 52, 55, 56, 59, 60, 63, 64, 67, 68, 71, 72, 75};
  for (const auto& row : layouts) {
    const int page = std::stoi(row[0]);
    SCOPED_TRACE("layout " + row[0] + ", aspect class " + std::to_string(aspect));
    std::map<int, int> found;  // control id -> type, over both wizard modes and every tab
    for (BOOL wizard : {FALSE, TRUE}) {
      CUiCtrlList list;
      ASSERT_TRUE(holder->LoadPageLayout(page, &list, wizard));
      CUiTabCtrlList tabs;
      ASSERT_TRUE(holder->LoadPageTabs(page, wizard, &tabs));
      std::vector<CUiCtrlList*> lists{&list};
      for (int t = 0; t < tabs.GetCount(); ++t) {
        CString caption;
        EXPECT_TRUE(holder->LoadStrById(tabs.GetAt(t)->captionId, &caption)) << "tab " << tabs.GetAt(t)->id;
        // These point into tabs, which must outlive the list of pointers and stay unchanged while
        // it is used.
        lists.push_back(&tabs.GetAt(t)->ctrls);
      }
      // Starts empty for each wizard mode: an id may recur in the other mode, but not within one
      // mode, whether in the page's own list or on two of its tabs.
      std::set<int> seen;
      for (CUiCtrlList* l : lists) {
        LOGFONT font{};
        l->GetCtrlFont(&font);
        EXPECT_NE(font.lfHeight, 0);
        for (int i = 0; i < l->GetCount(); ++i) {
          const UiCtrlDesc* d = l->GetAt(i);
          EXPECT_TRUE(seen.insert(d->id).second) << "control " << d->id << " twice";
          found[d->id] = d->type;
          EXPECT_GT(d->width, 0) << "control " << d->id;
          EXPECT_GT(d->height, 0) << "control " << d->id;
          EXPECT_GE(d->x, 0) << "control " << d->id;
          EXPECT_GE(d->y, 0) << "control " << d->id;
          // A control may touch the right or bottom edge of the design area but not cross it: x
          // 1200 with width 80 just fits.
          EXPECT_LE(d->x + d->width, 1280) << "control " << d->id;
          EXPECT_LE(d->y + d->height, kDesignHeight[aspect]) << "control " << d->id;
          for (const UiCtrlState& s : d->states) {
            EXPECT_TRUE(InFamily(d->type, s.state)) << "control " << d->id << " state " << s.state;
            imageIds.insert(s.imageId);
            if (alphaStates.count(s.state)) alphaIds.insert(s.imageId);
          }
        }
      }
    }
    // The third column is absent when a layout has no controls to ask for, and the loop then does
    // nothing.
    std::istringstream controls(row.size() > 2 ? row[2] : "");
    std::string item;
    // An item is an id, a type and an optional rest, joined by colons: "205:checkbox:x" gives id
    // 205 and type "checkbox". Controls in the layout that the list does not name are accepted.
    while (controls >> item) {
      const int id = std::stoi(item.substr(0, item.find(':')));
      std::string type = item.substr(item.find(':') + 1);
      type = type.substr(0, type.find(':'));
      // Must come before found[id] below, which would insert a missing id with type 0.
      ASSERT_TRUE(found.count(id)) << "control " << id << " missing";
      EXPECT_EQ(found[id], TypeCode(type)) << "control " << id;
    }
  }
  for (int image : imageIds) {
    HBITMAP bitmap = holder->LoadImageById(image);
    EXPECT_NE(bitmap, nullptr) << "state picture " << image;
    DeleteObject(bitmap);
  }
  // A second pass, because a picture can load plainly and still lack the depth that the alpha load
  // needs.
  for (int image : alphaIds) {
    HBITMAP bitmap = holder->LoadAlphaImageById(image);
    EXPECT_NE(bitmap, nullptr) << "state picture " << image << " is not a 32-bit picture";
    DeleteObject(bitmap);
  }
}

// One test per aspect class, each with its own holder, so a failure in one class does not stop the
// others.
INSTANTIATE_TEST_SUITE_P(AspectClasses, DefaultSkinLayouts, ::testing::Values(0, 1, 2, 3));

// Mistakes the holder passes over without a word: a "cached" value other than 0 or 1, a second
// entry with an id, a picture path that leads nowhere, a state name it does not know.
TEST_F(DefaultSkin, NoEntryIsSilentlyLost) {
  auto holder = Holder(0);
  // On failure this returns a null document, which the walker below treats as having no matches.
  auto load = [&holder](const std::string& name) {
    CComPtr<IXMLDOMDocument> doc;
    EXPECT_TRUE(holder->LoadXmlDocument(CString((kSkin + "/" + name).c_str()), doc)) << name;
    return doc;
  };
  // Visits the matches in document order and returns how many the query found. No document or a
  // failed query gives 0, which the callers that need entries check for.
  auto each = [](IXMLDOMDocument* doc, LPCWSTR query, const std::function<void(IXMLDOMNode*)>& visit) -> LONG {
    CComPtr<IXMLDOMNodeList> nodes;
    LONG count = 0;
    if (!doc || FAILED(doc->selectNodes(query, &nodes)) || !nodes) return 0;
    nodes->get_length(&count);
    for (LONG i = 0; i < count; ++i) {
      CComPtr<IXMLDOMNode> node;
      if (nodes->get_item(i, &node) == S_OK) visit(node);
    }
    return count;
  };
  struct Entries {
    const char* file;
    LPCWSTR query;
  } entries[] = {{"Strings.xml", L"/resource/language/strings/text"},   {"Images_5_4.xml", L"/resource/images/file"},
                 {"Images_4_3.xml", L"/resource/images/file"},          {"Images_16_9.xml", L"/resource/images/file"},
                 {"Images_16_10.xml", L"/resource/images/file"}};
  for (const Entries& e : entries) {
    CComPtr<IXMLDOMDocument> doc = load(e.file);
    std::set<int> ids;
    // An entry without an id reads as 0, so two of them collide and are reported as a duplicate.
    LONG count = each(doc, e.query, [&](IXMLDOMNode* node) {
      int id = 0;
      CString cached;
      CResHolder::GetAttributeInt(node, L"id", &id);
      CResHolder::GetAttribute(node, L"cached", &cached);
      // The holder queries for "1" when it fills its caches and for "0" when it searches later, so
      // an entry with another value, or none, matches neither.
      EXPECT_TRUE(cached == L"0" || cached == L"1") << e.file << " entry " << id;
      EXPECT_TRUE(ids.insert(id).second) << e.file << " entry " << id << " twice";
      CString path;
      // Text entries have no path child and pass over this check.
      if (CResHolder::GetChildText(node, L"path", &path) == S_OK) {
        EXPECT_TRUE(std::filesystem::exists(kSkin + "/" + CStringA(path).GetString())) << CStringA(path).GetString();
      }
    });
    EXPECT_GT(count, 0) << e.file;
  }
  std::set<std::wstring> names;
  // State numbers run from 0 without gaps; the first null name ends the list.
  for (int state = 0; CResHolder::StateName(state); ++state) names.insert(CResHolder::StateName(state));
  for (const char* aspect : {"5_4", "4_3", "16_9", "16_10"}) {
    CComPtr<IXMLDOMDocument> doc = load(std::string("Pages_") + aspect + ".xml");
    // New for each file, as the same page appears once in every aspect class.
    std::set<int> pages;
    each(doc, L"/resource/language/page", [&](IXMLDOMNode* node) {
      int id = 0;
      CResHolder::GetAttributeInt(node, L"id", &id);
      EXPECT_TRUE(pages.insert(id).second) << aspect << " page " << id << " twice";
    });
    each(doc, L"//image", [&](IXMLDOMNode* node) {
      CString status;
      CResHolder::GetAttribute(node, L"status", &status);
      EXPECT_TRUE(names.count(status.str())) << aspect << " state " << CStringA(status).GetString();
    });
  }
}

TEST_F(DefaultSkin, CountryRulesKeepTheirLayoutsReadable) {
  auto holder = Holder(2);
  // Set after Init, as the rules act when a layout is read.
  holder->SetCountryCode(61);
  for (int page : {122, 130}) {
    CUiCtrlList list;
    // Checks that both layouts can be read and still hold a control under this country's rules,
    // not which controls the rules change.
    EXPECT_TRUE(holder->LoadPageLayout(page, &list, FALSE)) << page;
    EXPECT_GT(list.GetCount(), 0) << page;
  }
}

TEST_F(DefaultSkin, BarsHoldEveryButtonWithItsPictures) {
  auto holder = Holder(0);
  std::map<std::string, CComPtr<IXMLDOMDocument>> styles;
  for (const char* file : {"Title.xml", "Tool.xml"}) {
    // A reference into the map, so loading fills the map's own slot and the second half of the
    // test finds the document there.
    CComPtr<IXMLDOMDocument>& doc = styles[file];
    ASSERT_TRUE(holder->LoadXmlDocument(CString((kSkin + "/" + file).c_str()), doc)) << file;
    CComPtr<IXMLDOMNode> root;
    ASSERT_EQ(doc->selectSingleNode(L"/Style", &root), S_OK) << file;
    int minWidth = 0;
    CResHolder::GetAttributeInt(root, L"MinWidth", &minWidth);
    EXPECT_GT(minWidth, 0) << file;
  }
  for (const auto& row : ReadRows("bars.tsv")) {
    const std::string file = row[0] == "title" ? "Title.xml" : "Tool.xml";
    CString query;
    // Finds the control by its type attribute and the text of its Name child. The name is put
    // between double quotes, so it cannot contain one itself.
    query.Format(L"/Style/Controls/Control[@type=\"Button\"][Name=\"%s\"]", CString(row[1].c_str()).GetString());
    CComPtr<IXMLDOMNode> button;
    // Compared with S_OK because a query without a match returns S_FALSE, which SUCCEEDED would
    // accept.
    ASSERT_EQ(styles[file]->selectSingleNode(query, &button), S_OK) << row[1];
    // A button needs all four pictures: one missing slot ends the test, while a picture that does
    // not load is reported and the rest are still tried.
    for (LPCWSTR slot : {L"UpBMPFile", L"DownBMPFile", L"FocusBMPFile", L"DisableBMPFile"}) {
      LONG id = 0;
      ASSERT_EQ(CResHolder::GetChildTextInt(button, slot, &id), S_OK) << row[1];
      HBITMAP bitmap = holder->LoadImageById(static_cast<int>(id));
      EXPECT_NE(bitmap, nullptr) << row[1] << " picture " << id;
      DeleteObject(bitmap);
    }
    CString tooltip;
    EXPECT_TRUE(holder->LoadStrById(std::stoi(row[3]), &tooltip)) << row[1];
  }
}

TEST_F(DefaultSkin, SplashAndPositionerFramesLoad) {
  int splash = 0;
  for (;; ++splash) {
    char name[16];
    // Frames are named from 0001.png and the count stops at the first gap: if 0005.png is missing,
    // splash ends at 4 and the lower bound below fails.
    std::snprintf(name, sizeof(name), "%04d.png", splash + 1);
    std::string path = kSkin + "/Startup/" + name;
    if (!std::filesystem::exists(path)) break;
    HBITMAP frame = LoadBitmapFile(CString(path.c_str()));
    ASSERT_NE(frame, nullptr) << path;
    DeleteObject(frame);
  }
  EXPECT_GE(splash, 20);  // an animation, not a still
  EXPECT_LE(splash, 40);
  int motor = 0;
  // Numbered from 0, unlike the splash, and again up to the first gap, so the bound below needs at
  // least 0.png to 7.png.
  for (; std::filesystem::exists(kSkin + "/images/Satellite Motor/" + std::to_string(motor) + ".png"); ++motor) {
    HBITMAP frame = LoadBitmapFile(CString((kSkin + "/images/Satellite Motor/" + std::to_string(motor) + ".png").c_str()));
    ASSERT_NE(frame, nullptr) << motor;
    DeleteObject(frame);
  }
  EXPECT_GE(motor, 8);
  HBITMAP still = LoadBitmapFile(CString((kSkin + "/images/Satellite Motor/ReceiverStop.png").c_str()));
  EXPECT_NE(still, nullptr);
  DeleteObject(still);
}

TEST_F(DefaultSkin, LayoutFacesMapToAnInstalledMetricCompatibleFace) {
  auto holder = Holder(0);
  std::set<std::wstring> faces;
  // Title, subtitle and control fonts are gathered into a set, so a face used by many layouts is
  // measured once.
  for (const auto& row : ReadRows("layouts.tsv")) {
    CUiCtrlList list;
    ASSERT_TRUE(holder->LoadPageLayout(std::stoi(row[0]), &list, FALSE));
    LOGFONT font{};
    list.GetTitleFont(&font);
    faces.insert(font.lfFaceName);
    list.GetSubtitleFont(&font);
    faces.insert(font.lfFaceName);
    list.GetCtrlFont(&font);
    faces.insert(font.lfFaceName);
  }
  // A face that resolves to the installed Arial-compatible face measures exactly as that face.
  HDC dc = CreateCompatibleDC(nullptr);
  auto width = [dc](LPCWSTR face) {
    LOGFONT lf{};
    // A negative height asks for the character height rather than the cell height, so faces are
    // compared at the same em size.
    lf.lfHeight = -40;
    // Copies one character less than the field holds; the zeroed structure supplies the
    // terminator.
    std::wcsncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
    HFONT font = CreateFontIndirect(&lf);
    HGDIOBJ old = SelectObject(dc, font);
    SIZE size{};
    GetTextExtentPoint32(dc, L"Programme guide 0123456789", 26, &size);
    // The font must be out of the device context before it is deleted.
    SelectObject(dc, old);
    DeleteObject(font);
    return size.cx;
  };
  const LONG reference = width(L"Liberation Sans");
  // Asking for a face that is not installed yields a substitute, not an error. If both names
  // measure the same, the reference is probably such a substitute and the comparisons below would
  // prove nothing.
  EXPECT_NE(reference, width(L"DejaVu Sans")) << "Liberation Sans is not installed";
  for (const std::wstring& face : faces) EXPECT_EQ(width(face.c_str()), reference) << CStringA(face.c_str()).GetString();
  DeleteDC(dc);
}

// The reading notes beside the repository, where present, list the same ids as the lists here.
TEST(DefaultSkinLists, AgreeWithTheReadingNotesWhenPresent) {
  std::string notes;
  for (const char* candidate : {"/../shared/notes/skin-inventory.tsv", "/../../shared/notes/skin-inventory.tsv"})
    if (std::filesystem::exists(std::string(ZANTI_SOURCE_DIR) + candidate)) notes = std::string(ZANTI_SOURCE_DIR) + candidate;
  // Skipped rather than failed, so a checkout without the notes still passes.
  if (notes.empty()) GTEST_SKIP() << "no reading notes beside the repository";
  std::map<std::string, std::set<std::string>> listed;
  for (const char* kind : {"texts", "images"})
    for (const auto& row : ReadRows(std::string(kind) + ".tsv")) listed[kind].insert(row[0]);
  std::set<std::string> readers;
  for (const auto& row : ReadRows("layouts.tsv")) {
    // The second column names the pages that read the layout, parted by commas: "122,130" adds
    // both.
    std::stringstream s(row[1]);
    std::string page;
    while (std::getline(s, page, ',')) readers.insert(page);
  }
  std::ifstream in(notes);
  std::string line;
  // The check runs from the notes to the lists: an id in the notes must be listed here. Ids are
  // compared as text, so both sides must write them alike.
  while (std::getline(in, line)) {
    std::stringstream s(line);
    std::string kind, id, parts, meaning, flags;
    std::getline(s, kind, '\t');
    std::getline(s, id, '\t');
    std::getline(s, parts, '\t');
    std::getline(s, meaning, '\t');
    std::getline(s, flags, '\t');
    if (kind == "text") {
      EXPECT_TRUE(listed["texts"].count(id)) << "text " << id;
    } else if (kind == "image") {
      EXPECT_TRUE(listed["images"].count(id)) << "picture " << id;
    } else if (kind == "page" && flags != "none") {
      // Pages the factory creates read a layout of their own or another page's.
      EXPECT_TRUE(readers.count(id)) << "page " << id;
    }
  }
}
