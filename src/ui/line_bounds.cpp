// Fitting text typed or pasted into the plain-text view within its line bound.
#include "ui/line_bounds.h"

#include <algorithm>

bool FitInsertion(QString& text, const InsertionPlace& place, const LineBounds& bounds) {
  const int maxBreaks = std::max(0, bounds.maxLines - place.otherLines - 1);
  QString fitted;
  fitted.reserve(
      std::min<qsizetype>(text.size(), qsizetype(bounds.maxLineLength + 1) * (maxBreaks + 1)));
  bool cut = false;
  int breaks = 0;
  qsizetype start = 0;
  while (start <= text.size()) {
    qsizetype end = text.indexOf(QChar('\n'), start);
    const bool last = end < 0 || breaks == maxBreaks;
    if (end >= 0 && breaks == maxBreaks) cut = true;  // lines beyond the count
    if (end < 0) end = text.size();
    int room = bounds.maxLineLength - (breaks == 0 ? place.before : 0) - (last ? place.after : 0);
    room = std::max(room, 0);
    const qsizetype length = end - start;
    if (length > room) cut = true;
    fitted += QStringView(text).mid(start, std::min<qsizetype>(length, room));
    if (last) break;
    fitted += QChar('\n');
    ++breaks;
    start = end + 1;
  }
  text = std::move(fitted);
  return cut;
}
