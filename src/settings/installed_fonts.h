// The chess fonts found on this machine, and the one selected.
#pragma once

#include <string>
#include <vector>

// The catalogue fonts found on this machine, in catalogue order: face names and font
// file names side by side. The selected position is the current chess font.
struct InstalledFonts {
  std::vector<std::string> faces;
  std::vector<std::string> files;
  std::vector<std::string> paths;  // each file's full path as found, for the toolkit
  int selected = -1;

  int Count() const { return static_cast<int>(faces.size()); }
  std::string SelectedFace() const {
    return selected >= 0 && selected < Count() ? faces[static_cast<std::size_t>(selected)] : std::string();
  }
};

// A catalogue font's file that was found but left out, and why.
struct SkippedFont {
  std::string file;  // the catalogue's file name
  std::string path;
  std::string reason;  // "not a font file that can be read: ..." or the system's text
};
