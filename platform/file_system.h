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

// The path on disk that `name` refers to: separators turned into "/", and each
// component that does not exist exactly replaced by an existing entry that
// differs only in case. Components that match nothing are kept as written.
// A name holding a NUL byte names no file: the result is empty.
std::string ResolvePath(std::string_view name);

// True when `name` names an existing ordinary file (after ResolvePath).
bool FileExists(std::string_view name);

// The absolute path of the current directory, as the system names it; none,
// with errno set, when the system cannot tell it (the directory was removed).
std::optional<std::string> CurrentDirectory();

// The ordinary, not hidden files of the current directory, in the order the
// system lists them, named in code page 437 as the screen shows them.
std::vector<std::string> ListOrdinaryFiles();

// False, with nothing changed, when `path` is no directory that can be entered.
bool ChangeDirectory(std::string_view path);

// One file at a time, opened for reading or created for writing. Read and
// write failures of an open file are unhandled failures that end the program.
class FileChannel {
 public:
  FileChannel() = default;
  FileChannel(const FileChannel&) = delete;
  FileChannel& operator=(const FileChannel&) = delete;
  ~FileChannel();

  // Opens an existing ordinary file for reading; false leaves nothing open.
  bool OpenRead(std::string_view name);
  // Creates (or empties) a file for writing; returns 0 or the system's error number.
  int Create(std::string_view name);
  bool IsOpen() const { return file_ != nullptr; }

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

  void Write(std::string_view bytes);
  // Closes the file; pending written data that cannot be stored is a failure.
  void Close();

 private:
  std::FILE* file_ = nullptr;
  bool writing_ = false;
  std::string name_;  // as the caller gave it, for the failure reports
};

}  // namespace formix::platform
