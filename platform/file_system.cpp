#include "platform/file_system.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>

#include "platform/code_page.h"
#include "platform/program_end.h"

namespace formix::platform {
namespace {

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

bool Exists(const std::string& path) {
  struct stat st {};
  return lstat(path.c_str(), &st) == 0;
}

// The entry of `directory` whose name, as the system stores it or as the
// screen shows it, equals `component` but for case. Without one, the
// component as the system would store it.
std::string MatchComponent(const std::string& directory, const std::string& component) {
  std::string match = Cp437TextToUtf8(component);
  DIR* dir = opendir(directory.empty() ? "." : directory.c_str());
  if (!dir) return match;
  while (dirent* entry = readdir(dir)) {
    if (EqualIgnoringCase(entry->d_name, component) || EqualIgnoringCase(Utf8TextToCp437(entry->d_name), component)) {
      match = entry->d_name;
      break;
    }
  }
  closedir(dir);
  return match;
}

}  // namespace

std::string ResolvePath(std::string_view name) {
  // A NUL (a function key typed into a name) would cut the name short on its
  // way to the system and name another file than the one shown.
  if (name.find('\0') != std::string_view::npos) return "";
  std::string path(name);
  for (char& c : path) {
    if (c == '\\') c = '/';
  }
  if (path.empty() || Exists(path)) return path;

  std::string resolved;
  std::size_t pos = 0;
  if (path[0] == '/') {
    resolved = "/";
    pos = 1;
  }
  while (pos <= path.size()) {
    std::size_t slash = path.find('/', pos);
    if (slash == std::string::npos) slash = path.size();
    std::string component = path.substr(pos, slash - pos);
    if (!component.empty()) {
      std::string candidate = resolved + component;
      if (component != "." && component != ".." && !Exists(candidate)) {
        candidate = resolved + MatchComponent(resolved, component);
      }
      resolved = candidate;
    }
    if (slash < path.size()) resolved += '/';
    pos = slash + 1;
  }
  return resolved;
}

bool FileExists(std::string_view name) {
  struct stat st {};
  return stat(ResolvePath(name).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::optional<std::string> CurrentDirectory() {
  char buffer[PATH_MAX];
  if (getcwd(buffer, sizeof buffer)) return buffer;
  return std::nullopt;
}

std::vector<std::string> ListOrdinaryFiles() {
  std::vector<std::string> names;
  DIR* dir = opendir(".");
  if (!dir) return names;
  while (dirent* entry = readdir(dir)) {
    if (entry->d_name[0] == '.') continue;
    struct stat st {};
    if (stat(entry->d_name, &st) == 0 && S_ISREG(st.st_mode)) names.push_back(Utf8TextToCp437(entry->d_name));
  }
  closedir(dir);
  return names;
}

bool ChangeDirectory(std::string_view path) {
  std::string resolved = ResolvePath(path);
  return !resolved.empty() && chdir(resolved.c_str()) == 0;
}

FileChannel::~FileChannel() {
  if (file_) std::fclose(file_);
}

bool FileChannel::OpenRead(std::string_view name) {
  if (file_) Close();
  std::string path = ResolvePath(name);
  if (path.empty()) return false;
  struct stat st {};
  if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  file_ = std::fopen(path.c_str(), "rb");
  if (!file_) return false;
  writing_ = false;
  name_ = std::string(name);
  return true;
}

int FileChannel::Create(std::string_view name) {
  if (file_) Close();
  if (name.find('\0') != std::string_view::npos) return EINVAL;
  std::string path = ResolvePath(name);
  if (path.empty()) return ENOENT;
  struct stat st {};
  if (stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return EISDIR;
  errno = 0;
  file_ = std::fopen(path.c_str(), "wb");
  if (!file_) return errno ? errno : EIO;
  writing_ = true;
  name_ = std::string(name);
  return 0;
}

int FileChannel::Peek() {
  if (!file_ || writing_) return EOF;
  int c = std::getc(file_);
  if (c == EOF) {
    if (std::ferror(file_)) FailIo(errno ? errno : EIO, "reading " + name_);
    return EOF;
  }
  std::ungetc(c, file_);
  return c;
}

bool FileChannel::AtEnd() { return Peek() == EOF; }

bool FileChannel::AtTextEnd() {
  int c = Peek();
  return c == EOF || c == 26;
}

std::uint8_t FileChannel::ReadByte() {
  if (!file_ || writing_) return 26;
  int c = std::getc(file_);
  if (c == EOF) {
    if (std::ferror(file_)) FailIo(errno ? errno : EIO, "reading " + name_);
    return 26;
  }
  return static_cast<std::uint8_t>(c);
}

std::string FileChannel::ReadLine(std::size_t maxLength) {
  std::string line;
  while (!AtTextEnd()) {
    std::uint8_t b = ReadByte();
    if (b == '\n') break;
    if (b == '\r') {
      if (Peek() == '\n') ReadByte();
      break;
    }
    if (line.size() < maxLength) line.push_back(static_cast<char>(b));
  }
  return line;
}

void FileChannel::Write(std::string_view bytes) {
  if (!file_ || !writing_) FailIo(EBADF, "writing " + name_);
  if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) {
    FailIo(errno ? errno : EIO, "writing " + name_);
  }
}

void FileChannel::Close() {
  if (!file_) return;
  std::FILE* f = file_;
  file_ = nullptr;
  bool failed = writing_ && std::fflush(f) != 0;
  int error = errno;
  if (std::fclose(f) != 0 && writing_) {
    failed = true;
    error = errno;
  }
  if (failed) FailIo(error ? error : EIO, "writing " + name_);
}

}  // namespace formix::platform
