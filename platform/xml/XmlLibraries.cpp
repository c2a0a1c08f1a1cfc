// XmlLibraries.cpp: the one-time set-up of libxml2, libxslt and EXSLT, with their messages sent
// to the xml debug channel instead of standard error.
#include "platform/xml/Dom_private.h"

#include <libexslt/exslt.h>
#include <libxml/parser.h>
#include <libxml/xmlerror.h>
#include <libxslt/extensions.h>
#include <libxslt/extra.h>
#include <libxslt/xsltutils.h>

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <string>

#include "platform/xml/XmlTrace_private.h"

namespace zplatform::xml::detail {
namespace {

// The libraries write a message in pieces; each finished line becomes one trace line.
void ChannelError(void*, const char* fmt, ...) {
  if (!g_trace.On()) return;
  thread_local std::string pending;
  char piece[1024];
  va_list ap;
  va_start(ap, fmt);
  std::vsnprintf(piece, sizeof piece, fmt, ap);
  va_end(ap);
  pending += piece;
  for (size_t nl; (nl = pending.find('\n')) != std::string::npos; pending.erase(0, nl + 1))
    if (nl > 0) g_trace.Trace("libxml2: %s", pending.substr(0, nl).c_str());
}

void ChannelStructuredError(void*, xmlErrorPtr error) {
  if (!error || !g_trace.On()) return;
  std::string message = error->message ? error->message : "(no message)";
  while (!message.empty() && message.back() == '\n') message.pop_back();
  g_trace.Trace("libxml2: %s%s%d: %s", error->file ? error->file : "", error->file ? ":" : "line ", error->line,
                message.c_str());
}

}  // namespace

void InitLibraries() {
  static std::once_flag once;
  std::call_once(once, [] {
    xmlInitParser();
    // Threads that first touch libxml2 later start with these handlers.
    xmlThrDefSetGenericErrorFunc(nullptr, ChannelError);
    xmlThrDefSetStructuredErrorFunc(nullptr, ChannelStructuredError);
    exsltRegisterAll();
    xsltRegisterExtModuleFunction(BAD_CAST "node-set", BAD_CAST "urn:schemas-microsoft-com:xslt", xsltFunctionNodeSet);
    InstallXslSecurity();
    xsltSetGenericErrorFunc(nullptr, ChannelError);
  });
  // libxml2's handlers are per thread; this thread may have touched it before.
  thread_local bool handlersSet = false;
  if (!handlersSet) {
    xmlSetGenericErrorFunc(nullptr, ChannelError);
    xmlSetStructuredErrorFunc(nullptr, ChannelStructuredError);
    handlersSet = true;
  }
}

}  // namespace zplatform::xml::detail
