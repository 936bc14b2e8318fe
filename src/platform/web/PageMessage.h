#pragma once
#include <string>

namespace platform {

// Shows one line to the player on the page, over the game (no WebGL 2, storage
// refused, a download that failed); an empty text takes it away. A notice is
// something the game plays on after: a tap or a few seconds take it away. The
// page's own script decides how it looks.
enum class PageMessageKind { Stop, Notice };
void ShowPageMessage(const std::string& text, PageMessageKind kind = PageMessageKind::Stop);

}  // namespace platform
