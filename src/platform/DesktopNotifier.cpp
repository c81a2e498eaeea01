#include "platform/DesktopNotifier.hpp"

#include <gio/gio.h>
#include <libnotify/notify.h>

#include <cstdlib>

namespace {

constexpr const char* kAppName = "Ferrowin";
constexpr int kBusTimeoutMillis = 1000;

// Asks the session bus whether a notification service is running. Only with a bus address in
// the environment: without one GLib would try to launch a bus, which is not ours to do.
bool notificationServiceOnBus() {
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (!address || !*address) return false;
    GError* error = nullptr;
    GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
    if (!bus) {
        g_clear_error(&error);
        return false;
    }
    GVariant* reply = g_dbus_connection_call_sync(
        bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "NameHasOwner",
        g_variant_new("(s)", "org.freedesktop.Notifications"), G_VARIANT_TYPE("(b)"), G_DBUS_CALL_FLAGS_NONE,
        kBusTimeoutMillis, nullptr, &error);
    bool owned = false;
    if (reply) {
        gboolean has = FALSE;
        g_variant_get(reply, "(b)", &has);
        owned = has;
        g_variant_unref(reply);
    }
    g_clear_error(&error);
    g_object_unref(bus);
    return owned;
}

// Looked up once per process; libnotify is initialised only when a service is there.
bool desktopServiceReady() {
    static const bool ready = notificationServiceOnBus() && notify_init(kAppName);
    return ready;
}

}  // namespace

DesktopNotifier::~DesktopNotifier() {
    for (auto& [id, shown] : shown_) g_object_unref(shown);
}

bool DesktopNotifier::show(int id, const std::string& title, const std::string& text) {
    if (!desktopServiceReady()) return false;
    NotifyNotification* shown = nullptr;
    if (auto found = shown_.find(id); found != shown_.end()) {
        shown = found->second;
        notify_notification_update(shown, title.c_str(), text.c_str(), nullptr);
    } else {
        shown = notify_notification_new(title.c_str(), text.c_str(), nullptr);
    }
    GError* error = nullptr;
    const bool ok = notify_notification_show(shown, &error);
    g_clear_error(&error);
    if (!ok) {
        g_object_unref(shown);
        shown_.erase(id);
        return false;
    }
    shown_[id] = shown;
    return true;
}

void DesktopNotifier::closeAll() {
    for (auto& [id, shown] : shown_) {
        notify_notification_close(shown, nullptr);
        g_object_unref(shown);
    }
    shown_.clear();
}
