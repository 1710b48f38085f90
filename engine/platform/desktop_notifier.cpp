/*
 * Shows and withdraws desktop notifications by calling the freedesktop notification service over a
 * private D-Bus session connection. connect() finds the bus address and connectTo() opens and
 * registers the connection, which the resulting object owns until its destructor closes it. show()
 * waits for the daemon's reply and answers the id that withdraw() later needs, or 0 when nothing
 * was presented. Failures to connect come back as null with a reason in *why, so why must not be
 * null.
 */
#include "engine/platform/desktop_notifier.h"

#include <dbus/dbus.h>

#include <filesystem>

#include "engine/core/log.h"
#include "engine/platform/environment.h"

namespace engine {

namespace {

constexpr const char* kService = "org.freedesktop.Notifications";
constexpr const char* kObject = "/org/freedesktop/Notifications";
constexpr const char* kInterface = "org.freedesktop.Notifications";

// Holds a DBusError and frees it.
struct Error {
  DBusError e;
  Error() { dbus_error_init(&e); }
  ~Error() { dbus_error_free(&e); }
  bool set() const { return dbus_error_is_set(&e); }
  std::string text() const { return set() ? std::string(e.message ? e.message : e.name) : ""; }
};

}  // namespace

std::unique_ptr<DesktopNotifier> DesktopNotifier::connect(const Environment& env,
                                                          std::string appName, std::string* why) {
  std::string address = env.get("DBUS_SESSION_BUS_ADDRESS");
  if (address.empty()) {
    std::string runtime = env.get("XDG_RUNTIME_DIR");
    std::error_code ec;
    // The error_code overload keeps a missing or unreadable path from throwing; it just leaves the
    // address empty.
    if (!runtime.empty() && std::filesystem::is_socket(runtime + "/bus", ec))
      address = "unix:path=" + runtime + "/bus";
  }
  if (address.empty()) {
    *why = "no session bus (DBUS_SESSION_BUS_ADDRESS is not set)";
    return nullptr;
  }
  return connectTo(address, std::move(appName), why);
}

std::unique_ptr<DesktopNotifier> DesktopNotifier::connectTo(const std::string& address,
                                                            std::string appName, std::string* why) {
  // An autolaunch address would start a bus daemon of its own; this engine starts no programs.
  if (address.rfind("autolaunch:", 0) == 0) {
    *why = "the session bus address asks for a bus to be started (" + address + ")";
    return nullptr;
  }
  Error error;
  // A private connection is not shared with other libdbus users in the process, which is what
  // allows this class to close it.
  DBusConnection* connection = dbus_connection_open_private(address.c_str(), &error.e);
  if (!connection) {
    *why = "cannot reach the session bus " + address + ": " + error.text();
    return nullptr;
  }
  // With this flag on, libdbus would end the whole process when the bus goes away.
  dbus_connection_set_exit_on_disconnect(connection, FALSE);
  // Opening only makes the transport; the bus accepts method calls from a connection after it has
  // registered and received its unique name.
  if (!dbus_bus_register(connection, &error.e)) {
    *why = "the session bus " + address + " refused us: " + error.text();
    // A private connection has to be closed before its last reference is dropped; the destructor
    // keeps the same order.
    dbus_connection_close(connection);
    dbus_connection_unref(connection);
    return nullptr;
  }
  return std::unique_ptr<DesktopNotifier>(new DesktopNotifier(connection, std::move(appName)));
}

DesktopNotifier::~DesktopNotifier() {
  dbus_connection_close(connection_);
  dbus_connection_unref(connection_);
}

uint32_t DesktopNotifier::show(const Notification& n) {
  DBusMessage* call = dbus_message_new_method_call(kService, kObject, kInterface, "Notify");
  if (!call) return 0;
  const char* app = appName_.c_str();
  // 0 asks for a new notification instead of replacing one already on screen.
  dbus_uint32_t replaces = 0;
  const char* icon = n.largeIcon.c_str();
  const char* summary = n.title.c_str();
  const char* body = n.text.c_str();
  dbus_int32_t expire = -1;  // the daemon's default
  DBusMessageIter args, actions, hints, entry, variant;
  // The arguments are positional, so the order of the appends below forms the call's signature and
  // must not change. Each basic append takes the address of a value, hence the local pointers.
  dbus_message_iter_init_append(call, &args);
  dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &app);
  dbus_message_iter_append_basic(&args, DBUS_TYPE_UINT32, &replaces);
  dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &icon);
  dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &summary);
  dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &body);
  // No actions are offered, but the empty array must still be sent to hold its place in the
  // signature.
  dbus_message_iter_open_container(&args, DBUS_TYPE_ARRAY, "s", &actions);
  dbus_message_iter_close_container(&args, &actions);
  dbus_message_iter_open_container(&args, DBUS_TYPE_ARRAY, "{sv}", &hints);
  // A dict entry takes no signature of its own, so libdbus wants null here. Containers nest as
  // array, entry, variant and must be closed from the inside out.
  dbus_message_iter_open_container(&hints, DBUS_TYPE_DICT_ENTRY, nullptr, &entry);
  const char* key = "urgency";
  unsigned char urgency = 1;  // normal: a reminder, not an alarm that never expires
  dbus_message_iter_append_basic(&entry, DBUS_TYPE_STRING, &key);
  dbus_message_iter_open_container(&entry, DBUS_TYPE_VARIANT, "y", &variant);
  dbus_message_iter_append_basic(&variant, DBUS_TYPE_BYTE, &urgency);
  dbus_message_iter_close_container(&entry, &variant);
  dbus_message_iter_close_container(&hints, &entry);
  dbus_message_iter_close_container(&args, &hints);
  dbus_message_iter_append_basic(&args, DBUS_TYPE_INT32, &expire);

  Error error;
  DBusMessage* reply =
      dbus_connection_send_with_reply_and_block(connection_, call, kReplyTimeoutMs, &error.e);
  dbus_message_unref(call);
  dbus_uint32_t id = 0;
  if (reply) {
    // A null reply covers both a timeout and an error answer. A reply without a uint32 also counts
    // as failure, so id is put back to 0.
    if (!dbus_message_get_args(reply, &error.e, DBUS_TYPE_UINT32, &id, DBUS_TYPE_INVALID)) id = 0;
    dbus_message_unref(reply);
  }
  if (!id && !complained_) {
    // The warning is logged once per object; later failures only show as the returned 0.
    complained_ = true;
    log().warning("desktop notifications: the notification daemon did not answer (" +
                  (error.set() ? error.text() : std::string("no id")) +
                  "); reminders are only logged");
  }
  return id;
}

void DesktopNotifier::withdraw(uint32_t presentedId) {
  DBusMessage* call =
      dbus_message_new_method_call(kService, kObject, kInterface, "CloseNotification");
  if (!call) return;
  dbus_uint32_t id = presentedId;
  dbus_message_append_args(call, DBUS_TYPE_UINT32, &id, DBUS_TYPE_INVALID);
  // No answer is awaited: a notification the player already dismissed is simply gone.
  dbus_connection_send(connection_, call, nullptr);
  // Sending only queues the message, so the flush is what writes it out before this method
  // returns.
  dbus_connection_flush(connection_);
  dbus_message_unref(call);
}

}  // namespace engine
