// Small fixtures shared by the header stage's tests.
#pragma once

#include <string>

#include "base/message_form.h"
#include "base/print_job.h"
#include "editor/editor.h"
#include "header/header_stage.h"
#include "support/temporary_directory.h"
#include "support/test_editor.h"

namespace formix::testing {

// A fresh directory as the current one, with PATH pointing into it only,
// so that no SIG_BLKS.DAT of the machine is found (the stage is handed no
// data directory). Everything is restored after.
class ScratchDirectory {
 public:
  ScratchDirectory() : path_("PATH", directory_.Path().string()) {}

  void Put(const std::string& name, const std::string& bytes) const { directory_.Put(name, bytes); }

 private:
  TemporaryDirectory directory_;
  ScopedEnvironment path_;
};

// "BODY LINE n" for lines 1 to `lines`, "mfr line n" for the MFR section.
inline void FillMessage(Message& message, int lines, int mfrLines = 0) {
  message = {};
  for (int i = 1; i <= lines; ++i) message.body.emplace_back("BODY LINE " + std::to_string(i));
  for (int i = 1; i <= mfrLines; ++i) message.mfr.emplace_back("mfr line " + std::to_string(i));
}

// What the header stage works on in a test, with the real mini-editor handed
// in as the main flow hands it: it goes on with the text, or starts afresh
// on `messageFile`.
struct Stage {
  Stage() {
    work.textSource = 'E';
    work.editor = [this](const Message* goOnWith) {
      if (goOnWith) {
        text.message = *goOnWith;
        text = RunEditor(Editor, &text);
      } else {
        text = RunEditor(Editor, nullptr, messageFile);
      }
      return text.message;
    };
  }
  Stage(const Stage&) = delete;
  Stage& operator=(const Stage&) = delete;

  HeaderWork work;
  MessageHeader& header = work.job.header;
  Message& message = work.job.message;
  EditedMessage text;
  FileName messageFile;
};

}  // namespace formix::testing
