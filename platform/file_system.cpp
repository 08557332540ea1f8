#include "platform/file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "platform/code_page.h"
#include "platform/environment.h"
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

struct WriteFault {
  int nth = 0;
  int error = 0;
};

WriteFault& Fault() {
  static WriteFault fault = [] {
    // "nth:error", error a number or ENOSPC or EIO.
    WriteFault fromEnvironment;
    const std::string setting = EnvironmentVariable("FORMIX_WRITE_FAULT");
    const std::size_t colon = setting.find(':');
    if (colon == std::string::npos) return fromEnvironment;
    const std::string error = setting.substr(colon + 1);
    fromEnvironment.nth = std::atoi(setting.substr(0, colon).c_str());
    fromEnvironment.error = error == "ENOSPC" ? ENOSPC : error == "EIO" ? EIO : std::atoi(error.c_str());
    return fromEnvironment;
  }();
  return fault;
}

// The directory part of a path, with its slash ("" for the current directory).
std::string DirectoryOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// `path` with its symbolic links followed to the name they lead to, also
// when that name does not exist yet. Empty after too many links (ELOOP).
std::string FollowLinks(std::string path) {
  for (int hop = 0; hop < 40; ++hop) {
    struct stat st {};
    if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
    char target[PATH_MAX];
    const ssize_t length = readlink(path.c_str(), target, sizeof target - 1);
    if (length < 0) return path;
    const std::string link(target, static_cast<std::size_t>(length));
    path = link.starts_with('/') ? link : DirectoryOf(path) + link;
  }
  return {};
}

bool WriteAll(int fd, std::string_view bytes, int& error) {
  while (!bytes.empty()) {
    const ssize_t n = write(fd, bytes.data(), bytes.size());
    if (n > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(n));
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      error = n < 0 ? errno : ENOSPC;
      return false;
    }
  }
  return true;
}

}  // namespace

void SetWriteFault(int nth, int error) { Fault() = {nth, error}; }

std::string_view NonFileKind(std::string_view name) {
  const std::string path = ResolvePath(name);
  struct stat st {};
  if (path.empty() || stat(path.c_str(), &st) != 0 || S_ISREG(st.st_mode)) return {};
  if (S_ISDIR(st.st_mode)) return "a directory";
  if (S_ISFIFO(st.st_mode)) return "a named pipe";
  if (S_ISSOCK(st.st_mode)) return "a socket";
  return "a device";
}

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
        // The name as the system stores it wins over one that differs in case.
        const std::string stored = Cp437TextToUtf8(component);
        candidate = resolved + (Exists(resolved + stored) ? stored : MatchComponent(resolved, component));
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

std::vector<std::string> OrdinaryFilesNamed(const std::string& directory, const std::vector<std::string>& names) {
  std::vector<std::string> found(names.size());
  DIR* dir = opendir(directory.c_str());
  if (!dir) return found;
  const std::string prefix = directory.ends_with('/') ? directory : directory + "/";
  while (dirent* entry = readdir(dir)) {
    for (std::size_t i = 0; i < names.size(); ++i) {
      // An exact match wins over one that differs in case, whichever is listed first.
      const bool exact = names[i] == entry->d_name;
      if (!exact && (!found[i].empty() || !EqualIgnoringCase(entry->d_name, names[i]))) continue;
      struct stat st {};
      if (stat((prefix + entry->d_name).c_str(), &st) == 0 && S_ISREG(st.st_mode)) found[i] = entry->d_name;
    }
  }
  closedir(dir);
  return found;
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

DirectoryRefusal ChangeDirectory(std::string_view path) {
  const std::string resolved = ResolvePath(path);
  if (resolved.empty()) return DirectoryRefusal::NotFound;
  if (chdir(resolved.c_str()) == 0) return DirectoryRefusal::None;
  switch (errno) {
    case ENOTDIR:
      return DirectoryRefusal::NotDirectory;
    case EACCES:
    case EPERM:
      return DirectoryRefusal::PermissionDenied;
    case ENAMETOOLONG:
      return DirectoryRefusal::NameTooLong;
    default:
      return DirectoryRefusal::NotFound;
  }
}

FileChannel::~FileChannel() { Close(); }

namespace {

OpenFailure FailureOf(int error) {
  switch (error) {
    case EACCES:
    case EPERM:
      return OpenFailure::PermissionDenied;
    case ENAMETOOLONG:
      return OpenFailure::NameTooLong;
    default:
      return OpenFailure::NotFound;
  }
}

}  // namespace

OpenFailure FileChannel::Open(std::string_view name, Candidate candidate) {
  if (IsOpen()) Close();
  const std::string path = ResolvePath(name);
  if (path.empty()) return OpenFailure::NotFound;
  if (path.size() >= MaxPathLength) return OpenFailure::NameTooLong;
  struct stat st {};
  if (stat(path.c_str(), &st) != 0) {
    return errno == EACCES ? OpenFailure::DirectoryNotSearchable : FailureOf(errno);
  }
  const bool besidePrograms = candidate == Candidate::BesidePrograms;
  // Opening a pipe or a device could wait for ever or read endless bytes.
  if (S_ISDIR(st.st_mode)) return besidePrograms ? OpenFailure::NotFound : OpenFailure::IsDirectory;
  if (!S_ISREG(st.st_mode)) return besidePrograms ? OpenFailure::NotFound : OpenFailure::NotRegularFile;
  if (besidePrograms && (st.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH)) != 0) return OpenFailure::NotFound;
  errno = 0;
  file_ = std::fopen(path.c_str(), "rb");
  if (!file_) return FailureOf(errno);
  name_ = std::string(name);
  encoding_ = Encoding::Bytes;
  decoded_.clear();
  decodedTaken_ = 0;
  bytesRead_ = 0;
  return OpenFailure::None;
}

int FileChannel::CreateReplacement(std::string_view name, bool keepExisting) {
  if (IsOpen()) Close();
  if (name.find('\0') != std::string_view::npos) return EINVAL;
  const std::string resolved = ResolvePath(name);
  if (resolved.empty()) return ENOENT;
  struct stat st {};
  // A name that must stay untaken is taken by anything at all, a directory,
  // a pipe or a link (even one leading nowhere) as much as a file.
  if (keepExisting && lstat(resolved.c_str(), &st) == 0) return EEXIST;
  const std::string target = keepExisting ? resolved : FollowLinks(resolved);
  if (target.empty()) return ELOOP;
  if (target.size() >= MaxPathLength) return ENAMETOOLONG;
  const bool exists = stat(target.c_str(), &st) == 0;
  if (exists && S_ISDIR(st.st_mode)) return EISDIR;
  // A pipe or a device is never opened: a pipe would hold the program for
  // good, and a device takes bytes that no file keeps.
  if (exists && !S_ISREG(st.st_mode)) return EINVAL;
  // A file that may not be written (read-only) is not replaced by renaming
  // over it either, as the directory would allow.
  if (exists && faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) return errno;
  name_ = std::string(name);
  // A file that has other names too is written over where it is, so that
  // every name keeps the new text; a new file renamed over it would take
  // this name away from the others.
  if (exists && !keepExisting && st.st_nlink > 1) return StartInPlace(target);
  std::string temporary = DirectoryOf(target) + ".formix-XXXXXX";
  const int fd = mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) return errno;
  mode_t mode = st.st_mode & 07777;
  if (exists) {
    // The owner stays where the system lets it (it does for the owner's own files).
    [[maybe_unused]] const int kept = fchown(fd, st.st_uid, st.st_gid);
  } else {
    const mode_t mask = umask(0);
    umask(mask);
    mode = 0666 & ~mask;
  }
  if (fchmod(fd, mode) != 0) {
    const int error = errno;
    close(fd);
    unlink(temporary.c_str());
    return error;
  }
  Begin(fd, temporary, target, keepExisting, false);
  return 0;
}

int FileChannel::StartInPlace(const std::string& target) {
  const int fd = open(target.c_str(), O_RDWR | O_CLOEXEC);
  if (fd < 0) return errno;
  Begin(fd, {}, target, false, true);
  return 0;
}

void FileChannel::Begin(int fd, const std::string& temporary, const std::string& target, bool keepExisting,
                        bool inPlace) {
  replacement_ = fd;
  temporaryPath_ = temporary;
  targetPath_ = target;
  pending_.clear();
  writeError_ = 0;
  writes_ = 0;
  keepExisting_ = keepExisting;
  inPlace_ = inPlace;
}

int FileChannel::GetRaw() {
  if (!file_) return EOF;
  const int c = std::getc(file_);
  if (c == EOF) {
    if (std::ferror(file_)) FailIo(errno ? errno : EIO, "reading " + name_);
    return EOF;
  }
  ++bytesRead_;
  return c;
}

namespace {

constexpr char32_t Replacement = 0xFFFD;

bool IsHighSurrogate(char32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(char32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

}  // namespace

// One character of UTF-16 (a unit, or a pair of surrogates) into decoded_.
void FileChannel::DecodeUtf16() {
  decoded_.clear();
  decodedTaken_ = 0;
  const bool little = encoding_ == Encoding::Utf16LittleEndian;
  auto unit = [this, little](std::optional<char32_t>& out) {
    const int first = GetRaw();
    if (first == EOF) return false;
    const int second = GetRaw();
    if (second == EOF) {
      out.reset();  // half a unit at the end
      return true;
    }
    out = little ? static_cast<char32_t>(first | (second << 8)) : static_cast<char32_t>((first << 8) | second);
    return true;
  };
  std::optional<char32_t> code;
  if (!unit(code)) return;
  if (!code || IsLowSurrogate(*code)) {
    AppendUtf8(decoded_, Replacement);
    return;
  }
  if (!IsHighSurrogate(*code)) {
    AppendUtf8(decoded_, *code);
    return;
  }
  // A high surrogate wants a low one next; read ahead only as far as one unit.
  std::optional<char32_t> low;
  if (!unit(low) || !low) {
    AppendUtf8(decoded_, Replacement);
    return;
  }
  if (!IsLowSurrogate(*low)) {
    AppendUtf8(decoded_, Replacement);
    if (IsHighSurrogate(*low)) {
      AppendUtf8(decoded_, Replacement);  // its own pair is out of reach: no text holds this
    } else {
      AppendUtf8(decoded_, *low);
    }
    return;
  }
  AppendUtf8(decoded_, 0x10000 + ((*code - 0xD800) << 10) + (*low - 0xDC00));
}

int FileChannel::Get() {
  if (encoding_ == Encoding::Bytes) return GetRaw();
  if (decodedTaken_ == decoded_.size()) DecodeUtf16();
  if (decodedTaken_ == decoded_.size()) return EOF;
  return static_cast<unsigned char>(decoded_[decodedTaken_++]);
}

void FileChannel::TakeByteOrderMark() {
  if (!file_) return;
  const int first = GetRaw();
  const int second = first == EOF ? EOF : GetRaw();
  if (first == 0xFF && second == 0xFE) {
    encoding_ = Encoding::Utf16LittleEndian;
    return;
  }
  if (first == 0xFE && second == 0xFF) {
    encoding_ = Encoding::Utf16BigEndian;
    return;
  }
  if (first == 0xEF && second == 0xBB && Peek() == 0xBF) {
    GetRaw();
    return;
  }
  // No mark: read from the start again (the channel opens ordinary files only).
  std::rewind(file_);
  bytesRead_ = 0;
}

int FileChannel::Peek() {
  if (encoding_ != Encoding::Bytes) {
    if (decodedTaken_ == decoded_.size()) DecodeUtf16();
    return decodedTaken_ == decoded_.size() ? EOF : static_cast<unsigned char>(decoded_[decodedTaken_]);
  }
  if (!file_) return EOF;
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
  const int c = Get();
  return c == EOF ? 26 : static_cast<std::uint8_t>(c);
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
  if (replacement_ < 0) FailIo(EBADF, "writing " + name_);
  if (writeError_ != 0) return;
  ++writes_;
  if (Fault().error != 0 && writes_ == Fault().nth) {
    writeError_ = Fault().error;
    return;
  }
  pending_.append(bytes);
  // In place, nothing touches the file before Commit has copied it.
  if (!inPlace_ && pending_.size() >= 65536) writeError_ = Flush();
}

int FileChannel::Flush() {
  int error = 0;
  if (!WriteAll(replacement_, pending_, error)) return error;
  pending_.clear();
  return 0;
}

namespace {

// From the start of `from` to its end onto `to` from its start; 0 or the
// system's error number.
int CopyContent(int from, int to) {
  if (lseek(from, 0, SEEK_SET) < 0 || lseek(to, 0, SEEK_SET) < 0) return errno;
  // A page at a time: a message file is a few pages, and what a bigger
  // buffer touched would stay on the stack for the rest of the run.
  char buffer[4096];
  int error = 0;
  for (;;) {
    const ssize_t n = read(from, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    if (n == 0) return 0;
    if (!WriteAll(to, std::string_view(buffer, static_cast<std::size_t>(n)), error)) return error;
  }
}

// `fd` holds exactly `bytes` afterwards, on the disk.
int WriteOver(int fd, std::string_view bytes) {
  int error = 0;
  if (lseek(fd, 0, SEEK_SET) < 0) return errno;
  if (!WriteAll(fd, bytes, error)) return error;
  if (ftruncate(fd, static_cast<off_t>(bytes.size())) != 0 || fsync(fd) != 0) return errno;
  return 0;
}

// `fd` holds what `copy` holds again.
bool PutBack(int copy, int fd) {
  if (CopyContent(copy, fd) != 0) return false;
  const off_t size = lseek(copy, 0, SEEK_END);
  return size >= 0 && ftruncate(fd, size) == 0 && fsync(fd) == 0;
}

}  // namespace

// The old content first goes to a copy beside the file, synced; then the new
// one over the file. On any failure the copy is put back; should even that
// fail, the copy stays, so that the old text is never lost.
int FileChannel::CommitInPlace() {
  const int fd = std::exchange(replacement_, -1);
  inPlace_ = false;
  int error = writeError_;
  std::string copyPath = DirectoryOf(targetPath_) + ".formix-XXXXXX";
  int copy = -1;
  if (error == 0) {
    copy = mkostemp(copyPath.data(), O_CLOEXEC);
    if (copy < 0) error = errno;
  }
  if (error == 0) error = CopyContent(fd, copy);
  if (error == 0 && fsync(copy) != 0) error = errno;
  bool keepCopy = false;
  if (error == 0) {
    error = WriteOver(fd, pending_);
    keepCopy = error != 0 && !PutBack(copy, fd);
  }
  if (copy >= 0) {
    close(copy);
    if (!keepCopy) unlink(copyPath.c_str());
  }
  if (close(fd) != 0 && error == 0) error = errno;
  pending_.clear();
  return error;
}

int FileChannel::Commit() {
  if (replacement_ < 0) return EBADF;
  if (inPlace_) return CommitInPlace();
  int error = writeError_;
  if (error == 0) error = Flush();
  if (error == 0 && fsync(replacement_) != 0) error = errno;
  if (close(replacement_) != 0 && error == 0) error = errno;
  replacement_ = -1;
  if (error == 0) {
    // Linking never takes the place of a file that is there; renaming does, in one step.
    const bool placed = keepExisting_ ? link(temporaryPath_.c_str(), targetPath_.c_str()) == 0
                                      : rename(temporaryPath_.c_str(), targetPath_.c_str()) == 0;
    if (!placed) error = errno;
  }
  if (error != 0 || keepExisting_) unlink(temporaryPath_.c_str());
  if (error == 0) {
    // The new name itself must reach the disk, too.
    const std::string directory = DirectoryOf(targetPath_);
    const int dir = open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
      fsync(dir);
      close(dir);
    }
  }
  temporaryPath_.clear();
  pending_.clear();
  return error;
}

void FileChannel::Abandon() {
  if (replacement_ < 0) return;
  close(replacement_);
  replacement_ = -1;
  inPlace_ = false;
  if (!temporaryPath_.empty()) unlink(temporaryPath_.c_str());
  temporaryPath_.clear();
  pending_.clear();
}

void FileChannel::Close() {
  Abandon();
  if (!file_) return;
  std::fclose(file_);
  file_ = nullptr;
}

}  // namespace formix::platform
