// The converter's drawing part on Qt's GUI module.
#pragma once

#include "convert/drawing_part.h"

// Keeps the toolkit's own notes off standard error, leaving only its fatal errors: the
// converter reports its failures itself.
void QuietToolkitMessages();
