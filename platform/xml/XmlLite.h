// XmlLite.h: the pull reader of XmlLite (IXmlReader): a document read node by node, no tree.
// Stands in for xmllite.h. Backed by libxml2's text reader; no libxml2 type here.
// Differs from Windows:
// - the input is an ISequentialStream given to SetInput (no IStream needed), or a byte range
//   given to SetInputBytes that stays unchanged until the reading ends;
// - names and values are wide strings that stay valid until the next call on the reader;
// - DTDs, external entities and the network are never touched; entities are not substituted;
// - whitespace between elements comes as XmlNodeType_Whitespace only when it is significant;
// - CreateXmlReader takes no allocator (the last argument must be null).
// A reader is used on one thread at a time.
#pragma once

#include "platform/base/WinError.h"
#include "platform/base/WinTypes.h"
#include "platform/com/Unknown.h"

enum XmlNodeType {
  XmlNodeType_None = 0,
  XmlNodeType_Element = 1,
  XmlNodeType_Attribute = 2,
  XmlNodeType_Text = 3,
  XmlNodeType_CDATA = 4,
  XmlNodeType_ProcessingInstruction = 7,
  XmlNodeType_Comment = 8,
  XmlNodeType_DocumentType = 10,
  XmlNodeType_Whitespace = 13,
  XmlNodeType_EndElement = 15,
  XmlNodeType_XmlDeclaration = 17,
};

// {7279FC81-709D-4095-B63D-69FE4B0D9030}
inline constexpr IID IID_IXmlReader = {0x7279FC81, 0x709D, 0x4095, {0xB6, 0x3D, 0x69, 0xFE, 0x4B, 0x0D, 0x90, 0x30}};

// The malformed-document result Read answers (XmlLite's generic syntax error).
inline constexpr HRESULT WC_E_SYNTAX = static_cast<HRESULT>(0xC00CEE2DL);

struct IXmlReader : IUnknown {
  // Starts reading what the stream (an object answering ISequentialStream) gives, pulled piece
  // by piece as the reading goes; E_INVALIDARG without one. The reader holds a reference.
  virtual HRESULT SetInput(IUnknown* input) = 0;
  // Starts reading the bytes from their beginning; E_INVALIDARG without bytes.
  virtual HRESULT SetInputBytes(const void* data, size_t size) = 0;
  // The next node: S_OK with its type, S_FALSE at the end (type None), WC_E_SYNTAX for a
  // document that is not well formed (and every call after it), E_UNEXPECTED without input.
  virtual HRESULT Read(XmlNodeType* nodeType) = 0;
  virtual HRESULT GetNodeType(XmlNodeType* nodeType) = 0;
  // The current node's (or attribute's) local name; "" for text.
  virtual HRESULT GetLocalName(LPCWSTR* name, UINT* length) = 0;
  // The current text's or attribute's value; "" for elements.
  virtual HRESULT GetValue(LPCWSTR* value, UINT* length) = 0;
  // On an element: S_OK on its first (next) attribute, S_FALSE when there is none more.
  virtual HRESULT MoveToFirstAttribute() = 0;
  virtual HRESULT MoveToNextAttribute() = 0;
  // Back from an attribute to its element.
  virtual HRESULT MoveToElement() = 0;
  // An element written <a/>: no end element follows it.
  virtual BOOL IsEmptyElement() = 0;
  // Elements above the current node (the root element is at depth 0).
  virtual HRESULT GetDepth(UINT* depth) = 0;
};
DECLARE_INTERFACE_IID(IXmlReader, IID_IXmlReader);

// A new reader (a reference the caller releases) in *reader.
HRESULT CreateXmlReader(REFIID riid, void** reader, void* allocator);
