// Desktop notifications over a private session bus of our own, with a stand-in notification
// daemon on it, so the test never reaches the desktop of whoever runs it.
#include "engine/platform/desktop_notifier.h"

#include <dbus/dbus.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <mutex>
#include <thread>

#include "engine/platform/environment.h"
#include "tests/engine/platform/test_support.h"

// Given to posix_spawnp, so the bus daemon runs with this process's own environment. POSIX leaves
// the declaration to the program.
extern char** environ;

namespace engine {
namespace {

// A session bus daemon of this test's own, listening on a socket in a temporary folder.
class PrivateBus {
 public:
  // Writes the configuration, starts the daemon and waits for its first line. A failed pipe, spawn
  // or wait leaves listening_ false, so a test has to check up() before it uses address().
  PrivateBus() {
    address_ = "unix:path=" + (dir_ / "bus").string();
    // Only what the test needs: no service folders, so nothing on this machine is ever started
    // on demand, and anyone may own any name.
    testing::writeFile(dir_ / "bus.conf",
                       "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration "
                       "1.0//EN\" \"http://www.freedesktop.org/standards/dbus/1.0/"
                       "busconfig.dtd\">\n<busconfig><type>session</type><listen>" +
                           address_ +
                           "</listen><policy context=\"default\"><allow send_destination=\"*\"/>"
                           "<allow receive_sender=\"*\"/>"
                           "<allow own=\"*\"/></policy></busconfig>\n");
    std::string config = "--config-file=" + (dir_ / "bus.conf").string();
    // The daemon writes its address down the pipe once it listens: the socket file alone shows
    // up before that, and a client that comes then is turned away.
    int ready[2];
    // pid_ is still 0 here, so the destructor has nothing to stop.
    if (pipe(ready) != 0) return;
    // The daemon inherits the write end under the same number, because pipe() does not mark it
    // close-on-exec. If ready[1] is 6, the option reads --print-address=6.
    std::string print = "--print-address=" + std::to_string(ready[1]);
    // With --nofork the daemon stays the very process whose id posix_spawnp returns. If it forked
    // into the background, kill and waitpid would reach only the parent that had already ended.
    const char* argv[] = {"dbus-daemon", config.c_str(), "--nofork",
                          "--nopidfile", print.c_str(),  nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, ready[0]);
    // A failed spawn leaves the id unspecified, so it is put back to 0, which the destructor takes
    // as no child.
    if (posix_spawnp(&pid_, "dbus-daemon", &actions, nullptr, const_cast<char**>(argv), environ) !=
        0)
      pid_ = 0;
    posix_spawn_file_actions_destroy(&actions);
    // This has to come after the spawn, which hands the descriptor on, and before the read. While
    // this process held a write end, a daemon that died silently would never show as end of file,
    // and readLine would sit out its whole minute.
    close(ready[1]);
    // rfind with position 0 is a prefix test: a line such as "unix:path=/tmp/x/bus,guid=1" passes,
    // while the empty string of a failed read does not.
    if (pid_ > 0) listening_ = readLine(ready[0]).rfind("unix:", 0) == 0;
    close(ready[0]);
  }
  // The body runs before the members are destroyed, so the daemon has ended and been reaped by the
  // time dir_, which holds its socket, goes away.
  ~PrivateBus() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
  }
  bool up() const { return listening_; }
  const std::string& address() const { return address_; }

 private:
  testing::TempDir dir_;
  std::string address_;
  pid_t pid_ = 0;
  bool listening_ = false;

  // The first line written to `fd`, waiting as long as a loaded machine may need; empty when the
  // writer closes it first or the minute is up.
  static std::string readLine(int fd) {
    std::string line;
    auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (line.find('\n') == std::string::npos) {
      // The time left is worked out anew on each pass, so interrupted polls and partial lines do
      // not stretch the limit.
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          limit - std::chrono::steady_clock::now());
      // The cast cuts off fractions, so less than a millisecond counts as none. A negative value
      // must not reach poll, which would take it as no limit at all.
      if (left.count() <= 0) return "";
      pollfd p{fd, POLLIN, 0};
      int got = poll(&p, 1, static_cast<int>(left.count()));
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) return "";
      char buffer[256];
      ssize_t n = read(fd, buffer, sizeof buffer);
      if (n <= 0) return "";
      line.append(buffer, static_cast<size_t>(n));
    }
    // Whatever was read beyond the first newline is dropped.
    return line.substr(0, line.find('\n'));
  }
};

// Answers Notify and CloseNotification on the bus as a notification daemon does, and writes
// down what it was sent.
class FakeDaemon {
 public:
  struct Shown {
    std::string app, icon, summary, body;
  };

  // Takes the well-known name on a connection of its own and then serves it from a thread. If any
  // step fails, no thread starts and ready() stays false.
  explicit FakeDaemon(const std::string& address) {
    DBusError error;
    dbus_error_init(&error);
    // A private connection may be closed by its user; one from libdbus's shared pool may not.
    connection_ = dbus_connection_open_private(address.c_str(), &error);
    // The bus accepts no other call before a connection has registered, so that comes first.
    // DO_NOT_QUEUE makes the request for the name succeed at once or fail, instead of waiting
    // behind another owner.
    if (connection_ && dbus_bus_register(connection_, &error))
      owned_ = dbus_bus_request_name(connection_, "org.freedesktop.Notifications",
                                     DBUS_NAME_FLAG_DO_NOT_QUEUE,
                                     &error) == DBUS_REQUEST_NAME_REPLY_PRIMARY_OWNER;
    dbus_error_free(&error);
    if (owned_) thread_ = std::thread([this] { serve(); });
  }
  // The thread uses the connection until it has been joined, so closing comes last. A private
  // connection must be closed before its last reference is dropped.
  ~FakeDaemon() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    if (connection_) {
      dbus_connection_close(connection_);
      dbus_connection_unref(connection_);
    }
  }
  bool ready() const { return owned_; }
  // Returns a copy made under the lock, because the serving thread may append while the test looks
  // at the list.
  std::vector<Shown> shown() {
    std::lock_guard lock(mutex_);
    return shown_;
  }
  std::vector<uint32_t> closed() {
    std::lock_guard lock(mutex_);
    return closed_;
  }

 private:
  void serve() {
    while (!stop_) {
      // Waits at most 10 ms for traffic, which bounds how long the destructor waits for stop_ to
      // be noticed.
      dbus_connection_read_write(connection_, 10);
      while (DBusMessage* message = dbus_connection_pop_message(connection_)) {
        handle(message);
        dbus_message_unref(message);
      }
    }
  }
  // Runs on the serving thread. Messages other than the two calls, such as the bus's own signals,
  // get no reply.
  void handle(DBusMessage* message) {
    const char* iface = "org.freedesktop.Notifications";
    DBusMessage* reply = nullptr;
    if (dbus_message_is_method_call(message, iface, "Notify")) {
      const char *app = "", *icon = "", *summary = "", *body = "";
      dbus_uint32_t replaces = 0;
      // The types follow the order of the leading arguments of Notify; the actions, hints and
      // timeout after them are left unread. The strings point into the message, so they are copied
      // into Shown before serve() releases it.
      dbus_message_get_args(message, nullptr, DBUS_TYPE_STRING, &app, DBUS_TYPE_UINT32, &replaces,
                            DBUS_TYPE_STRING, &icon, DBUS_TYPE_STRING, &summary, DBUS_TYPE_STRING,
                            &body, DBUS_TYPE_INVALID);
      dbus_uint32_t id;
      {
        std::lock_guard lock(mutex_);
        shown_.push_back({app, icon, summary, body});
        // Counted after the push, so the first notification gets 1 + 40 = 41 and the second 42. An
        // id is thus never 0, the value show() gives when nobody answered.
        id = static_cast<dbus_uint32_t>(shown_.size()) + 40;
      }
      reply = dbus_message_new_method_return(message);
      dbus_message_append_args(reply, DBUS_TYPE_UINT32, &id, DBUS_TYPE_INVALID);
    } else if (dbus_message_is_method_call(message, iface, "CloseNotification")) {
      dbus_uint32_t id = 0;
      dbus_message_get_args(message, nullptr, DBUS_TYPE_UINT32, &id, DBUS_TYPE_INVALID);
      {
        std::lock_guard lock(mutex_);
        closed_.push_back(id);
      }
      reply = dbus_message_new_method_return(message);
    }
    if (reply) {
      dbus_connection_send(connection_, reply, nullptr);
      // The connection keeps its own reference to a queued message, so this one can go at once.
      dbus_message_unref(reply);
    }
  }

  DBusConnection* connection_ = nullptr;
  bool owned_ = false;
  std::atomic<bool> stop_{false};
  std::thread thread_;
  std::mutex mutex_;
  std::vector<Shown> shown_;
  std::vector<uint32_t> closed_;
};

Notification reminder() {
  Notification n;
  n.title = "Marrowfen";
  n.text = "Today's nuts have arrived.\nCome and see your insects!";
  n.largeIcon = "icon_large";
  return n;
}

TEST(DesktopNotifierTest, ShowsThroughTheDaemonAndTakesItAwayAgain) {
  // The order of declaration matters: notifier and daemon are destroyed before the bus they are
  // connected to.
  PrivateBus bus;
  ASSERT_TRUE(bus.up()) << "dbus-daemon did not start";
  FakeDaemon daemon(bus.address());
  ASSERT_TRUE(daemon.ready());
  std::string why;
  auto notifier = DesktopNotifier::connectTo(bus.address(), "marrowfen", &why);
  ASSERT_TRUE(notifier) << why;

  // 41 is the number the daemon made up, so getting it back shows that its reply was read. The
  // record is written before the reply is sent, which is why shown() can be checked without
  // waiting.
  EXPECT_EQ(notifier->show(reminder()), 41u);
  ASSERT_EQ(daemon.shown().size(), 1u);
  const FakeDaemon::Shown shown = daemon.shown()[0];
  EXPECT_EQ(shown.app, "marrowfen");
  EXPECT_EQ(shown.icon, "icon_large");
  EXPECT_EQ(shown.summary, "Marrowfen");
  EXPECT_EQ(shown.body, "Today's nuts have arrived.\nCome and see your insects!");

  notifier->withdraw(41);
  // The daemon notes the closing on its own thread, so the test polls for it instead of relying on
  // withdraw() to wait.
  auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (daemon.closed().empty() && std::chrono::steady_clock::now() < limit)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_EQ(daemon.closed(), std::vector<uint32_t>{41});
}

TEST(DesktopNotifierTest, WithoutADaemonRemindersAreOnlyLoggedOnce) {
  // Nobody owns the notification name on this bus, and its configuration names no services it
  // could start to fill the gap.
  PrivateBus bus;
  ASSERT_TRUE(bus.up()) << "dbus-daemon did not start";
  testing::LogCapture log;
  std::string why;
  auto notifier = DesktopNotifier::connectTo(bus.address(), "marrowfen", &why);
  ASSERT_TRUE(notifier) << why;
  EXPECT_EQ(notifier->show(reminder()), 0u);
  EXPECT_EQ(notifier->show(reminder()), 0u);
  EXPECT_TRUE(log.contains("the notification daemon did not answer")) << log.all();
  std::string all = log.all();
  // The first and last occurrence coincide only when there is a single one. With none, both would
  // be npos and equal too, so the check above has to hold as well.
  EXPECT_EQ(all.find("did not answer"), all.rfind("did not answer")) << "logged more than once";
}

TEST(DesktopNotifierTest, NoBusIsToldAndNoneIsStarted) {
  struct Case {
    const char* name;
    std::map<std::string, std::string> env;
    const char* reason;
  } cases[] = {
      {"no variables", {}, "no session bus"},
      {"a runtime folder without a bus", {{"XDG_RUNTIME_DIR", "/nonexistent"}}, "no session bus"},
      {"an autolaunch address", {{"DBUS_SESSION_BUS_ADDRESS", "autolaunch:"}}, "to be started"},
      {"a socket that is not there",
       {{"DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/bus"}},
       "cannot reach"},
  };
  for (const auto& c : cases) {
    std::string why;
    // The table is the whole environment connect() is given, so the session of whoever runs the
    // test cannot leak in. Each case must fail and name its own reason.
    EXPECT_FALSE(DesktopNotifier::connect(Environment::fromTable(c.env), "marrowfen", &why))
        << c.name;
    EXPECT_NE(why.find(c.reason), std::string::npos) << c.name << ": " << why;
  }
}

}  // namespace
}  // namespace engine
