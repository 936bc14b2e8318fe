#pragma once
#include <string>

namespace platform {

// Shows one line to the player on the page, over the game (no WebGL 2, storage
// refused, a download that failed); an empty text takes it away. A notice is
// something the game plays on after: a tap or a few seconds take it away. The
// page's own script decides how it looks.
enum class PageMessageKind { Stop, Notice };
void ShowPageMessage(const std::string& text, PageMessageKind kind = PageMessageKind::Stop);

// The page's own script says some sentences (storage that fails, the offline copy
// that cannot be made) in the game's language: from now on it reads them from the
// string tables, and says what it held back until they were there.
void PageTextsReady();

}  // namespace platform
