/*
 * Starts a private cupsd as a child process, waits until its local socket takes connections, and
 * ends it again. The constructor has Prepare build the directory tree and both configuration
 * files, then forks and polls. The pid is the shared state: it is positive only while there is a
 * child still to be reaped, and Stop and the constructor set it back to -1 once waitpid has
 * collected it. A failed step leaves its reason in the problem text instead of throwing, so a test
 * asks for that before it runs commands.
 */
#include "e2e/cups_scheduler.h"

#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace formix::e2e {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr const char* Cupsd = "/usr/sbin/cupsd";
// The time-out message in the constructor spells out the 10 seconds itself, so the two have to
// change together.
constexpr auto StartLimit = std::chrono::seconds(10);
constexpr auto StopLimit = std::chrono::seconds(5);

// A file that cannot be opened gives an empty string, which lets LogTail read logs that cupsd has
// not created yet.
std::string ReadText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

bool WriteText(const fs::path& file, const std::string& text) {
  std::ofstream out(file, std::ios::binary);
  out << text;
  return static_cast<bool>(out);
}

bool Answers(const fs::path& socketPath) {
  int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // The address starts zeroed and the copy stops one byte short, so the path stays
  // null-terminated. Prepare has already refused paths that would be cut here.
  socketPath.string().copy(address.sun_path, sizeof address.sun_path - 1);
  bool connected = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  close(fd);
  return connected;
}

}  // namespace

CupsScheduler::CupsScheduler() {
  if (!Prepare()) return;
  const fs::path conf = directory_ / "cupsd.conf", files = directory_ / "cups-files.conf";
  // The strings are built before the fork, so the child only has to pass pointers to them on to
  // open and execl.
  const std::string confText = conf.string(), filesText = files.string(), outText = (directory_ / "cupsd.out").string();
  const pid_t parent = getpid();
  const pid_t pid = fork();
  if (pid < 0) {
    problem_ = "fork: " + std::string(std::strerror(errno));
    return;
  }
  if (pid == 0) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // The death signal covers only a parent that dies after prctl. If it died between fork and
    // prctl, the parent pid has changed already, and the child must leave by itself.
    if (getppid() != parent) _exit(127);
    int in = open("/dev/null", O_RDONLY);
    int out = open(outText.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (in >= 0) dup2(in, STDIN_FILENO);
    if (out >= 0) {
      dup2(out, STDOUT_FILENO);
      dup2(out, STDERR_FILENO);
    }
    // With -f cupsd stays in the foreground, so the forked pid remains the scheduler's own and can
    // be signalled and waited for.
    execl(Cupsd, "cupsd", "-f", "-c", confText.c_str(), "-s", filesText.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  pid_ = pid;
  const auto deadline = Clock::now() + StartLimit;
  while (Clock::now() < deadline) {
    int status = 0;
    // An early end is looked for before the socket, so a bad configuration is reported at once and
    // not after the full limit. The status is waitpid's raw value: exit code 1 shows as 256, and a
    // failed execl, which exits with 127, as 32512.
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      pid_ = -1;
      problem_ = "cupsd ended at start (status " + std::to_string(status) + "): " + LogTail();
      return;
    }
    if (Answers(socket_)) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  // Stopping first reaps the child, so Running() is false and the log tail includes what cupsd
  // wrote while shutting down.
  Stop();
  problem_ = "cupsd did not answer within 10 seconds: " + LogTail();
}

CupsScheduler::~CupsScheduler() {
  // The scheduler has to be gone before its directory is removed, or it could still be writing
  // there. The error_code overload keeps a failed removal from throwing out of the destructor.
  Stop();
  if (!directory_.empty()) {
    std::error_code ignored;
    fs::remove_all(directory_, ignored);
  }
}

// The directories cupsd checks, with the owners and modes it accepts: root
// and the group lp, which the scheduler's own processes (User lp) run in.
bool CupsScheduler::Prepare() {
  // The raw queue needs no filters, only the scheduler, the socket device and lp.
  const struct {
    const char* program;
    const char* package;
  } needed[] = {{Cupsd, "cups-daemon"}, {"/usr/lib/cups/backend/socket", "cups"},
                {"/usr/sbin/lpadmin", "cups-client"}, {"/usr/bin/lp", "cups-client"}};
  for (const auto& n : needed) {
    if (access(n.program, X_OK) != 0) {
      unavailable_ = true;
      problem_ = std::string(n.program) + " is missing: install the Debian package " + n.package +
                 " (make test installs it)";
      return false;
    }
  }
  std::string pattern = ::testing::TempDir() + "formix-cups-XXXXXX";
  if (!mkdtemp(pattern.data())) {
    problem_ = "mkdtemp: " + std::string(std::strerror(errno));
    return false;
  }
  // Set only once mkdtemp has succeeded; after an earlier failure it stays empty and the
  // destructor removes nothing.
  directory_ = pattern;
  socket_ = directory_ / "cups.sock";
  // The comparison is >= because the terminating null needs a place too: with the 108 bytes of
  // Linux, 107 characters is the longest path that passes.
  if (socket_.string().size() >= sizeof(sockaddr_un::sun_path)) {
    problem_ = "the temporary directory's name is too long for a local socket: " + socket_.string();
    return false;
  }
  const bool root = geteuid() == 0;
  const group* lp = getgrnam("lp");
  if (root && !lp) {
    problem_ = "there is no group lp";
    return false;
  }
  // The jobs' processes, as lp, pass through it to the spool.
  chmod(directory_.c_str(), 0755);
  if (root) {
    // Checks the search permission for others on each directory above, such as /tmp and then /.
    // The root directory is its own parent, so without the break below the loop would not end.
    for (fs::path above = directory_.parent_path(); !above.empty(); above = above.parent_path()) {
      struct stat status {};
      if (stat(above.c_str(), &status) == 0 && !(status.st_mode & S_IXOTH)) {
        unavailable_ = true;
        problem_ = "the scheduler's jobs, run as lp, cannot reach " + directory_.string() + " through " + above.string() +
                   " (set TMPDIR to a directory they can)";
        return false;
      }
      if (above == above.root_path()) break;
    }
  }
  const struct {
    const char* name;
    mode_t mode;
  } directories[] = {{"spool", 0710}, {"spool/tmp", 01770}, {"cache", 0770}, {"state", 0755}};
  // The order matters, as spool must exist before spool/tmp. The mode is set by chmod because
  // mkdir's is cut by the umask, and lp is used only as root, where a missing group was refused
  // above.
  for (const auto& d : directories) {
    const fs::path path = directory_ / d.name;
    if (mkdir(path.c_str(), 0700) != 0 || chmod(path.c_str(), d.mode) != 0 ||
        (root && chown(path.c_str(), 0, lp->gr_gid) != 0)) {
      problem_ = path.string() + ": " + std::strerror(errno);
      return false;
    }
  }
  const std::string d = directory_.string();
  // Only the socket: no network port, no sharing, no printer discovery; and
  // whoever reaches the socket may do anything, as it is the test's alone.
  const std::string conf = "Listen " + socket_.string() +
                           "\n"
                           "Browsing No\n"
                           "BrowseLocalProtocols none\n"
                           "WebInterface No\n"
                           "LogLevel info\n"
                           "DefaultAuthType None\n"
                           "<Policy default>\n"
                           "  <Limit All>\n"
                           "    Order deny,allow\n"
                           "  </Limit>\n"
                           "</Policy>\n";
  // Run by anyone else, cupsd cannot change users and runs jobs as itself.
  std::string files = root ? "User lp\nGroup lp\nSystemGroup root\n" : "";
  files += "ServerRoot " + d + "\nRequestRoot " + d + "/spool\nTempDir " + d + "/spool/tmp\nCacheDir " + d +
           "/cache\nStateDir " + d + "/state\nErrorLog " + d + "/error_log\nAccessLog " + d +
           "/access_log\nPageLog " + d + "/page_log\nPrintcap " + d + "/printcap\nFileDevice No\n";
  if (!WriteText(directory_ / "cupsd.conf", conf) || !WriteText(directory_ / "cups-files.conf", files)) {
    problem_ = "cannot write the configuration in " + d;
    return false;
  }
  return true;
}

void CupsScheduler::Stop() {
  // Makes a second call harmless, and keeps -1 away from kill, where it would signal every process
  // the user may signal.
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  const auto deadline = Clock::now() + StopLimit;
  while (Clock::now() < deadline) {
    if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
      pid_ = -1;
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // Past the limit SIGKILL cannot be ignored, so the wait may block; it also leaves no zombie
  // behind.
  kill(pid_, SIGKILL);
  waitpid(pid_, nullptr, 0);
  pid_ = -1;
}

CommandResult CupsScheduler::Run(const std::string& command) const {
  // The variables and the time limit apply to the first simple command only, so a list such as "a;
  // b" would run b without them.
  return RunCommand("PATH=/usr/sbin:/usr/bin:$PATH CUPS_SERVER='" + Server() + "' timeout 10 " + command + " 2>&1");
}

std::string CupsScheduler::LogTail() const {
  std::string log = ReadText(directory_ / "cupsd.out") + ReadText(directory_ / "error_log");
  std::size_t start = log.size();
  // A log ending in a newline spends the first round on that newline, so 31 rounds give the last
  // 30 lines. A shorter log is returned whole, and an empty one skips the loop.
  for (int lines = 0; lines <= 30 && start > 0; ++lines) {
    const std::size_t end = log.rfind('\n', start - 1);
    start = end == std::string::npos ? 0 : end;
  }
  return log.substr(start);
}

}  // namespace formix::e2e
