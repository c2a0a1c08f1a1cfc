// SystemNotifyDbus.cpp: the desktop's notices over D-Bus: logind's PrepareForSleep and the
// session's Lock and Unlock on the system bus, the screen-saver Inhibit on the session bus.
// A missing bus or service leaves that notice silent and the inhibition refused; no session bus
// is started for the inhibition.
#include <gio/gio.h>

#include <atomic>
#include <thread>

#include "platform/win/SystemNotify.h"

namespace zplatform::win {
namespace {

// Serves two buses in two ways. The system bus is listened to on a thread of its own, started by
// Watch, whose main context delivers logind's signals to OnSignal and so to the sink. The session
// bus is called synchronously on the caller's thread to inhibit and release the screen saver, and
// only if SessionBusExists finds it. Errors are not passed on: a failed call shows as a null
// reply.
constexpr const char* kLogin = "org.freedesktop.login1";
constexpr const char* kLoginPath = "/org/freedesktop/login1";
constexpr const char* kManager = "org.freedesktop.login1.Manager";
constexpr const char* kSession = "org.freedesktop.login1.Session";
constexpr const char* kSaver = "org.freedesktop.ScreenSaver";
constexpr const char* kSaverPath = "/org/freedesktop/ScreenSaver";

// Whether a session bus can be reached without starting one: its address is given, or the
// user's runtime folder has its socket. GLib would otherwise fork a bus launcher for it.
bool SessionBusExists() {
  // A non-empty address counts as a bus without being tried; an empty one counts as none, and the
  // socket decides.
  if (const char* address = g_getenv("DBUS_SESSION_BUS_ADDRESS"); address && *address) return true;
  const char* runtime = g_getenv("XDG_RUNTIME_DIR");
  if (!runtime || !*runtime) return false;
  gchar* socket = g_build_filename(runtime, "bus", nullptr);
  const bool found = g_file_test(socket, G_FILE_TEST_EXISTS);
  g_free(socket);
  return found;
}

}  // namespace

void KeepSessionBusUnstarted() {
  if (SessionBusExists()) return;
  const char* runtime = g_getenv("XDG_RUNTIME_DIR");
  // Without a runtime folder the address becomes unix:path=/nonexistent/bus, which still names a
  // socket, so connecting fails instead of falling back to a launcher.
  gchar* socket = g_build_filename(runtime && *runtime ? runtime : "/nonexistent", "bus", nullptr);
  gchar* address = g_strconcat("unix:path=", socket, nullptr);
  // TRUE overwrites, which matters when the variable is set but empty: SessionBusExists treats
  // that as no address.
  g_setenv("DBUS_SESSION_BUS_ADDRESS", address, TRUE);
  g_free(address);
  g_free(socket);
}

namespace {

// session_ has no lock of its own; SystemNotify.cpp makes both screen-saver calls under its mutex.
// sink_ and context_ are set before the thread starts and not changed while it runs.
class DbusSource : public SystemNoticeSource {
 public:
  ~DbusSource() override {
    if (thread_.joinable()) {
      stop_ = true;
      // stop_ is set first, so the woken loop sees it. If the thread is not blocked yet, GLib
      // remembers the wakeup and the next iteration returns at once.
      g_main_context_wakeup(context_);
      // Joined before the context is released, since Run uses it to its last line. The join can
      // wait for a bus call in progress.
      thread_.join();
    }
    if (context_) g_main_context_unref(context_);
    if (session_) g_object_unref(session_);
  }

  void Watch(SystemNoticeSink* sink) override {
    // The thread stays joinable even after Run has ended for want of a system bus, so a second
    // Watch does nothing.
    if (thread_.joinable()) return;
    sink_ = sink;
    context_ = g_main_context_new();
    thread_ = std::thread([this] { Run(); });
  }

  bool InhibitScreenSaver(uint32_t* cookie) override {
    // Connects on first use and keeps the connection for the release. After a failure session_
    // stays null, so the next call tries again.
    if (!session_ && SessionBusExists()) session_ = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
    if (!session_) return false;
    // Blocks the caller for up to 2000 ms. An absent service, a refusal and a timeout all give a
    // null reply, and *cookie is then left unwritten.
    GVariant* reply = g_dbus_connection_call_sync(session_, kSaver, kSaverPath, kSaver, "Inhibit",
                                                  g_variant_new("(ss)", "ZantiQuorvane", "Video is playing"),
                                                  G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NONE, 2000, nullptr,
                                                  nullptr);
    if (!reply) return false;
    guint32 value = 0;
    g_variant_get(reply, "(u)", &value);
    g_variant_unref(reply);
    *cookie = value;
    return true;
  }

  void ReleaseScreenSaver(uint32_t cookie) override {
    // Without a connection no inhibition was made through this source, so there is nothing to
    // release.
    if (!session_) return;
    GVariant* reply = g_dbus_connection_call_sync(session_, kSaver, kSaverPath, kSaver, "UnInhibit",
                                                  g_variant_new("(u)", cookie), nullptr, G_DBUS_CALL_FLAGS_NONE,
                                                  2000, nullptr, nullptr);
    if (reply) g_variant_unref(reply);
  }

 private:
  static void OnSignal(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar* signal,
                       GVariant* parameters, gpointer self) {
    auto* source = static_cast<DbusSource*>(self);
    // The type is checked before unpacking because g_variant_get requires a value that matches its
    // format string.
    if (g_strcmp0(signal, "PrepareForSleep") == 0 && g_variant_is_of_type(parameters, G_VARIANT_TYPE("(b)"))) {
      gboolean start = FALSE;
      g_variant_get(parameters, "(b)", &start);
      source->sink_->OnPrepareForSleep(start != FALSE);
    } else if (g_strcmp0(signal, "Lock") == 0) {
      source->sink_->OnSessionLock(true);
    } else if (g_strcmp0(signal, "Unlock") == 0) {
      source->sink_->OnSessionLock(false);
    }
  }

  void Run() {
    // GDBus delivers a signal in the context that was the thread's default when it was subscribed
    // to, so this must come before both subscriptions. Otherwise the loop below would never run
    // OnSignal.
    g_main_context_push_thread_default(context_);
    GDBusConnection* system = g_bus_get_sync(G_BUS_TYPE_SYSTEM, nullptr, nullptr);
    if (system) {
      g_dbus_connection_signal_subscribe(system, kLogin, kManager, "PrepareForSleep", kLoginPath, nullptr,
                                         G_DBUS_SIGNAL_FLAGS_NONE, OnSignal, this, nullptr);
      // Lock and Unlock come from the session's own object, so its path is asked for first. A
      // process that logind places in no session gets no reply and keeps the sleep notices only.
      GVariant* reply = g_dbus_connection_call_sync(system, kLogin, kLoginPath, kManager, "GetSessionByPID",
                                                    g_variant_new("(u)", static_cast<guint32>(getpid())),
                                                    G_VARIANT_TYPE("(o)"), G_DBUS_CALL_FLAGS_NONE, 2000, nullptr,
                                                    nullptr);
      if (reply) {
        const gchar* path = nullptr;
        g_variant_get(reply, "(&o)", &path);
        // The null member subscribes to every signal of the session interface; OnSignal picks out
        // Lock and Unlock.
        g_dbus_connection_signal_subscribe(system, kLogin, kSession, nullptr, path, nullptr,
                                           G_DBUS_SIGNAL_FLAGS_NONE, OnSignal, this, nullptr);
        // path points into reply, so the reply is released only after the subscription has used
        // it.
        g_variant_unref(reply);
      }
      while (!stop_) g_main_context_iteration(context_, TRUE);
      g_object_unref(system);
    }
    g_main_context_pop_thread_default(context_);
  }

  SystemNoticeSink* sink_ = nullptr;
  GDBusConnection* session_ = nullptr;
  GMainContext* context_ = nullptr;
  // Atomic because the destroying thread writes it while Run reads it.
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

}  // namespace

std::unique_ptr<SystemNoticeSource> MakeDbusNoticeSource() { return std::make_unique<DbusSource>(); }

}  // namespace zplatform::win
