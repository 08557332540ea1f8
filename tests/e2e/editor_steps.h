// Steps that many end-to-end tests take on the way to what they test.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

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

}  // namespace formix::e2e
