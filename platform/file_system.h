// Disk files in the operator's DOS habits on a POSIX file system.
//
// Names may use "\" as well as "/" between directories. A name that does not
// exist exactly is matched, component by component, to an existing entry
// whose name differs only in case, so the upper-cased names that operators
// type find their files, and a save overwrites the file that is already there
// instead of creating a second one that differs only in case. The program's
// names are code page 437; the system's are UTF-8, and a new name is stored so.
#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace formix::platform {

// The longest name or path the program keeps: one character more than the
// system takes, so that a longer one is refused as too long, never cut into
// a shorter name that may be another file.
inline constexpr std::size_t MaxPathLength = 4096;

// The path on disk that `name` refers to: separators turned into "/", and each
// component that does not exist exactly replaced by an existing entry that
// differs only in case. Components that match nothing are kept as written.
// A name holding a NUL byte names no file: the result is empty.
std::string ResolvePath(std::string_view name);

// True when `name` names an existing ordinary file (after ResolvePath).
bool FileExists(std::string_view name);

// For each of `names`, the ordinary file in `directory` that it names, as
// ResolvePath would find it (exactly, else but for case), or empty when there
// is none; one look at the directory for all of them.
std::vector<std::string> OrdinaryFilesNamed(const std::string& directory, const std::vector<std::string>& names);

// The absolute path of the current directory, as the system names it; none,
// with errno set, when the system cannot tell it (the directory was removed).
std::optional<std::string> CurrentDirectory();

// The ordinary, not hidden files of the current directory, in the order the
// system lists them, named in code page 437 as the screen shows them.
std::vector<std::string> ListOrdinaryFiles();

// Why the current directory was not changed.
enum class DirectoryRefusal { None, NotFound, NotDirectory, PermissionDenied, NameTooLong };

// Makes `path` the current directory; a refusal leaves everything as it was.
DirectoryRefusal ChangeDirectory(std::string_view path);

// What is at `name` (a symbolic link followed) when it is there but is no
// ordinary file: "a directory", "a named pipe", "a device" or "a socket".
// Empty for an ordinary file and for a name where nothing is.
std::string_view NonFileKind(std::string_view name);

// For tests of disk faults: from now on the `nth` write to every file that
// is written fails with `error` (0 turns it off). A program takes the same
// from its environment, FORMIX_WRITE_FAULT="nth:error" (error a number,
// ENOSPC or EIO), read when it first writes a file.
void SetWriteFault(int nth, int error);

// Why a file was not opened for reading. DirectoryNotSearchable: a directory
// on the way may not be searched, so whether the file is there is unknown;
// PermissionDenied: it is there and may not be read.
enum class OpenFailure {
  None,
  NotFound,
  IsDirectory,
  PermissionDenied,
  DirectoryNotSearchable,
  NotRegularFile,
  NameTooLong,
};

// How a name is tried: as the operator or the program gave it, or as a data
// file in a directory of programs (PATH), where a directory, a device or a
// file with an execute bit is no candidate and counts as not found.
enum class Candidate { AsNamed, BesidePrograms };

// One file at a time, opened for reading or written as a replacement. Read
// failures of an open file are unhandled failures that end the program.
class FileChannel {
 public:
  FileChannel() = default;
  FileChannel(const FileChannel&) = delete;
  FileChannel& operator=(const FileChannel&) = delete;
  ~FileChannel();

  // Opens an existing ordinary file for reading; a failure leaves nothing open.
  OpenFailure Open(std::string_view name, Candidate candidate);
  bool OpenRead(std::string_view name) { return Open(name, Candidate::AsNamed) == OpenFailure::None; }
  // Starts a new file that takes the place of `name` at Commit(). It is
  // written beside the old one, in the same directory, so that a failure on
  // the way leaves an existing file as it was. An existing file with more
  // than one name (hard links) is written over in place instead, so that
  // every name holds the new text: its old content is first copied beside
  // it and synced, and put back from there should the writing fail. `name` must name an ordinary
  // file or nothing; a symbolic link is followed and its target replaced.
  // Returns 0 or the system's error number (EISDIR for a directory, EINVAL
  // for any other thing that is no ordinary file, EACCES for a file that may
  // not be written; nothing is opened then).
  // `keepExisting`: nothing that is at `name` is ever replaced (EEXIST), and
  // a link there is not followed.
  int CreateReplacement(std::string_view name, bool keepExisting = false);
  bool IsOpen() const { return file_ != nullptr || replacement_ >= 0; }
  // The name the file was opened or started under, as the caller gave it.
  std::string_view Name() const { return name_; }

  // Physical end of the file.
  bool AtEnd();
  // The next byte; only call when not AtEnd().
  std::uint8_t ReadByte();
  // A line of a DOS text file: up to carriage return, line feed or both; a
  // byte 26 ends the file. Characters beyond `maxLength` are read and dropped.
  std::string ReadLine(std::size_t maxLength);
  // True at the physical end or at a byte 26 (the end of a DOS text file).
  bool AtTextEnd();
  // The next byte without reading it, or EOF at the physical end.
  int Peek();
  // Bytes taken from the file so far (a byte-order mark included).
  std::uint64_t BytesRead() const { return bytesRead_; }
  // Right after Open: a file that begins with a byte-order mark of UTF-16
  // (either order) reads from here on as the same text in UTF-8, a
  // character that UTF-16 cannot hold as U+FFFD; a UTF-8 mark is skipped.
  // Any other file reads on as it is.
  void TakeByteOrderMark();

  // The first failed write of a replacement is kept for Commit(); the
  // writes after it are skipped.
  void Write(std::string_view bytes);
  // Puts the replacement in the place of the old file: written out, synced
  // to the disk, renamed over it, keeping an old file's permission bits.
  // Returns 0, or the system's error number with the new file removed and
  // the old one untouched.
  int Commit();
  // Closes a file that was read; a replacement not committed is removed.
  void Close();

 private:
  void Abandon();
  int Flush();
  int StartInPlace(const std::string& target);
  void Begin(int fd, const std::string& temporary, const std::string& target, bool keepExisting, bool inPlace);
  int CommitInPlace();
  int GetRaw();  // the next byte of the file or EOF, counted
  int Get();     // the next byte as read, after any conversion
  void DecodeUtf16();

  enum class Encoding { Bytes, Utf16LittleEndian, Utf16BigEndian };
  Encoding encoding_ = Encoding::Bytes;
  std::string decoded_;  // UTF-8 of the UTF-16 read, not yet taken
  std::size_t decodedTaken_ = 0;
  std::uint64_t bytesRead_ = 0;

  std::FILE* file_ = nullptr;
  std::string name_;  // as the caller gave it, for the failure reports
  int replacement_ = -1;  // the new file's descriptor
  std::string temporaryPath_;
  std::string targetPath_;
  std::string pending_;  // written, not yet handed to the system
  int writeError_ = 0;
  int writes_ = 0;
  bool keepExisting_ = false;
  bool inPlace_ = false;  // written over the file itself at Commit (hard links)
};

}  // namespace formix::platform
