// The Mac Roman character set some chess font builds keep their glyphs at.
#pragma once

// Some freely distributed builds of the chess fonts carry their glyphs at the
// positions of the Mac Roman character set rather than Windows-1252: their frame and
// coordinate pieces then sit under other characters. The chess-font view draws such
// a font through this table, so the same board bytes show the same diagram.
char32_t MacRomanToUnicode(unsigned char byte);
