// The key sheet of a worksheet: each diagram's number with its answer.
#pragma once

#include <QPagedPaintDevice>
#include <QPainter>
#include <QStringList>

// Paints "Answers" and one line "3. bm Qg6" per entry on the device's current page, in
// as many columns as the lines need, and on further pages when one page is not enough.
// Entries are numbered as the diagrams are, from 1; an empty one is left out.
void PaintAnswerPages(QPainter& painter, QPagedPaintDevice& device, const QStringList& answers);
