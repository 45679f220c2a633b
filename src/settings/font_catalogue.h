// The eighteen chess fonts by face name and file name.
#pragma once

#include <array>
#include <string_view>

// The eighteen chess fonts the program works with, by face name and font file name.
// A font is installed when its file is in the font folder. The order is the order of
// the installed-font lists.
struct CatalogueFont {
  std::string_view face;
  std::string_view file;
};

inline constexpr int kCatalogueSize = 18;

inline constexpr std::array<CatalogueFont, kCatalogueSize> FontCatalogue{{
    {"Chess Adventurer", "AVENFONT.TTF"},
    {"Chess Alfonso-X", "ALFOCHES.TTF"},
    {"Chess Cases", "CASEFONT.TTF"},
    {"Chess Condal", "CONDFONT.TTF"},
    {"Chess Harlequin", "HARLFONT.TTF"},
    {"Chess Kingdom", "KINGFONT.TTF"},
    {"Chess Leipzig", "LEIPFONT.TTF"},
    {"Chess Line", "LINEFONT.TTF"},
    {"Chess Lucena", "LUCEFONT.TTF"},
    {"Chess Magnetic", "MAGNFONT.TTF"},
    {"Chess Mark", "MARKFONT.TTF"},
    {"Chess Marroquin", "MARRFONT.TTF"},
    {"Chess Maya", "MAYAFONT.TTF"},
    {"Chess Mediaeval", "MVALFONT.TTF"},
    {"Chess Merida", "MERIFONT.TTF"},
    {"Chess Millennia-D", "MILDFONT.TTF"},
    {"Chess Millennia-L", "MILLFONT.TTF"},
    {"Chess Motif", "MOTIFONT.TTF"},
}};
