// The program's 0x00BBGGRR colours as Qt colours.
#pragma once

#include <QColor>

#include "base/colour.h"

// The colour a value 0x00BBGGRR stands for. The system-colour codes -1..-21 take the
// matching colour of the application's palette; the palette forms (0x01 or 0x02 in
// the top byte) use their low three bytes.
QColor ToQColor(Colour colour);

// The value of a colour chosen in a colour dialog.
Colour FromQColor(const QColor& colour);
