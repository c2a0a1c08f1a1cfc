// ExitWindows.cpp: logging off over logind's session interface.
#include "platform/win/ExitWindows.h"

#include <gio/gio.h>
#include <unistd.h>

#include <mutex>
#include <string>

#include "platform/base/WinError.h"
#include "platform/sys/ThreadSafety.h"

namespace {

constexpr const char* kLogin = "org.freedesktop.login1";
constexpr const char* kLoginPath = "/org/freedesktop/login1";
constexpr const char* kManager = "org.freedesktop.login1.Manager";
constexpr const char* kSession = "org.freedesktop.login1.Session";

zplatform::sys::Mutex g_mutex;
zplatform::win::SessionTerminator g_terminator GUARDED_BY(g_mutex);

// Terminate on this process's own session; false when there is none or logind refuses.
bool TerminateOwnSession() {
  GError* error = nullptr;
  GDBusConnection* system = g_bus_get_sync(G_BUS_TYPE_SYSTEM, nullptr, &error);
  if (!system) {
    g_clear_error(&error);
    return false;
  }
  bool ok = false;
  GVariant* reply = g_dbus_connection_call_sync(system, kLogin, kLoginPath, kManager, "GetSessionByPID",
                                                g_variant_new("(u)", static_cast<guint32>(getpid())),
                                                G_VARIANT_TYPE("(o)"), G_DBUS_CALL_FLAGS_NONE, 5000, nullptr, &error);
  if (reply) {
    const gchar* path = nullptr;
    g_variant_get(reply, "(&o)", &path);
    const std::string session = path ? path : "";
    g_variant_unref(reply);
    GVariant* done = g_dbus_connection_call_sync(system, kLogin, session.c_str(), kSession, "Terminate", nullptr,
                                                 nullptr, G_DBUS_CALL_FLAGS_ALLOW_INTERACTIVE_AUTHORIZATION, 5000,
                                                 nullptr, &error);
    ok = done != nullptr;
    if (done) g_variant_unref(done);
  }
  g_clear_error(&error);
  g_object_unref(system);
  return ok;
}

}  // namespace

namespace zplatform::win {

BOOL LogOffOwnSession() {
  SessionTerminator terminator;
  {
    zplatform::sys::MutexLock lock(g_mutex);
    terminator = g_terminator;
  }
  if (!(terminator ? terminator() : TerminateOwnSession())) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  return TRUE;
}

}  // namespace zplatform::win

namespace zplatform::win {

void SetSessionTerminator(SessionTerminator terminator) {
  zplatform::sys::MutexLock lock(g_mutex);
  g_terminator = std::move(terminator);
}

}  // namespace zplatform::win
