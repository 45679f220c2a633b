// The embedded fonts of a PDF document named as the subsets they are.
#pragma once

#include <QByteArray>
#include <QIODevice>

// Qt writes each embedded font's descriptor with a subset tag ("QNAAAA+DejaVuSans") but
// names the font itself without it, so readers such as pdffonts take the subset for the
// whole font. This gives the font dictionaries the tag of their descriptor and mends the
// cross-reference table for the bytes that moved. A document of another shape is
// answered as it is.
QByteArray WithSubsetTags(const QByteArray& pdf);

// The same for a document written into a file (open for reading and writing), which
// only grows: only its end is held in memory. False when the file cannot be read or
// written; the file then holds what it could.
bool WithSubsetTags(QIODevice& file);
