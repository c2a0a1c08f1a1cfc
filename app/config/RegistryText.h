// RegistryText.h: registry key trees as registry text ("Windows Registry Editor Version 5.00")
// and back, for the settings files that carry a device's settings.
//
// The text is UTF-8 (this system's code page) with CR LF line ends. Strings are written between
// double quotes as stored (quotes and backslashes unescaped), numbers as "dword:%08x", binary
// values as "hex:" and other string kinds as "hex(<type>):" with their UTF-16LE bytes; binary
// lines wrap after the bytes with index 21, 42, 63 ... Quad words and other types are left out.
#pragma once

#include <cstdio>

#include "platform/base/CString.h"
#include "platform/registry/RegKey.h"

// Writes the key `keyPath` below the root named `rootName` ("HKEY_CURRENT_USER", ...; any other
// name selects HKEY_CURRENT_USER and still begins every key path of the file) with its values and
// subkeys, depth first, to `fileName`. The file is replaced whole (a temporary beside it, renamed
// over it), so a failed export leaves the old file as it was. 1 when the file was written, 0 with
// a message box when it could not be.
BOOL RegistryExport(LPCWSTR rootName, LPCWSTR keyPath, LPCWSTR fileName);

// Creates or opens `root`\`keyPath` in `key` (left open for the caller) and writes the values of
// the file into it: those of the first key section into the key itself, those of a later section
// whose key line lies below the first one into the matching subkey. The first line must be the
// header; lines beginning with ";" are comments. Strings, dwords and "hex:" values are imported;
// the numbered "hex(<type>):" kinds are skipped. 0 when the key or the file cannot be opened,
// when the file is no registry text (nothing is written then), when it holds no key section, and
// when any line was bad: a key line outside the first one (rejected with its values), an
// unreadable line, a value outside a section, a dword or hex value whose digits cannot be read, a
// kind of value the writer never produces, a failed write or a read error. Every good line is
// imported all the same; `problems` (optional) receives one line per problem.
BOOL RegistryImport(CRegKey& key, HKEY root, LPCWSTR keyPath, LPCWSTR fileName, CString* problems = nullptr);

// --- steps of the reader ---
// The next line without its line end, continuation lines (ending in a backslash) joined with the
// backslash dropped; FALSE at the end of the file or on a read error.
BOOL RegistryReadLine(FILE* file, CString& line);
// Splits a trimmed line into name, kind ("reg_key", "reg_value_string", "dword", "hex",
// "hex(2)" ...) and data; FALSE (kind "reg_unknown" where known) for an unusable line. A
// default value is written as "@=" and gets an empty name.
BOOL RegistryParseLine(const CString& line, CString& name, CString& kind, CString& data);
// "0"-"9" and lower-case "a"-"f"; every other character (upper-case letters too) counts as 0.
int HexDigitValue(WCHAR c);
// The digits combined from the right, four bits each, into 32 bits.
DWORD ParseHexDword(LPCWSTR text);
// The same for one byte: the value of the first two characters.
BYTE ParseHexByte(LPCWSTR text);
