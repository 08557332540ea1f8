// Steps that many end-to-end tests take on the way to what they test.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "e2e/terminal_session.h"

namespace formix::e2e {

// From the main menu into the editor (past the note on a missing
// AUTOLOAD.MSG), then `text` typed; waits until the screen shows `shown`.
inline void TypeInEditor(TerminalSession& session, std::string_view text, std::string_view shown) {
  ASSERT_TRUE(session.WaitForText("Waiting ")) << session.ScreenText();
  session.Send("e");
  auto showing = [&](std::string_view what) { return session.ScreenText().find(what) != std::string::npos; };
  ASSERT_TRUE(session.WaitUntil([&] { return showing("Strike any key") || showing("Formix!  Mini Editor"); }))
      << session.ScreenText();
  if (showing("Strike any key")) session.Send(" ");
  ASSERT_TRUE(session.WaitForText("Formix!  Mini Editor")) << session.ScreenText();
  session.Send(text);
  ASSERT_TRUE(session.WaitForText(shown)) << session.ScreenText();
}

// The editor on AUTOLOAD.MSG, as "E" at the main menu starts it; waits for
// `firstLine` at the top of the window.
inline void OpenEditorOn(TerminalSession& session, std::string_view firstLine) {
  ASSERT_TRUE(session.WaitForText("Waiting ")) << session.ScreenText();
  session.Send("e");
  ASSERT_TRUE(session.WaitUntil([&] {
    if (session.ScreenText().find("Strike any key") != std::string::npos) session.Send(" ");
    return session.Text(1, 1, 20) == "Formix!  Mini Editor" &&
           session.Text(2, 3, static_cast<int>(firstLine.size())) == firstLine;
  })) << session.ScreenText();
}

// The window rows from row 3 on show `lines`.
inline ::testing::AssertionResult ShowsLines(TerminalSession& session, const std::vector<std::string>& lines) {
  std::string want;
  for (const std::string& line : lines) want += line + std::string(68 - line.size(), ' ');
  if (!session.WaitUntil([&] {
        std::string shown;
        for (std::size_t k = 0; k < lines.size(); ++k) shown += session.Text(2, 3 + static_cast<int>(k), 68);
        return shown == want;
      })) {
    return ::testing::AssertionFailure() << session.ScreenText();
  }
  return ::testing::AssertionSuccess();
}

inline std::string Times(std::string_view key, int count) {
  std::string keys;
  for (int k = 0; k < count; ++k) keys += key;
  return keys;
}

}  // namespace formix::e2e
