// Tracker.cpp: the file and debugger-output log sinks.
#include "engine/core/Tracker.h"

#include "engine/core/DebuggerOutput.h"
#include "platform/sys/FileApi.h"
#include "platform/sys/Time.h"

namespace ZANTITV::LOG {

bool WriteTextModeBytes(std::FILE* file, const CStringA& text) {
  std::string out;
  out.reserve(static_cast<size_t>(text.GetLength()) + 8);
  const std::string& in = text.str();
  for (size_t i = 0; i < in.size(); ++i) {
    if (in[i] == '\n' && (i == 0 || in[i - 1] != '\r')) out += '\r';
    out += in[i];
  }
  return std::fwrite(out.data(), 1, out.size(), file) == out.size();
}

// --- FileTracker ---

FileTracker::FileTracker(LPCWSTR basePath, int maxFileSize, int cycleCount)
    : m_BasePath(basePath), m_MaxFileSize(maxFileSize), m_CycleCount(cycleCount) {
  OpenNextFile();
}

FileTracker::~FileTracker() {
  if (m_pFile) std::fclose(m_pFile);
}

CString FileTracker::GetFileName(int k) const {
  CString name;
  name.Format(L"%s_%d.log", m_BasePath.GetString(), k);
  return name;
}

int FileTracker::Prepare() {
  if (m_pFile && std::ftell(m_pFile) > m_MaxFileSize) return OpenNextFile();
  return 1;
}

int FileTracker::Write(LPCWSTR line) {
  if (!m_pFile) return 0;
  WriteTextModeBytes(m_pFile, CStringA(line));
  std::fflush(m_pFile);
  return 1;
}

BOOL FileTracker::OpenNextFile() {
  if (m_pFile) {
    std::fclose(m_pFile);
    m_pFile = nullptr;
  }
  if (m_BasePath.IsEmpty()) return FALSE;

  int chosen = 0;
  int oldest = 1;
  FILETIME oldestTime{};
  for (int k = 1; k <= m_CycleCount; ++k) {
    const CString name = GetFileName(k);
    std::FILE* probe = std::fopen(CStringA(name).GetString(), "rb");
    if (!probe) {
      chosen = k;
      break;
    }
    std::fclose(probe);
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!GetFileAttributesExW(name, GetFileExInfoStandard, &data)) {
      chosen = k;
      break;
    }
    if (k == 1 || CompareFileTime(&data.ftLastWriteTime, &oldestTime) < 0) {
      oldestTime = data.ftLastWriteTime;
      oldest = k;
    }
  }
  if (chosen == 0) chosen = oldest;

  m_pFile = std::fopen(CStringA(GetFileName(chosen)).GetString(), "wb");
  return m_pFile != nullptr;
}

// --- ConsoleTracker ---

int ConsoleTracker::Write(LPCWSTR line) {
  BASE::WriteDebuggerOutput(line);
  return 1;
}

}  // namespace ZANTITV::LOG
