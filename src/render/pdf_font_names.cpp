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

QByteArray WithSubsetTags(const QByteArray& pdf) {
  const std::vector<Insertion> insertions = TagInsertions(pdf);
  if (insertions.empty()) return pdf;
  const qsizetype startxref = pdf.lastIndexOf("startxref\n");
  if (startxref < 0) return pdf;
  bool number = false;
  const qsizetype xref =
      pdf.mid(startxref + 10, pdf.indexOf('\n', startxref + 10) - startxref - 10).trimmed().toLongLong(&number);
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
                    static_cast<long long>(offset + ShiftOf(insertions, offset)));
      line.replace(0, 10, digits);
    }
    tagged += line;
    entry += 20;
  }
  tagged += pdf.mid(entry, startxref - entry);
  tagged += "startxref\n" + QByteArray::number(xref + ShiftOf(insertions, xref)) + " \n%%EOF\n";
  return tagged;
}

