// XdgFileTypes.cpp: shared-mime-info packages, desktop entries and mimeapps.list lines.
#include "iepg/XdgFileTypes.h"

#include <sys/stat.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/base/Utf.h"
#include "platform/sys/FileReplace.h"
#include "platform/sys/Process.h"
#include "platform/sys/ShellFolders.h"
#include "platform/sys/Sync.h"

using zplatform::base::WideToUtf8;

namespace zanti::iepg {
namespace {

// After 30 seconds the handler goes on without the helper; it is not stopped, and the registration
// still counts as done.
constexpr DWORD kHelperWaitMs = 30000;

// Returns "" on failure, which RegisterXdgFileType tests before it builds any path.
std::string Folder(int csidl) {
  WCHAR path[MAX_PATH];
  if (FAILED(SHGetFolderPathW(nullptr, csidl | CSIDL_FLAG_CREATE, nullptr, SHGFP_TYPE_CURRENT, path))) return {};
  return WideToUtf8(path);
}

// Makes the parents from the top down: "/a/b" gives "/a", then "/a/b". Folders that exist already
// keep their mode.
bool MakeFolders(const std::string& folder, std::string* why) {
  for (size_t at = 1; at <= folder.size(); ++at) {
    if (at != folder.size() && folder[at] != '/') continue;
    const std::string part = folder.substr(0, at);
    if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
      *why = part + ": " + std::strerror(errno);
      return false;
    }
  }
  return true;
}

// path must contain a "/", because the part before the last one is made as the folder; a bare file
// name would itself become a folder.
bool Write(const std::string& path, const std::string& text, std::string* why) {
  const size_t slash = path.rfind('/');
  if (!MakeFolders(path.substr(0, slash), why)) return false;
  if (!zplatform::sys::ReplaceFileContentsA(path.c_str(), text)) {
    *why = path + " could not be written";
    return false;
  }
  return true;
}

// A type name of the shape "media/subtype" with the characters MIME allows.
bool IsMimeType(const std::string& t) {
  const size_t slash = t.find('/');
  // Exactly one slash, with text on both sides: "video/" and "a/b/c" both fail.
  if (slash == std::string::npos || slash == 0 || slash + 1 == t.size() || t.find('/', slash + 1) != std::string::npos)
    return false;
  // No ";", "=" or space gets through, so the name can stand unescaped in the desktop entry and as
  // a key in mimeapps.list. The cast is needed because isalnum is undefined for negative values.
  for (char c : t)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || std::strchr("/.+-_", c))) return false;
  return true;
}

// Works on single characters of the input, so the ampersands it writes are not escaped again. The
// single quote may stay, as MimePackage puts its attributes in double quotes.
std::string XmlEscaped(const std::string& s) {
  std::string out;
  for (char c : s) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

// A desktop entry string: no line breaks or other control characters may enter the file.
bool IsPlainText(const std::string& s) {
  // Read as unsigned so that UTF-8 bytes from 0x80 up pass; as signed values they would fall below
  // 0x20 and be refused.
  for (unsigned char c : s)
    if (c < 0x20 || c == 0x7F) return false;
  return true;
}

// The program as the quoted first argument of Exec: quoting escapes " ` $ \, the file format
// escapes \ once more, and a literal % is %%.
std::string ExecProgram(const std::string& program) {
  std::string quoted = "\"";
  for (char c : program) {
    // Two backslashes go in front of the character: reading the file leaves one, and undoing the
    // quoting leaves the bare character.
    if (c == '"' || c == '`' || c == '$') quoted += "\\\\";
    // Three here and the character itself make four, which the two readings reduce to two and then
    // to one.
    if (c == '\\') quoted += "\\\\\\";
    quoted += c == '%' ? std::string("%%") : std::string(1, c);
  }
  return quoted + "\"";
}

// The pattern is the extension after a star, so ".tvpi" becomes "*.tvpi".
std::string MimePackage(const std::string& mime, const std::string& description, const std::string& extension) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
         "  <mime-type type=\"" + XmlEscaped(mime) + "\">\n"
         "    <comment>" + XmlEscaped(description) + "</comment>\n"
         "    <glob pattern=\"*" + XmlEscaped(extension) + "\"/>\n"
         "  </mime-type>\n"
         "</mime-info>\n";
}

// The description goes in as it is; a line break in it would start a new key, which is why
// RegisterXdgFileType checks it with IsPlainText first. NoDisplay keeps the handler out of the
// menus but still lets it open files, and %f passes one file for each start.
std::string DesktopEntry(const std::string& mime, const std::string& description, const std::string& program) {
  return "[Desktop Entry]\n"
         "Type=Application\n"
         "Name=" + description + "\n"
         "Exec=" + ExecProgram(program) + " %f\n"
         "Icon=video-display\n"
         "MimeType=" + mime + ";\n"
         "NoDisplay=true\n"
         "Terminal=false\n";
}

// mimeapps.list with `mime` set to `entry` in the two sections; every other line stays.
std::string WithDefault(const std::string& old, const std::string& mime, const std::string& entry) {
  const char* kSections[] = {"[Default Applications]", "[Added Associations]"};
  std::vector<std::string> lines;
  std::istringstream in(old);
  // getline drops the line ends and the output adds one to each line, so a last line without one
  // gains it.
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  for (const char* section : kSections) {
    const std::string wanted = mime + "=" + entry + ";";
    size_t at = 0;
    while (at < lines.size() && lines[at] != section) ++at;
    // A missing section goes to the end, after a blank line unless the file is empty or already
    // ends with one. For an empty file the result is both headings, each followed by its line.
    if (at == lines.size()) {
      if (!lines.empty() && !lines.back().empty()) lines.push_back("");
      lines.push_back(section);
      lines.push_back(wanted);
      continue;
    }
    size_t end = at + 1;
    bool done = false;
    // Stops at the next heading, so the same type in some other section stays untouched.
    for (; end < lines.size() && (lines[end].empty() || lines[end][0] != '['); ++end) {
      // The "=" is part of the comparison, so a longer type name with the same beginning does not
      // match. A repeated key is rewritten at each place, and the old value goes with any other
      // entries it listed.
      if (lines[end].rfind(mime + "=", 0) == 0) {
        lines[end] = wanted;
        done = true;
      }
    }
    // Right below the heading, so blank lines that part this section from the next stay at its
    // end.
    if (!done) lines.insert(lines.begin() + static_cast<long>(at) + 1, wanted);
  }
  std::string out;
  for (const std::string& line : lines) out += line + "\n";
  return out;
}

// A file that does not exist reads as "", from which WithDefault builds a new list.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// A helper of the desktop, if installed, with its folder as the one argument.
void RunHelper(const wchar_t* program, const std::string& folder) {
  // The quotes keep a folder with spaces in its name as one argument.
  std::wstring line = std::wstring(program) + L" \"" + zplatform::base::Utf8ToWide(folder) + L"\"";
  STARTUPINFOW si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  // CreateProcessW may write into the command line, so it gets the string's own buffer. A helper
  // that cannot be started is passed over without a report.
  if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr, nullptr, &si, &pi))
    return;
  WaitForSingleObject(pi.hProcess, kHelperWaitMs);
  // Closing the handles does not end the process, and both have to be closed.
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
}

}  // namespace

// Takes the text after the last backslash, so "MIME\DataBase\Content
// Type\application/x-tv-program-info" gives "application/x-tv-program-info". A key without a
// backslash is taken whole; null or a malformed type gives "".
std::string MimeTypeOf(LPCWSTR mimeKey) {
  const std::string key = mimeKey ? WideToUtf8(mimeKey) : std::string();
  const size_t slash = key.rfind('\\');
  const std::string mime = slash == std::string::npos ? key : key.substr(slash + 1);
  return IsMimeType(mime) ? mime : std::string();
}

// "tvpi_auto_file" gives "zantiiepg-tvpi_auto_file.desktop". The file under applications and the
// line in mimeapps.list both use this name and must agree.
std::string DesktopEntryName(LPCWSTR progId) {
  return "zantiiepg-" + WideToUtf8(progId ? progId : L"") + ".desktop";
}

bool RegisterXdgFileType(const FileType& type, LPCWSTR programPath, std::string* why) {
  const std::string mime = MimeTypeOf(type.mimeKey);
  const std::string extension = type.extension ? WideToUtf8(type.extension) : std::string();
  const std::string progId = type.progId ? WideToUtf8(type.progId) : std::string();
  const std::string description = type.description ? WideToUtf8(type.description) : std::string();
  const std::string program = programPath ? WideToUtf8(programPath) : std::string();
  // All checks come before the first write, so a refused type leaves no files. progId becomes part
  // of file names and may hold no slash, the extension needs a dot and at least one more
  // character, and Exec gets a full path.
  if (mime.empty() || extension.size() < 2 || extension[0] != '.' || extension.find('/') != std::string::npos ||
      progId.empty() || progId.find('/') != std::string::npos || !IsPlainText(extension + progId + description) ||
      program.empty() || program[0] != '/' || !IsPlainText(program)) {
    *why = "the file type or the program path cannot be written into desktop files";
    return false;
  }
  const std::string data = Folder(CSIDL_LOCAL_APPDATA);
  const std::string config = Folder(CSIDL_APPDATA);
  if (data.empty() || config.empty()) {
    *why = "the desktop's data and configuration folders are not available";
    return false;
  }
  const std::string entry = DesktopEntryName(type.progId);
  const std::string mimeapps = config + "/mimeapps.list";
  // mimeapps.list comes last, so it does not name an entry that could not be written. The first
  // failure skips the remaining files and both helpers.
  if (!Write(data + "/mime/packages/zantiiepg-" + progId + ".xml", MimePackage(mime, description, extension), why) ||
      !Write(data + "/applications/" + entry, DesktopEntry(mime, description, program), why) ||
      !Write(mimeapps, WithDefault(ReadAll(mimeapps), mime, entry), why))
    return false;
  // The helpers build their caches from the files just written, so they run after them.
  // update-mime-database takes the mime folder itself, not the packages folder below it.
  RunHelper(L"update-mime-database", data + "/mime");
  RunHelper(L"update-desktop-database", data + "/applications");
  return true;
}

}  // namespace zanti::iepg
