// The Windows-1252 character set of the board text, byte by byte to Unicode and back.
#pragma once

// The board text is single-byte Windows-1252: 0x80..0x9F are its typographic
// characters (0x86 dagger, 0x87 double dagger), the rest is Latin-1. The five bytes
// Windows-1252 leaves undefined map to the control characters of the same value, so
// every byte survives a round trip.

char32_t Cp1252ToUnicode(unsigned char byte);

// The byte for a character, or '?' when Windows-1252 has no such character.
unsigned char UnicodeToCp1252(char32_t character);
