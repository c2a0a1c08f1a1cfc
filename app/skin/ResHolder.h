// ResHolder.h: the skin: every text, picture and page layout of the interface, by numeric id.
// CResHolder: created by the main frame at start-up with the skin folder, the index file name,
// the language and the screen's aspect class; kept for the life of the main window and lent to
// the controls, bars, boxes and pages. UI thread only, no locks (module start-up may make and
// initialise it on a worker before handing it over). Reads the skin's XML files
// through the DOM substitute and its pictures through the GDI and image helpers; writes no log
// lines and shows no messages: every operation answers false or null. File names the skin gives
// are joined with "/" (a backslash in them reads as one) and refused when they would leave the
// skin folder (a leading "/" or a ".." part): such a file is simply not found.
#pragma once

#include <map>
#include <vector>

#include "app/skin/UiCtrlList.h"
#include "platform/base/CString.h"
#include "platform/gdi/Gdi.h"
#include "platform/xml/MsXml.h"

struct ResTextEntry {
  int id;
  CString text;
};

struct ResImageEntry {
  int id;
  HBITMAP bitmap;
};

struct ResLanguageEntry {
  CString description;
  int languageId;
};

class CResHolder {
 public:
  // Stores the settings; loads nothing.
  CResHolder(LPCWSTR skinFolder, LPCWSTR indexFileName, int languageId, int aspectClass);
  virtual ~CResHolder();
  CResHolder(const CResHolder&) = delete;
  CResHolder& operator=(const CResHolder&) = delete;

  // --- life cycle ---
  // Reads the index, then the strings, images and pages files of the language and aspect
  // class; false at the first file that does not load (what was loaded before stays).
  BOOL Init();
  // Empties both caches and the decoded pictures (deleting their bitmaps), forgets the page index
  // and releases the documents.
  void Clear();
  // Each setter runs Clear, stores the value and answers Init.
  BOOL SetResFileName(LPCWSTR indexFileName);
  void GetResFileName(CString* name) const { *name = m_strResFileName; }
  BOOL SetLanguage(int languageId);
  int GetLanguage() const { return m_nLanguageId; }
  BOOL SetAspectRatio(int aspectClass);
  // The device's country code; two layouts depend on it.
  void SetCountryCode(int countryCode) { m_nCountryCode = countryCode; }
  // The index's "asratio" text of an aspect class; others read as "5_4".
  static LPCWSTR AspectText(int aspectClass);

  // --- texts ---
  // False when no text has the id: the default is then copied when given, else the out text
  // keeps what it held.
  BOOL LoadStrById(int id, CString* text, LPCWSTR defaultText = nullptr);
  // The text followed by the label suffix (text 405); false leaves the out text as it was.
  BOOL LoadLabelStrById(int id, CString* text);
  // Id and text of the text-cache entry at a position; false past the end.
  BOOL GetCachedString(int position, int* id, CString* text) const;

  // --- pictures: new handles the caller deletes, null when missing or unreadable ---
  // Each picture is decoded once per skin (at Init when cached, else at its first request); every
  // handle shares the pixels of that one decoding (ShareBitmap, platform/gdi/SharedBitmap.h), so
  // showing a picture again decodes and copies nothing. Writing into a handle (drawing into a DC
  // holding it, SetDIBits, its DIB section's bits) gives that handle a copy of its own first.
  HBITMAP LoadImageById(int id);
  HBITMAP LoadImageById(HDC unused, int id) { (void)unused; return LoadImageById(id); }
  // Only 32-bit pictures, with their colour bytes premultiplied by alpha (once per picture).
  HBITMAP LoadAlphaImageById(int id);
  HBITMAP LoadAlphaImageById(HDC unused, int id) { (void)unused; return LoadAlphaImageById(id); }
  // The cached bitmap itself (still the holder's, invalid after Clear); null when not cached.
  HBITMAP GetCachedImage(int id) const;
  // Picture files decoded since construction (each load attempt of a file counts).
  int GetDecodeCount() const { return m_nDecodes; }

  // --- languages ---
  // The languages of the index, the first element of each id winning; false without an index.
  BOOL GetLanguageList(std::vector<ResLanguageEntry>* list);

  // --- page layouts (ResHolderLayout.cpp) ---
  // The page's three fonts and one description per control; the wizard flag keeps the
  // controls marked for the setup wizard (or those marked against it). True for a page the
  // skin lacks; false when the pages file is not loaded or a control has an unknown type.
  BOOL LoadPageLayout(int pageId, CUiCtrlList* list, BOOL wizard);
  // One tab description per tab of the page, with its controls.
  BOOL LoadPageTabs(int pageId, BOOL wizard, CUiTabCtrlList* tabs);
  BOOL ReadControl(IXMLDOMNode* node, CUiCtrlList* list, BOOL wizard);
  // The image id and text colour of one state; false (outputs untouched) when none.
  BOOL ReadControlImages(IXMLDOMNode* node, int state, int* imageId, COLORREF* color);
  // Overlays the font element the query selects on the font; false (font unchanged) when none.
  BOOL ReadFont(IXMLDOMDocument* doc, int pageId, LPCWSTR query, LOGFONT* font);
  // The state name of a state code 0 .. 75, null outside.
  static LPCWSTR StateName(int state);

  // --- XML access: S_OK found, S_FALSE no such node or attribute, E_FAIL no node or empty ---
  // Releases what the slot held; false (slot empty) when the file does not load.
  BOOL LoadXmlDocument(LPCWSTR path, CComPtr<IXMLDOMDocument>& slot);
  // The pattern is formatted with the language id ("%04x") and the aspect text ("%s").
  BOOL SelectLanguageNodeText(IXMLDOMDocument* doc, LPCWSTR pattern, CString* text);
  static HRESULT GetNodeText(IXMLDOMNode* node, CString* text);
  // The text stays untouched when the attribute is missing.
  static HRESULT GetAttribute(IXMLDOMNode* node, LPCWSTR name, CString* text);
  // Leading decimal digits, 0 when missing; always written.
  static HRESULT GetAttributeInt(IXMLDOMNode* node, LPCWSTR name, int* value);
  // "0x" accepted; written only when the attribute exists.
  static HRESULT GetAttributeHex(IXMLDOMNode* node, LPCWSTR name, DWORD* value);
  // 1 for "1", else 0 (also when missing).
  static HRESULT GetAttributeBool(IXMLDOMNode* node, LPCWSTR name, int* value);
  static HRESULT GetChildText(IXMLDOMNode* node, LPCWSTR child, CString* text);
  // Always written, 0 when the child is missing.
  static HRESULT GetChildTextInt(IXMLDOMNode* node, LPCWSTR child, LONG* value);
  static HRESULT GetChildTextInt(IXMLDOMNode* node, LPCWSTR child, BYTE* value);
  static HRESULT GetChildAttribute(IXMLDOMNode* node, LPCWSTR child, LPCWSTR name, CString* text);
  static HRESULT GetChildAttributeInt(IXMLDOMNode* node, LPCWSTR child, LPCWSTR name, int* value);
  static HRESULT GetChildAttributeHex(IXMLDOMNode* node, LPCWSTR child, LPCWSTR name, DWORD* value);

 private:
  static constexpr int kLabelSuffixId = 405;  // the text a label's caption ends with

  void ReadIndex();
  void ReadCachedTexts();
  void ReadCachedImages();
  // The skin folder joined with a relative name; empty for a name that would leave the folder.
  CString SkinFile(const CString& relative) const;
  // The picture of a "file" element, null when it has no usable path or does not load.
  HBITMAP LoadFileElement(IXMLDOMNode* file);
  // The holder's own decoding of a picture, null when missing; decodes an uncached one once.
  HBITMAP Master(int id);
  CString LanguageQuery(LPCWSTR pattern) const;
  CString PageQuery(LPCWSTR pattern, int pageId) const;
  // The pages document's "page" elements of the language by id, in document order, read once.
  void IndexPages();
  const std::vector<CComPtr<IXMLDOMNode>>* PageNodes(int pageId) const;
  // The first font element of that name in the page's elements; null when none.
  CComPtr<IXMLDOMNode> PageFont(int pageId, LPCWSTR name) const;
  // The element's children of a name, in document order, over every element given.
  static std::vector<CComPtr<IXMLDOMNode>> Children(const std::vector<CComPtr<IXMLDOMNode>>& parents, LPCWSTR name);
  static void ReadFontNode(IXMLDOMNode* node, LOGFONT* font);
  static void ReadImageNode(IXMLDOMNode* image, int* imageId, COLORREF* color);

  CString m_strResPath;
  CString m_strResFileName;
  int m_nLanguageId;
  int m_nAspectRatio;
  CString m_strStringsFile;
  CString m_strImagesFile;
  CString m_strPagesFile;
  CString m_strDescription;
  std::vector<ResTextEntry> m_TextCache;
  std::vector<ResImageEntry> m_ImageCache;
  std::map<int, HBITMAP> m_Decoded;  // uncached pictures, decoded at their first request
  std::map<int, HBITMAP> m_Premultiplied;  // alpha forms, made at their first request (null: not 32-bit)
  int m_nDecodes = 0;
  std::map<int, std::vector<CComPtr<IXMLDOMNode>>> m_PageIndex;
  CComPtr<IXMLDOMDocument> m_pPagesDoc;
  CComPtr<IXMLDOMDocument> m_pImagesDoc;
  CComPtr<IXMLDOMDocument> m_pStringsDoc;
  int m_nCountryCode = 1;
};
