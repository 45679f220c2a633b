// Board bytes to the characters a text box shows, and back.
#pragma once

#include <QString>
#include <string>

// Board bytes to the characters a text box shows, and back ("?" for a character the
// single-byte encoding lacks).
QString BytesToQString(const std::string& bytes);
std::string QStringToBytes(const QString& text);

// The same for the plain-text view, which must keep ten lines of ten characters
// whatever stands on a square: a control byte (0x00..0x1F, 0x7F) is shown as its
// visible stand-in from the Control Pictures block (LF as U+240A, DEL as U+2421), so
// that no byte breaks a line or vanishes. Read back, a stand-in gives its byte again,
// whether the program wrote it or the user typed or pasted it: the stand-in is how the
// view spells that byte. A real control character gives its own byte too.
QString BytesToViewText(const std::string& bytes);
std::string ViewTextToBytes(const QString& text);

// A control character as its stand-in; any other character as it is.
QChar ViewCharacter(QChar character);
