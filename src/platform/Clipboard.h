#pragma once
#include <string>

namespace sf {

/// The desktop's clipboard of text, served by the window (none headless).
class Clipboard {
 public:
  virtual ~Clipboard() = default;
  /// The text on the clipboard; empty when there is none.
  virtual std::string GetText() = 0;
  /// Puts `text` on the clipboard; false when the desktop refused it.
  virtual bool SetText(const std::string& text) = 0;
};

}  // namespace sf
