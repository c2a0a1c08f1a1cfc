// SystemPowerDbus.cpp: the power requests to logind on the system bus. A request goes only when
// logind's own check answers "yes", so the user is never asked and nothing is forced.
#include <gio/gio.h>

#include <cstring>

#include "platform/win/SystemPower.h"

namespace zplatform::win {
namespace {

// Each power request becomes two synchronous calls to logind on the system bus: a check, then the
// action if the check allows it. No state is kept between requests.
constexpr const char* kLogin = "org.freedesktop.login1";
constexpr const char* kLoginPath = "/org/freedesktop/login1";
constexpr const char* kManager = "org.freedesktop.login1.Manager";
// Applies to each call separately, so a request can block its caller for about twice this long.
constexpr int kTimeoutMs = 5000;

class DbusPowerSource : public SystemPowerSource {
 public:
  bool Request(PowerRequest request) override {
    // The starting pair is the one for kSuspend; the other two requests replace both names
    // together, so that the check always matches the action.
    const char* check = "CanSuspend";
    const char* act = "Suspend";
    if (request == PowerRequest::kHibernate) check = "CanHibernate", act = "Hibernate";
    if (request == PowerRequest::kPowerOff) check = "CanPowerOff", act = "PowerOff";
    GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SYSTEM, nullptr, nullptr);
    if (!bus) return false;
    bool done = false;
    GVariant* answer = g_dbus_connection_call_sync(bus, kLogin, kLoginPath, kManager, check, nullptr,
                                                   G_VARIANT_TYPE("(s)"), G_DBUS_CALL_FLAGS_NONE, kTimeoutMs,
                                                   nullptr, nullptr);
    if (answer) {
      const gchar* verdict = nullptr;
      g_variant_get(answer, "(&s)", &verdict);
      // Only the exact answer "yes" passes. verdict points into answer, so it is compared before
      // the release.
      const bool allowed = verdict && std::strcmp(verdict, "yes") == 0;
      g_variant_unref(answer);
      if (allowed) {
        GVariant* reply = g_dbus_connection_call_sync(bus, kLogin, kLoginPath, kManager, act,
                                                      g_variant_new("(b)", FALSE), nullptr, G_DBUS_CALL_FLAGS_NONE,
                                                      kTimeoutMs, nullptr, nullptr);
        done = reply != nullptr;
        if (reply) g_variant_unref(reply);
      }
    }
    g_object_unref(bus);
    return done;
  }
};

}  // namespace

std::unique_ptr<SystemPowerSource> MakeDbusPowerSource() { return std::make_unique<DbusPowerSource>(); }

}  // namespace zplatform::win
