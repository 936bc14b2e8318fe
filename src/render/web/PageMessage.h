#pragma once
#include <string>

namespace render {

// Shows one line to the player on the page, over the game (no WebGL 2, storage
// refused, a download that failed); an empty text takes it away. The page's own
// script decides how it looks.
void ShowPageMessage(const std::string& text);

}  // namespace render
