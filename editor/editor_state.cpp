#include "editor/editor_state.h"

namespace formix {

EditorState Editor;

EditorLine MakeEditorLine(std::string_view text) {
  EditorLine line;
  line.chars.fill(' ');
  for (std::size_t i = 0; i < text.size() && i < line.chars.size(); ++i) line.chars[i] = text[i];
  return line;
}

}  // namespace formix
