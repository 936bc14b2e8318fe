#pragma once
#include <string>

namespace render {

// Gives the interface's layout check (engine::LayoutProbe) the box a text's
// lines take as this renderer lays them out in the font: its glyphs' ink, not
// the text's rect. Reads the font itself and needs no GL context; false with
// the reason when the font cannot be read.
bool InstallTextMeasure(const std::string& fontPath, std::string& error);

}  // namespace render
