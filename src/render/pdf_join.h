// Documents of the PDF writer joined into one, their pages one after another.
#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <QTemporaryFile>
#include <memory>

// A part read for joining: where its objects stand and what in them is numbered. Read
// on whichever thread made the part, so that the thread that joins the parts in order
// only renumbers and copies.
class PdfPart {
 public:
  PdfPart();
  // Read at once, or, without read, only when it is joined (a document of one part is
  // never joined).
  explicit PdfPart(QByteArray bytes, bool read = true);
  ~PdfPart();
  PdfPart(PdfPart&&) noexcept;
  PdfPart& operator=(PdfPart&&) noexcept;

  const QByteArray& Bytes() const { return bytes_; }

  struct Layout;  // what joining found in it

 private:
  friend class PdfJoin;
  QByteArray bytes_;
  bool read_ = false;
  // Once read; none when it is not a document as the writer writes one.
  std::unique_ptr<Layout> layout_;
};

// The pages of a long worksheet are drawn in parts, each a document of its own, so that
// the parts can be drawn at once; this writes them out as one document. Each part's
// objects are copied as they are, numbered anew, and its pages go under one page tree.
// The parts' embedded fonts stay theirs (the glyphs of a font subset are numbered by the
// part that made it), each named with a subset tag of its own. The document's
// information and catalogue are the first part's.
//
// Each part is written as it is added. Its entries of the cross-reference table and its
// pages' references go to temporary files until the end, so that a document of any
// length is joined in the memory of one part.
class PdfJoin {
 public:
  explicit PdfJoin(QIODevice& out) : out_(out) {}

  // Writes the pages of the next part and all they use. False when the part is not a
  // document as the PDF writer writes one, or when it cannot be written: Error() says
  // which, and nothing more is to be added.
  bool Add(const PdfPart& part);
  bool Add(const QByteArray& part) { return Add(PdfPart(part)); }
  // The page tree, the cross-reference table and the trailer, after the last part.
  bool Finish();

  const QString& Error() const { return error_; }

 private:
  bool Fail(const QString& error);
  bool Write(const QByteArray& bytes);
  // Appends bytes to a temporary file, made when first needed.
  bool Spill(std::unique_ptr<QTemporaryFile>& file, const QByteArray& bytes);
  // Writes out what was spilled to the file, in pieces.
  bool WriteSpilled(QTemporaryFile* file);

  QIODevice& out_;
  QString error_;
  bool started_ = false;
  bool info_ = false;             // the first part has its information dictionary
  qint64 written_ = 0;            // bytes written so far
  qint64 objects_ = 4;            // the next object's number: 1 to 3 are the first part's
  qint64 catalogue_[2] = {0, 0};  // where the information (1) and the catalogue (2) are
  qint64 pages_ = 0;
  std::unique_ptr<QTemporaryFile> entries_;  // the table's entries from object 4 on
  std::unique_ptr<QTemporaryFile> kids_;     // the page tree's references, in order
  // The first part's page tree, written last: what comes before its kids, between them
  // and their count, and after that.
  QByteArray treeHead_;
  QByteArray treeMiddle_;
  QByteArray treeTail_;
};
