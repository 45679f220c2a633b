// Board bytes to the characters a text box shows, and back.
#pragma once

#include <QString>
#include <string>

// Board bytes to the characters a text box shows, and back ("?" for a character the
// single-byte encoding lacks).
QString BytesToQString(const std::string& bytes);
std::string QStringToBytes(const QString& text);
