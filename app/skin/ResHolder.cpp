// ResHolder.cpp: the skin holder's life cycle, texts, pictures, languages and XML access.
#include "app/skin/ResHolder.h"

#include <cwchar>
#include <cwctype>

#include "app/config/ImageHelpers.h"
#include "app/skin/XmlWalk.h"
#include "platform/gdi/SharedBitmap.h"

using zanti::skin::detail::ForEachNode;

namespace {

// A starting capacity, not a limit: the caches may grow past it, and Init gives back what they did
// not use.
constexpr size_t kCacheRoom = 50;

// Bitmap files go to the system loader, every other picture to the image library.
HBITMAP LoadSkinPicture(const CString& path) {
  // Lower-cased, so "BMP" is recognised too. The flags ask for a DIB section, whose pixels can be
  // read directly.
  CString tail = path.Right(3);
  tail.MakeLower();
  if (tail == L"bmp")
    return static_cast<HBITMAP>(LoadImage(nullptr, path, IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION));
  return LoadBitmapFile(path);
}

// A relative name stays inside the skin folder: no root, no "..", no empty name.
bool StaysInside(const CString& relative) {
  if (relative.IsEmpty() || relative[0] == L'/') return false;
  int start = 0;
  while (start <= relative.GetLength()) {
    int slash = relative.Find(L'/', start);
    if (slash < 0) slash = relative.GetLength();
    // Whole segments are compared, so "a..b" passes while "images/../x" fails at its second
    // segment.
    if (relative.Mid(start, slash - start) == L"..") return false;
    start = slash + 1;
  }
  return true;
}

// Reading stops at the first character that is no digit: "12px" gives 12, and text without a
// number gives 0.
int ParseDecimal(const CString& text) { return static_cast<int>(std::wcstol(text, nullptr, 10)); }

// Base 16 accepts a leading "0x", so "0x0409" gives 1033.
DWORD ParseHex(const CString& text) { return static_cast<DWORD>(std::wcstoul(text, nullptr, 16)); }

// A read text as a number: a decimal is always written (0 when not read), a hexadecimal only
// when read. The status passes through.
HRESULT AsDecimal(HRESULT hr, const CString& text, int* value) {
  *value = hr == S_OK ? ParseDecimal(text) : 0;
  return hr;
}

HRESULT AsHex(HRESULT hr, const CString& text, DWORD* value) {
  // S_FALSE, for an absent value, is a success code, hence the comparison with S_OK.
  if (hr == S_OK) *value = ParseHex(text);
  return hr;
}

CComPtr<IXMLDOMNode> FirstChild(IXMLDOMNode* node, LPCWSTR child) {
  CComPtr<IXMLDOMNode> found;
  if (node) node->selectSingleNode(child, &found);
  return found;
}

}  // namespace

// Stores the choices and reserves room; nothing is read until Init.
CResHolder::CResHolder(LPCWSTR skinFolder, LPCWSTR indexFileName, int languageId, int aspectClass)
    : m_strResPath(skinFolder), m_strResFileName(indexFileName), m_nLanguageId(languageId),
      m_nAspectRatio(aspectClass) {
  m_TextCache.reserve(kCacheRoom);
  m_ImageCache.reserve(kCacheRoom);
}

CResHolder::~CResHolder() { Clear(); }

LPCWSTR CResHolder::AspectText(int aspectClass) {
  switch (aspectClass) {
    case 1: return L"4_3";
    case 2: return L"16_9";
    case 3: return L"16_10";
    // Class 0 and any unknown class use the 5:4 files.
    default: return L"5_4";
  }
}

// --- life cycle ---

BOOL CResHolder::Init() {
  // The index comes first because it names the other three files. If it cannot be read the names
  // stay empty, SkinFile returns an empty path and the first load below fails, which is how Init
  // reports it. A later failure leaves the earlier parts loaded.
  ReadIndex();
  if (!LoadXmlDocument(SkinFile(m_strStringsFile), m_pStringsDoc)) return FALSE;
  ReadCachedTexts();
  if (!LoadXmlDocument(SkinFile(m_strImagesFile), m_pImagesDoc)) return FALSE;
  ReadCachedImages();
  if (!LoadXmlDocument(SkinFile(m_strPagesFile), m_pPagesDoc)) return FALSE;
  IndexPages();
  m_TextCache.shrink_to_fit();
  m_ImageCache.shrink_to_fit();
  return TRUE;
}

void CResHolder::ReadIndex() {
  // Emptied first, so a reload cannot go on with the file names of the previous language or aspect
  // class.
  m_strStringsFile.Empty();
  m_strImagesFile.Empty();
  m_strPagesFile.Empty();
  CComPtr<IXMLDOMDocument> index;
  if (!LoadXmlDocument(SkinFile(m_strResFileName), index)) return;
  if (!SelectLanguageNodeText(index, L"/resource/language[@id=\"0x%04x\"][@asratio=\"%s\"]/strings", &m_strStringsFile))
    m_strStringsFile.Empty();
  if (!SelectLanguageNodeText(index, L"/resource/language[@id=\"0x%04x\"][@asratio=\"%s\"]/images", &m_strImagesFile))
    m_strImagesFile.Empty();
  if (!SelectLanguageNodeText(index, L"/resource/language[@id=\"0x%04x\"][@asratio=\"%s\"]/pages", &m_strPagesFile))
    m_strPagesFile.Empty();
  if (!SelectLanguageNodeText(index, L"/resource/language[@id=\"0x%04x\"]/description", &m_strDescription))
    m_strDescription.Empty();
}

void CResHolder::ReadCachedTexts() {
  ForEachNode(m_pStringsDoc, LanguageQuery(L"/resource/language[@id=\"0x%04x\"]/strings/text[@cached=\"1\"]"),
              [this](IXMLDOMNode* text) {
                int id = 0;
                CString value;
                GetAttributeInt(text, L"id", &id);
                // An element without text is left out of the cache.
                if (GetNodeText(text, &value) == S_OK) m_TextCache.push_back({id, value});
                // False lets the walk go on to the next element.
                return false;
              });
}

void CResHolder::ReadCachedImages() {
  ForEachNode(m_pImagesDoc, L"/resource/images/file[@cached=\"1\"]", [this](IXMLDOMNode* file) {
    int id = 0;
    GetAttributeInt(file, L"id", &id);
    // A picture that fails to load is not cached, and Master will not find it later either, since
    // it searches the entries marked "0".
    if (HBITMAP bitmap = LoadFileElement(file)) m_ImageCache.push_back({id, bitmap});
    return false;
  });
}

// Drops all that was loaded but keeps the folder, names, language and aspect class, so Init can
// run again. Handles from GetCachedImage are the cache's own and end here.
void CResHolder::Clear() {
  m_TextCache.clear();
  for (const ResImageEntry& entry : m_ImageCache) DeleteObject(entry.bitmap);
  m_ImageCache.clear();
  // Handles given out keep their pixels: they share them and do not depend on these.
  for (auto* pictures : {&m_Decoded, &m_Premultiplied}) {
    for (const auto& [id, bitmap] : *pictures)
      if (bitmap) DeleteObject(bitmap);
    pictures->clear();
  }
  m_PageIndex.clear();
  m_pPagesDoc.Release();
  m_pImagesDoc.Release();
  m_pStringsDoc.Release();
}

BOOL CResHolder::SetResFileName(LPCWSTR indexFileName) {
  // Clearing comes first, so nothing of the old index survives. If Init then fails, the holder
  // does not fall back to its former content.
  Clear();
  m_strResFileName = indexFileName;
  return Init();
}

BOOL CResHolder::SetLanguage(int languageId) {
  Clear();
  m_nLanguageId = languageId;
  return Init();
}

BOOL CResHolder::SetAspectRatio(int aspectClass) {
  // Also forgets decoded pictures and remembered misses; otherwise ids would keep giving the
  // pictures of the old aspect class.
  Clear();
  m_nAspectRatio = aspectClass;
  return Init();
}

CString CResHolder::SkinFile(const CString& relative) const {
  CString name(relative);
  name.Replace(L"\\", L"/");  // skins written elsewhere join their paths with a backslash
  // Tested after the backslashes are replaced, so that both kinds of separator split segments. An
  // empty result means refusal, and the loaders here treat it as failure.
  if (!StaysInside(name)) return CString();
  return m_strResPath + L"/" + name;
}

CString CResHolder::LanguageQuery(LPCWSTR pattern) const {
  CString query;
  // Language 1033 and class 2 give [@id="0x0409"][@asratio="16_9"]. A pattern with one placeholder
  // uses the language and ignores the second argument.
  query.Format(pattern, m_nLanguageId, AspectText(m_nAspectRatio));
  return query;
}

// --- texts ---

BOOL CResHolder::LoadStrById(int id, CString* text, LPCWSTR defaultText) {
  // Cached texts are searched first; the others are looked up in the document on every call and
  // not kept.
  for (const ResTextEntry& entry : m_TextCache) {
    if (entry.id == id) {
      *text = entry.text;
      return TRUE;
    }
  }
  // An uncached element with the id but no text empties the out text and the search goes on.
  bool found = ForEachNode(m_pStringsDoc, LanguageQuery(L"/resource/language[@id=\"0x%04x\"]/strings/text[@cached=\"0\"]"),
                           [id, text](IXMLDOMNode* node) {
                             int nodeId = 0;
                             GetAttributeInt(node, L"id", &nodeId);
                             if (nodeId != id) return false;
                             CString value;
                             if (GetNodeText(node, &value) != S_OK) {
                               text->Empty();
                               return false;
                             }
                             *text = value;
                             return true;
                           });
  if (found) return TRUE;
  // The default is written, yet FALSE still tells the caller that the id was not found.
  if (defaultText) *text = defaultText;
  return FALSE;
}

BOOL CResHolder::LoadLabelStrById(int id, CString* text) {
  CString suffix;
  // A missing suffix leaves this empty, and the label is then the text alone.
  LoadStrById(kLabelSuffixId, &suffix);
  CString value;
  if (!LoadStrById(id, &value)) return FALSE;
  *text = value + suffix;
  return TRUE;
}

BOOL CResHolder::GetCachedString(int position, int* id, CString* text) const {
  // The position counts cached texts from 0 in document order; it is not a text id.
  if (position < 0 || static_cast<size_t>(position) >= m_TextCache.size()) return FALSE;
  *id = m_TextCache[static_cast<size_t>(position)].id;
  *text = m_TextCache[static_cast<size_t>(position)].text;
  return TRUE;
}

// --- pictures ---

HBITMAP CResHolder::LoadFileElement(IXMLDOMNode* file) {
  CString relative;
  if (GetChildText(file, L"path", &relative) != S_OK) return nullptr;
  CString path = SkinFile(relative);
  if (path.IsEmpty()) return nullptr;
  // Counts attempts, including those where the loader then fails; an entry without a usable path
  // is not counted.
  ++m_nDecodes;
  return LoadSkinPicture(path);
}

// Returns the holder's own handle, which callers must share and not delete. Looks in the cache,
// then among earlier decodings, then in the document.
HBITMAP CResHolder::Master(int id) {
  for (const ResImageEntry& entry : m_ImageCache)
    if (entry.id == id) return entry.bitmap;
  // A stored null counts as known and is returned as it is.
  if (auto known = m_Decoded.find(id); known != m_Decoded.end()) return known->second;
  HBITMAP bitmap = nullptr;
  ForEachNode(m_pImagesDoc, L"/resource/images/file[@cached=\"0\"]", [this, id, &bitmap](IXMLDOMNode* file) {
    int fileId = 0;
    GetAttributeInt(file, L"id", &fileId);
    if (fileId == id) bitmap = LoadFileElement(file);
    // The walk ends at the first entry with the id that loads; if one fails, a later entry with
    // the same id is tried.
    return bitmap != nullptr;
  });
  // The decoding, or its absence, stays with the holder: a missing picture is not looked for again.
  m_Decoded.emplace(id, bitmap);
  return bitmap;
}

HBITMAP CResHolder::LoadImageById(int id) {
  HBITMAP master = Master(id);
  // The caller gets a shared handle to delete, while the master stays with the holder.
  return master ? ShareBitmap(master) : nullptr;
}

namespace {

// A premultiplied copy of a 32-bit picture; null for any other depth.
HBITMAP Premultiplied(HBITMAP master) {
  DIBSECTION ds{};
  // Asking for the BITMAP part alone is enough to learn the depth.
  if (GetObject(master, sizeof(BITMAP), &ds.dsBm) == 0 || ds.dsBm.bmBitsPixel != 32) return nullptr;
  // Works on a copy, so the master keeps its plain colours for LoadImageById.
  auto bitmap = static_cast<HBITMAP>(CopyImage(master, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
  if (!bitmap) return nullptr;
  if (GetObject(bitmap, sizeof(ds), &ds) == 0 || !ds.dsBm.bmBits) return bitmap;
  auto* row = static_cast<BYTE*>(ds.dsBm.bmBits);
  LONG rows = ds.dsBm.bmHeight < 0 ? -ds.dsBm.bmHeight : ds.dsBm.bmHeight;
  for (LONG y = 0; y < rows; ++y, row += ds.dsBm.bmWidthBytes) {
    // x counts bytes, four to a pixel.
    for (LONG x = 0; x + 4 <= ds.dsBm.bmWidthBytes; x += 4) {
      BYTE* p = row + x;
      // Scales the colours and leaves alpha: colour 200 with alpha 128 becomes 200 * 128 / 255 =
      // 100. Alpha 255 changes nothing and alpha 0 gives black.
      for (int c = 0; c < 3; ++c) p[c] = static_cast<BYTE>(p[c] * p[3] / 255);
    }
  }
  return bitmap;
}

}  // namespace

HBITMAP CResHolder::LoadAlphaImageById(int id) {
  auto known = m_Premultiplied.find(id);
  if (known == m_Premultiplied.end()) {
    HBITMAP master = Master(id);
    // A null is stored too, so a missing picture or one of another depth is not tried again until
    // Clear.
    known = m_Premultiplied.emplace(id, master ? Premultiplied(master) : nullptr).first;
  }
  return known->second ? ShareBitmap(known->second) : nullptr;
}

// Unlike LoadImageById this gives the cache's own handle: the caller must not delete it or use it
// after Clear. Uncached ids give null.
HBITMAP CResHolder::GetCachedImage(int id) const {
  for (const ResImageEntry& entry : m_ImageCache)
    if (entry.id == id) return entry.bitmap;
  return nullptr;
}

// --- languages ---

BOOL CResHolder::GetLanguageList(std::vector<ResLanguageEntry>* list) {
  list->clear();
  CComPtr<IXMLDOMDocument> index;
  if (!LoadXmlDocument(SkinFile(m_strResFileName), index)) return FALSE;
  CComPtr<IXMLDOMNode> root;
  CComPtr<IXMLDOMNodeList> children;
  if (index->selectSingleNode(L"resource", &root) == S_OK) root->get_childNodes(&children);
  LONG count = 0;
  if (children) children->get_length(&count);
  for (LONG i = 0; i < count; ++i) {
    CComPtr<IXMLDOMNode> child;
    DOMNodeType type = NODE_INVALID;
    // Comments and other nodes between the elements are passed over.
    if (children->get_item(i, &child) != S_OK || FAILED(child->get_nodeType(&type)) || type != NODE_ELEMENT) continue;
    DWORD id = 0;
    if (GetAttributeHex(child, L"id", &id) != S_OK) continue;
    bool known = false;
    for (const ResLanguageEntry& entry : *list) known = known || entry.languageId == static_cast<int>(id);
    // The index may repeat a language once per aspect class; the first element supplies the
    // description.
    if (known) continue;
    CString description;
    GetAttribute(child, L"description", &description);
    list->push_back({description, static_cast<int>(id)});
  }
  return TRUE;
}

// --- XML access ---

BOOL CResHolder::LoadXmlDocument(LPCWSTR path, CComPtr<IXMLDOMDocument>& slot) {
  // Released first, so the slot is empty whenever FALSE is returned.
  slot.Release();
  if (!path || !*path) return FALSE;
  CComPtr<IXMLDOMDocument> doc;
  if (FAILED(CreateXMLDOMDocument(&doc))) return FALSE;
  // Loading must finish before load returns, because the result is checked at once.
  doc->put_async(VARIANT_FALSE);
  VARIANT_BOOL ok = VARIANT_FALSE;
  if (doc->load(path, &ok) != S_OK || ok != VARIANT_TRUE) return FALSE;
  slot = doc;
  return TRUE;
}

BOOL CResHolder::SelectLanguageNodeText(IXMLDOMDocument* doc, LPCWSTR pattern, CString* text) {
  if (!doc) return FALSE;
  CComPtr<IXMLDOMNode> node;
  if (doc->selectSingleNode(LanguageQuery(pattern), &node) != S_OK) return FALSE;
  return GetNodeText(node, text) == S_OK;
}

HRESULT CResHolder::GetNodeText(IXMLDOMNode* node, CString* text) {
  if (!node) return E_FAIL;
  CString value;
  // Empty text counts as a failure, and the caller's string is then left as it was.
  if (FAILED(node->get_text(&value)) || value.IsEmpty()) return E_FAIL;
  *text = value;
  return S_OK;
}

HRESULT CResHolder::GetAttribute(IXMLDOMNode* node, LPCWSTR name, CString* text) {
  if (!node) return E_FAIL;
  CComPtr<IXMLDOMElement> element;
  // Only elements carry attributes; another kind of node gives S_FALSE, as a missing attribute
  // does, while a null node gives E_FAIL.
  if (FAILED(CComPtr<IXMLDOMNode>(node).QueryInterface(&element)) || !element) return S_FALSE;
  CString value;
  if (element->getAttribute(name, &value) != S_OK) return S_FALSE;
  *text = value;
  return S_OK;
}

HRESULT CResHolder::GetAttributeInt(IXMLDOMNode* node, LPCWSTR name, int* value) {
  CString text;
  // AsDecimal takes the text by reference, so it reads what GetAttribute wrote, in whatever order
  // the arguments are evaluated. By value it could copy the string too early.
  return AsDecimal(GetAttribute(node, name, &text), text, value);
}

HRESULT CResHolder::GetAttributeHex(IXMLDOMNode* node, LPCWSTR name, DWORD* value) {
  CString text;
  return AsHex(GetAttribute(node, name, &text), text, value);
}

HRESULT CResHolder::GetAttributeBool(IXMLDOMNode* node, LPCWSTR name, int* value) {
  CString text;
  HRESULT hr = GetAttribute(node, name, &text);
  *value = hr == S_OK && text == L"1" ? 1 : 0;
  return hr;
}

HRESULT CResHolder::GetChildText(IXMLDOMNode* node, LPCWSTR child, CString* text) {
  if (!node) return E_FAIL;
  CComPtr<IXMLDOMNode> found = FirstChild(node, child);
  // S_FALSE means no such child; a child with empty text gives E_FAIL from GetNodeText.
  if (!found) return S_FALSE;
  return GetNodeText(found, text);
}

HRESULT CResHolder::GetChildTextInt(IXMLDOMNode* node, LPCWSTR child, LONG* value) {
  CString text;
  int number = 0;
  HRESULT hr = AsDecimal(GetChildText(node, child, &text), text, &number);
  *value = number;
  return hr;
}

// Keeps the low eight bits: 300 is stored as 44.
HRESULT CResHolder::GetChildTextInt(IXMLDOMNode* node, LPCWSTR child, BYTE* value) {
  LONG wide = 0;
  HRESULT hr = GetChildTextInt(node, child, &wide);
  *value = static_cast<BYTE>(wide);
  return hr;
}

HRESULT CResHolder::GetChildAttribute(IXMLDOMNode* node, LPCWSTR child, LPCWSTR name, CString* text) {
  if (!node) return E_FAIL;
  CComPtr<IXMLDOMNode> found = FirstChild(node, child);
  if (!found) return S_FALSE;
  return GetAttribute(found, name, text);
}

HRESULT CResHolder::GetChildAttributeInt(IXMLDOMNode* node, LPCWSTR child, LPCWSTR name, int* value) {
  CString text;
  // An absent child or attribute writes 0, so a default set beforehand is lost.
  return AsDecimal(GetChildAttribute(node, child, name, &text), text, value);
}

HRESULT CResHolder::GetChildAttributeHex(IXMLDOMNode* node, LPCWSTR child, LPCWSTR name, DWORD* value) {
  CString text;
  // Here an absent value leaves the caller's default in place.
  return AsHex(GetChildAttribute(node, child, name, &text), text, value);
}
