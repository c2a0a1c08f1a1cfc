// SatelliteInfo.h: satellites and their transponders, one UTF-16 XML file per satellite in the
// satellite folder, read one by one or as a folder sorted by orbital position.
// The satellite pages and scan models use them on the user-interface thread. Files are written
// through a temporary file and a rename; a satellite's name is made safe before it names a
// file, so no name reaches outside the satellite folder.
#pragma once

#include <memory>
#include <vector>

#include "platform/base/CString.h"
#include "platform/base/WinError.h"
#include "platform/xml/MsXml.h"

class CSatelliteProgram {
 public:
  int m_nFEC = 0;           // 0 Auto, 1 "1/2" ... 13 "9/10"
  int m_nPolarization = 0;  // 1 Horizontal, 2 Vertical, 3 LeftSpinWave, 4 RightSpinWave
  int m_nSymbolRate = 0;
  int m_nFrequency = 0;
};

class CSatelliteInfo {
 public:
  CSatelliteInfo() = default;
  // Deep copy with an empty file path.
  CSatelliteInfo(const CSatelliteInfo& other);
  // Name, position, the two values and the transponders; the flags and path stay.
  CSatelliteInfo& operator=(const CSatelliteInfo& other);
  virtual ~CSatelliteInfo() = default;

  BYTE m_bDeleted = 0;
  BYTE m_bModified = 0;
  int m_nValue1 = 0;
  int m_nValue2 = 0;
  int m_nPosition = 0;  // tenths of a degree east, 0 to 3599
  std::vector<std::unique_ptr<CSatelliteProgram>> m_Programs;
  CString m_strName;
  CString m_strFilePath;
};

using CSatelliteList = std::vector<std::unique_ptr<CSatelliteInfo>>;

// Every ".xml" file of folder (ending with a separator), ascending by position, equal
// positions in the order found; files that do not load are skipped. Never null here.
std::unique_ptr<CSatelliteList> LoadSatelliteFolder(const CString& folder);
// Null when the file does not load or holds no "Satellite"; the path member stays empty.
std::unique_ptr<CSatelliteInfo> LoadSatelliteFile(const CString& path);
std::unique_ptr<CSatelliteInfo> ParseSatellite(IXMLDOMDocument* document);
HRESULT SaveSatelliteFile(const CString& path, const CSatelliteInfo& satellite);
// Deletes the files of deleted satellites and writes the modified ones (new ones to
// folder + safe name + ".xml"). Answers the paths that could not be deleted or written, for
// the caller to report; the walk goes on past them.
std::vector<CString> SaveSatelliteFolder(const CString& folder, CSatelliteList& list);
// The name with separators, control characters and leading dots replaced, never empty.
CString SafeSatelliteFileName(const CString& name);
