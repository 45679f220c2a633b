// The embedded fonts of a PDF document named as the subsets they are.
#pragma once

#include <QByteArray>

// Qt writes each embedded font's descriptor with a subset tag ("QNAAAA+DejaVuSans") but
// names the font itself without it, so readers such as pdffonts take the subset for the
// whole font. This gives the font dictionaries the tag of their descriptor and mends the
// cross-reference table for the bytes that moved. A document of another shape is
// answered as it is.
QByteArray WithSubsetTags(const QByteArray& pdf);
