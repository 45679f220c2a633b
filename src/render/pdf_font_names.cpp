// Giving the font dictionaries of a PDF document their subset tags.
#include "render/pdf_font_names.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

struct Insertion {
  qsizetype at;  // in the original bytes
  QByteArray text;
};

// How far a byte of the original document moves: the length of everything inserted
// before it.
qsizetype ShiftOf(const std::vector<Insertion>& insertions, qsizetype offset) {
  qsizetype shift = 0;
  for (const Insertion& insertion : insertions) {
    if (insertion.at < offset) shift += insertion.text.size();
  }
  return shift;
}

// A font's descriptor comes just before its two font dictionaries: each "/BaseFont /NAME"
// that follows a "/FontName /TAG+NAME" takes that tag.
std::vector<Insertion> TagInsertions(const QByteArray& pdf) {
  static const QByteArray kFontName = "/FontName /";
  static const QByteArray kBaseFont = "/BaseFont /";
  std::vector<Insertion> insertions;
  QByteArray tag;   // "QNAAAA+"
  QByteArray name;  // "DejaVuSans"
  for (qsizetype at = 0; at < pdf.size();) {
    const qsizetype descriptor = pdf.indexOf(kFontName, at);
    const qsizetype font = pdf.indexOf(kBaseFont, at);
    if (descriptor < 0 && font < 0) break;
    if (descriptor >= 0 && (font < 0 || descriptor < font)) {
      const qsizetype start = descriptor + kFontName.size();
      const qsizetype end = pdf.indexOf('\n', start);
      const qsizetype plus = pdf.indexOf('+', start);
      if (end < 0) break;
      tag.clear();
      name.clear();
      if (plus > start && plus < end && plus - start == 6) {
        tag = pdf.mid(start, plus - start + 1);
        name = pdf.mid(plus + 1, end - plus - 1);
      }
      at = end;
      continue;
    }
    const qsizetype start = font + kBaseFont.size();
    const qsizetype end = pdf.indexOf('\n', start);
    if (end < 0) break;
    if (!tag.isEmpty() && pdf.mid(start, end - start) == name) insertions.push_back({start, tag});
    at = end;
  }
  return insertions;
}

}  // namespace

namespace {

// The document from its byte base on (pdf; what comes before base holds no font
// dictionary), tagged; pdf as it is when the document has another shape. The offsets in
// the cross-reference table count from the document's start.
QByteArray TaggedFrom(const QByteArray& pdf, qsizetype base) {
  const std::vector<Insertion> insertions = TagInsertions(pdf);
  if (insertions.empty()) return pdf;
  const qsizetype startxref = pdf.lastIndexOf("startxref\n");
  if (startxref < 0) return pdf;
  bool number = false;
  const qsizetype xref =
      pdf.mid(startxref + 10, pdf.indexOf('\n', startxref + 10) - startxref - 10).trimmed().toLongLong(&number) -
      base;
  if (!number || xref <= 0 || xref >= startxref || !pdf.mid(xref).startsWith("xref\n")) return pdf;
  for (const Insertion& insertion : insertions) {
    if (insertion.at >= xref) return pdf;
  }

  QByteArray tagged;
  tagged.reserve(pdf.size() + static_cast<qsizetype>(insertions.size()) * 8);
  qsizetype copied = 0;
  for (const Insertion& insertion : insertions) {
    tagged += pdf.mid(copied, insertion.at - copied);
    tagged += insertion.text;
    copied = insertion.at;
  }
  tagged += pdf.mid(copied, xref - copied);

  // The table: "xref", "0 N", then N entries of 20 bytes, "OOOOOOOOOO GGGGG n \n".
  const qsizetype header = pdf.indexOf('\n', xref + 5);
  if (header < 0) return pdf;
  tagged += pdf.mid(xref, header + 1 - xref);
  qsizetype entry = header + 1;
  while (entry + 20 <= startxref && (pdf.at(entry + 17) == 'n' || pdf.at(entry + 17) == 'f')) {
    QByteArray line = pdf.mid(entry, 20);
    if (line.at(17) == 'n') {
      const qsizetype offset = line.left(10).toLongLong();
      char digits[16];
      std::snprintf(digits, sizeof digits, "%010lld",
                    static_cast<long long>(offset + ShiftOf(insertions, offset - base)));
      line.replace(0, 10, digits);
    }
    tagged += line;
    entry += 20;
  }
  tagged += pdf.mid(entry, startxref - entry);
  tagged += "startxref\n" + QByteArray::number(base + xref + ShiftOf(insertions, xref)) + " \n%%EOF\n";
  return tagged;
}

}  // namespace

QByteArray WithSubsetTags(const QByteArray& pdf) { return TaggedFrom(pdf, 0); }

bool WithSubsetTags(QIODevice& file) {
  // Qt writes the fonts last, then the cross-reference table. Only the part from the
  // first font entry to the table is read into memory; the table (20 bytes an object,
  // megabytes for a long document) is checked and then moved in pieces, from its end, so
  // that what is written never lands on what is still to be read.
  static const QByteArray kMarks[] = {"/FontName /", "/BaseFont /"};
  constexpr qint64 kPiece = 1 << 20;
  constexpr qint64 kOverlap = 16;  // longer than a mark, so that none is cut in two
  constexpr qint64 kEntry = 20;    // "OOOOOOOOOO GGGGG n \n"
  const qint64 size = file.size();
  qint64 first = -1;
  for (qint64 at = 0; at < size && first < 0; at += kPiece) {
    if (!file.seek(at)) return false;
    const QByteArray piece = file.read(std::min(kPiece + kOverlap, size - at));
    for (const QByteArray& mark : kMarks) {
      const qsizetype found = piece.indexOf(mark);
      if (found >= 0 && (first < 0 || at + found < first)) first = at + found;
    }
  }
  if (first < 0) return true;

  // The end: "startxref\nX \n%%EOF\n".
  const qint64 endAt = std::max<qint64>(first, size - 64);
  if (!file.seek(endAt)) return false;
  const QByteArray end = file.read(size - endAt);
  const qsizetype startxrefIn = end.lastIndexOf("startxref\n");
  if (startxrefIn < 0) return true;
  const qint64 startxref = endAt + startxrefIn;
  bool number = false;
  const qint64 xref =
      end.mid(startxrefIn + 10, end.indexOf('\n', startxrefIn + 10) - startxrefIn - 10).trimmed().toLongLong(&number);
  if (!number || xref <= first || xref >= startxref) return true;

  if (!file.seek(first)) return false;
  const QByteArray fonts = file.read(xref - first);
  if (fonts.size() != xref - first) return false;
  const std::vector<Insertion> insertions = TagInsertions(fonts);
  if (insertions.empty()) return true;
  qint64 shift = 0;
  for (const Insertion& insertion : insertions) shift += insertion.text.size();

  // The table's head, "xref\n0 N\n", and its entries up to the first that is none.
  if (!file.seek(xref)) return false;
  const QByteArray head = file.read(std::min<qint64>(64, startxref - xref));
  const qsizetype headEnd = head.startsWith("xref\n") ? head.indexOf('\n', 5) : -1;
  if (headEnd < 0) return true;
  const qint64 entriesAt = xref + headEnd + 1;
  qint64 entries = 0;
  for (qint64 at = entriesAt; at + kEntry <= startxref;) {
    if (!file.seek(at)) return false;
    const qint64 count = std::min<qint64>((startxref - at) / kEntry, kPiece / kEntry);
    const QByteArray piece = file.read(count * kEntry);
    qint64 i = 0;
    while (i < count && (piece.at(i * kEntry + 17) == 'n' || piece.at(i * kEntry + 17) == 'f')) ++i;
    entries += i;
    if (i < count) break;
    at += count * kEntry;
  }
  const qint64 entriesEnd = entriesAt + entries * kEntry;
  if (!file.seek(entriesEnd)) return false;
  QByteArray trailer = file.read(startxref - entriesEnd);
  trailer += "startxref\n" + QByteArray::number(xref + ShiftOf(insertions, xref - first)) + " \n%%EOF\n";

  // Written from the end backwards: the trailer, the entries a piece at a time, the
  // table's head, and last the tagged fonts over where the table began.
  if (!file.seek(entriesEnd + shift) || file.write(trailer) != trailer.size()) return false;
  for (qint64 done = entries; done > 0;) {
    const qint64 count = std::min<qint64>(done, kPiece / kEntry);
    const qint64 at = entriesAt + (done - count) * kEntry;
    if (!file.seek(at)) return false;
    QByteArray piece = file.read(count * kEntry);
    if (piece.size() != count * kEntry) return false;
    for (qint64 i = 0; i < count; ++i) {
      char* line = piece.data() + i * kEntry;
      if (line[17] != 'n') continue;
      const qint64 offset = QByteArray(line, 10).toLongLong();
      char digits[16];
      std::snprintf(digits, sizeof digits, "%010lld",
                    static_cast<long long>(offset + ShiftOf(insertions, offset - first)));
      std::copy(digits, digits + 10, line);
    }
    if (!file.seek(at + shift) || file.write(piece) != piece.size()) return false;
    done -= count;
  }
  const QByteArray tableHead = head.left(headEnd + 1);
  if (!file.seek(xref + shift) || file.write(tableHead) != tableHead.size()) return false;
  QByteArray tagged;
  tagged.reserve(fonts.size() + shift);
  qsizetype copied = 0;
  for (const Insertion& insertion : insertions) {
    tagged += fonts.mid(copied, insertion.at - copied);
    tagged += insertion.text;
    copied = insertion.at;
  }
  tagged += fonts.mid(copied);
  return file.seek(first) && file.write(tagged) == tagged.size();
}
