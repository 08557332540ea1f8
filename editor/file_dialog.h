// What the editor's save and read dialogs share: a screen of options, then a
// prompt whose first key is either an option or the start of a file name.
#pragma once

#include <string_view>

#include "base/file_lookup.h"
#include "base/message_form.h"

namespace formix {

struct FileDialogTexts {
  std::string_view title;
  std::string_view changeDirectory;  // description of "."
  std::string_view leave;            // description of <esc>
  std::string_view useProposed;      // description of <enter>, before the quoted name
  std::string_view helpKey;          // key label of "?"
  std::string_view otherName;        // description of a typed name
  std::string_view prompt;
  std::string_view helpTopic;
};

// The title and the option lines, proposing `proposedName` for Enter.
void ShowFileDialogOptions(const FileDialogTexts& dialog, std::string_view proposedName);

// The prompt, again after each "?", "*" and "." and after a name erased to
// nothing. False for Esc; true when `name` holds the name to use: unchanged
// for Enter, else the typed name. "?" shows the help file found with `data`.
bool AskFileName(const FileDialogTexts& dialog, const DataDirectory& data, FileName& name);

}  // namespace formix
