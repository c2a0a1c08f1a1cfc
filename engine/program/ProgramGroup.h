// ProgramGroup.h: channel groups: the named groups of one channel list (CProgramGroup holding
// CChannelGroup holding CGChannel) and their UTF-16 group file "PG_<country>_<kind>_<type>.xml".
// Built and edited by the pages on the user-interface thread. Ownership is in the types: a
// program group owns its groups, a group owns its channels.
#pragma once

#include <memory>
#include <vector>

#include "platform/base/CString.h"
#include "platform/base/WinError.h"
#include "platform/xml/MsXml.h"

class CGChannel {
 public:
  virtual ~CGChannel() = default;
  int m_nUid = 0;          // the programme's uid; -1 when the file's value was not a number
  int m_nLastChannel = 0;  // nonzero on the channel last watched in the group
};

// What the reader makes; pages make plain CGChannel objects.
class CGChannelEx : public CGChannel {};

class CChannelGroup {
 public:
  std::vector<std::unique_ptr<CGChannel>> m_Channels;
  CString m_strName;
};

class CProgramGroup {
 public:
  // Writes a root "groups" of type "TV" with four empty groups named by m_strDefaultNames.
  HRESULT SaveDefault(const CString& path) const;
  // The default names: first, then "<other> 1" to "<other> 3".
  void SetDefaultNames(const CString& first, const CString& other);

  CString m_strDefaultNames[4];  // filled by the caller before SaveDefault
  std::vector<std::unique_ptr<CChannelGroup>> m_Groups;
};

// Null when the file does not load or has no "groups" root.
std::unique_ptr<CProgramGroup> LoadProgramGroups(const CString& path);
std::unique_ptr<CProgramGroup> ParseProgramGroups(IXMLDOMDocument* document);
// E_POINTER without a group; otherwise the first failing step's result or the save's. The
// file is replaced whole (a temporary file renamed over it).
HRESULT SaveProgramGroups(const CProgramGroup* group, const CString& path);
