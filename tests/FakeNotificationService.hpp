/*
 * Imitates the desktop notification service over D-Bus and records the requests it gets. The
 * constructor starts a worker thread in serve and blocks until the bus name request is answered or
 * a step has failed, so ok is settled once it returns. The worker's main loop then hands each
 * request to call, which fills the lists under mutex_, while shown and closed give the test thread
 * copies. The destructor ends the loop and joins the worker.
 */
#pragma once

#include <gio/gio.h>

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// The desktop's notification service (org.freedesktop.Notifications) on a test's own session
// bus: it answers on a thread of its own, as a real one would while the game waits for it, and
// keeps what it was asked to show and to close.
class FakeNotificationService {
  public:
    // One Notify request, without its icon, actions, hints and timeout; id is the number returned
    // to the caller.
    struct Shown {
        std::string app;
        std::string summary;
        std::string body;
        unsigned id = 0;
    };

    explicit FakeNotificationService(std::string busAddress) : address_(std::move(busAddress)) {
        thread_ = std::thread([this] { serve(); });
        std::unique_lock lock(mutex_);
        // The predicate is tested under the lock, so a worker that finishes before the wait begins
        // is not missed.
        changed_.wait(lock, [this] { return state_ != State::Starting; });
    }
    ~FakeNotificationService() {
        // Queued on the worker's context rather than called here, so it takes effect even if the
        // loop has not begun to run. After a failed start there is no running loop, and joining is
        // enough.
        if (state_ == State::Serving) g_main_context_invoke(context_, quit, this);
        thread_.join();
    }
    FakeNotificationService(const FakeNotificationService&) = delete;
    FakeNotificationService& operator=(const FakeNotificationService&) = delete;

    bool ok() const { return state_ == State::Serving; }
    std::vector<Shown> shown() {
        std::lock_guard lock(mutex_);
        return shown_;
    }
    std::vector<unsigned> closed() {
        std::lock_guard lock(mutex_);
        return closed_;
    }

  private:
    enum class State { Starting, Serving, Failed };

    // GDBus checks incoming calls against this description before call sees them; the child
    // indexes used there follow Notify's argument order.
    static constexpr const char* kInterface = R"(<node>
      <interface name="org.freedesktop.Notifications">
        <method name="Notify">
          <arg type="s" direction="in"/><arg type="u" direction="in"/><arg type="s" direction="in"/>
          <arg type="s" direction="in"/><arg type="s" direction="in"/><arg type="as" direction="in"/>
          <arg type="a{sv}" direction="in"/><arg type="i" direction="in"/><arg type="u" direction="out"/>
        </method>
        <method name="CloseNotification"><arg type="u" direction="in"/></method>
        <method name="GetCapabilities"><arg type="as" direction="out"/></method>
        <method name="GetServerInformation">
          <arg type="s" direction="out"/><arg type="s" direction="out"/>
          <arg type="s" direction="out"/><arg type="s" direction="out"/>
        </method>
      </interface></node>)";

    void serve() {
        context_ = g_main_context_new();
        // Must precede the registration: GDBus delivers method calls to the context that was the
        // thread's default at that point, and loop_ runs this one.
        g_main_context_push_thread_default(context_);
        GError* error = nullptr;
        GDBusConnection* bus = g_dbus_connection_new_for_address_sync(
            address_.c_str(),
            static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                              G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
            nullptr, nullptr, &error);
        // Each step runs only if the one before succeeded, so error is still unset when passed on,
        // and a failure anywhere leaves reply null.
        GDBusNodeInfo* node = bus ? g_dbus_node_info_new_for_xml(kInterface, &error) : nullptr;
        static const GDBusInterfaceVTable vtable{call, nullptr, nullptr, {}};
        const bool registered = node && g_dbus_connection_register_object(
                                            bus, "/org/freedesktop/Notifications", node->interfaces[0],
                                            &vtable, this, nullptr, &error) != 0;
        // The name is requested after the object is registered, so a client that finds the name
        // finds the methods too.
        GVariant* reply =
            registered ? g_dbus_connection_call_sync(
                             bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                             "RequestName", g_variant_new("(su)", "org.freedesktop.Notifications", 4u),
                             G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NONE, 5000, nullptr, &error)
                       : nullptr;
        g_clear_error(&error);
        // Created before state_ becomes Serving, because from then on the destructor may send
        // quit, which uses loop_.
        loop_ = g_main_loop_new(context_, FALSE);
        {
            std::lock_guard lock(mutex_);
            state_ = reply ? State::Serving : State::Failed;
        }
        changed_.notify_all();
        // A failed start skips the loop and goes straight to the cleanup, so the thread can be
        // joined.
        if (reply) {
            g_variant_unref(reply);
            g_main_loop_run(loop_);
        }
        g_main_loop_unref(loop_);
        if (node) g_dbus_node_info_unref(node);
        if (bus) g_object_unref(bus);
        g_main_context_pop_thread_default(context_);
        g_main_context_unref(context_);
    }

    static gboolean quit(gpointer self) {
        g_main_loop_quit(static_cast<FakeNotificationService*>(self)->loop_);
        return G_SOURCE_REMOVE;
    }

    // Runs on the worker, with the service as user data. Each branch answers its invocation once,
    // since a caller may be waiting for the reply.
    static void call(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar* method,
                     GVariant* parameters, GDBusMethodInvocation* invocation, gpointer data) {
        auto* self = static_cast<FakeNotificationService*>(data);
        const std::string name = method;
        if (name == "Notify") {
            const gchar *app = nullptr, *icon = nullptr, *summary = nullptr, *body = nullptr;
            guint32 replaces = 0;
            // "&s" borrows a pointer into parameters instead of copying; the strings in Shown make
            // the lasting copies.
            g_variant_get_child(parameters, 0, "&s", &app);
            g_variant_get_child(parameters, 1, "u", &replaces);
            g_variant_get_child(parameters, 2, "&s", &icon);
            g_variant_get_child(parameters, 3, "&s", &summary);
            g_variant_get_child(parameters, 4, "&s", &body);
            std::lock_guard lock(self->mutex_);
            // A nonzero replaces is reused as the id, otherwise ids count up from 1: two new
            // notices get 1 and 2, and replacing 1 returns 1 again. The replacement is still added
            // to shown_ as an entry of its own.
            const unsigned id = replaces != 0 ? replaces : ++self->lastId_;
            self->shown_.push_back({app, summary, body, id});
            g_dbus_method_invocation_return_value(invocation, g_variant_new("(u)", id));
        } else if (name == "CloseNotification") {
            guint32 id = 0;
            g_variant_get(parameters, "(u)", &id);
            std::lock_guard lock(self->mutex_);
            self->closed_.push_back(id);
            g_dbus_method_invocation_return_value(invocation, nullptr);
        } else if (name == "GetCapabilities") {
            // The list ends at the null, so this replies with an empty array.
            const gchar* none[] = {nullptr};
            g_dbus_method_invocation_return_value(invocation, g_variant_new("(^as)", none));
        } else {
            // GetServerInformation is the one method of kInterface left, so its name needs no
            // test.
            g_dbus_method_invocation_return_value(
                invocation, g_variant_new("(ssss)", "fake", "ferrowin-tests", "1", "1.2"));
        }
    }

    std::string address_;
    // Started in the constructor's body, not its initializer list, because serve uses members
    // declared below.
    std::thread thread_;
    // Held for each change to state_, shown_, closed_ and lastId_.
    std::mutex mutex_;
    std::condition_variable changed_;
    State state_ = State::Starting;
    GMainContext* context_ = nullptr;
    GMainLoop* loop_ = nullptr;
    std::vector<Shown> shown_;
    std::vector<unsigned> closed_;
    unsigned lastId_ = 0;
};
