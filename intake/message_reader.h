// Reading a message file (WordStar or ASCII) into the message store.
#pragma once

#include <string>

namespace formix {

// The next cleaned line of the file open on WorkFile (at most 255 characters).
std::string ReadMessageLine();

// Reads the file open on WorkFile (named by MessageFileName) into the store,
// with its progress lines; hands files with overlong lines to the editor.
// Closes the file. May end the program (text too long, Esc).
void ReadMessageFile();

}  // namespace formix
