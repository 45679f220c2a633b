// Documents of the PDF writer joined into one.
#include "render/pdf_join.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <map>
#include <set>

namespace {

// A document of pages that say which part and page they are, in two faces.
QByteArray Part(int part, int pages) {
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  {
    QPdfWriter writer(&buffer);
    writer.setTitle(QStringLiteral("Part %1").arg(part));
    QPainter painter(&writer);
    for (int page = 1; page <= pages; ++page) {
      if (page > 1) writer.newPage();
      painter.setFont(QFont(QStringLiteral("DejaVu Sans"), 12));
      painter.drawText(QPointF(100, 100), QStringLiteral("Part %1 page %2").arg(part).arg(page));
      painter.setFont(QFont(QStringLiteral("DejaVu Serif"), 12, QFont::Bold));
      painter.drawText(QPointF(100, 300), QStringLiteral("serif %1").arg(part * 10 + page));
    }
  }
  return buffer.data();
}

QByteArray Joined(const std::vector<QByteArray>& parts) {
  QByteArray joined;
  QBuffer out(&joined);
  out.open(QIODevice::WriteOnly);
  PdfJoin join(out);
  for (const QByteArray& part : parts) EXPECT_TRUE(join.Add(part)) << join.Error().toStdString();
  EXPECT_TRUE(join.Finish()) << join.Error().toStdString();
  return joined;
}

// The objects of a document by number, each from its header to the next object, as its
// cross-reference table places them; empty when an entry does not point at the header
// of its own object.
std::map<int, QByteArray> Objects(const QByteArray& pdf) {
  std::map<int, QByteArray> objects;
  const qsizetype startxref = pdf.lastIndexOf("startxref\n");
  const qsizetype table = pdf.mid(startxref + 10, pdf.indexOf('\n', startxref + 10) - startxref - 10).trimmed().toLongLong();
  if (!pdf.mid(table).startsWith("xref\n0 ")) return {};
  const qsizetype head = pdf.indexOf('\n', table + 5);
  const int count = pdf.mid(table + 7, head - table - 7).trimmed().toInt();
  for (int number = 1; number < count; ++number) {
    const QByteArray entry = pdf.mid(head + 1 + 20 * number, 20);
    if (entry.at(17) != 'n') continue;
    const qsizetype at = entry.left(10).toLongLong();
    if (!pdf.mid(at).startsWith(QByteArray::number(number) + " 0 obj")) return {};
    objects[number] = pdf.mid(at, pdf.indexOf("endobj", at) - at);
  }
  return objects;
}

std::vector<int> References(const QByteArray& text) {
  std::vector<int> numbers;
  static const QRegularExpression reference(QStringLiteral("(\\d+) 0 R"));
  for (const auto& match : reference.globalMatch(QString::fromLatin1(text))) numbers.push_back(match.captured(1).toInt());
  return numbers;
}

QByteArray Value(const QByteArray& object, const char* key) {
  const QRegularExpression value(QStringLiteral("%1 ([^\\n]*)").arg(QRegularExpression::escape(QString::fromLatin1(key))));
  return value.match(QString::fromLatin1(object)).captured(1).trimmed().toLatin1();
}

// The parts' pages come one after another under one page tree, every object where the
// table says, and each part's fonts named with tags of their own.
TEST(PdfJoinTest, PartsBecomeOneDocumentOfAllTheirPagesInOrder) {
  const QByteArray pdf = Joined({Part(1, 2), Part(2, 1), Part(3, 3)});
  const std::map<int, QByteArray> objects = Objects(pdf);
  ASSERT_FALSE(objects.empty()) << "the cross-reference table is wrong";
  ASSERT_TRUE(pdf.startsWith("%PDF-1.4\n"));
  ASSERT_TRUE(pdf.endsWith("%%EOF\n"));

  // Every reference is to an object the document holds.
  for (const auto& [number, object] : objects) {
    const QByteArray dictionary = object.left(object.indexOf("stream"));
    for (const int to : References(dictionary.mid(dictionary.indexOf("obj"))))
      EXPECT_TRUE(objects.count(to)) << number << " refers to " << to;
  }
  const QByteArray trailer = pdf.mid(pdf.lastIndexOf("trailer"));
  EXPECT_NE(trailer.indexOf("/Info 1 0 R"), -1) << trailer.toStdString();
  EXPECT_NE(objects.at(1).indexOf(QByteArray::fromHex("005000610072007400200031")), -1)
      << "the first part's title";
  ASSERT_NE(trailer.indexOf("/Root 2 0 R"), -1) << trailer.toStdString();
  const int tree = References(Value(objects.at(2), "/Pages")).at(0);
  const QByteArray pages = objects.at(tree);
  EXPECT_EQ(Value(pages, "/Count"), "6");
  const std::vector<int> kids = References(pages);
  ASSERT_EQ(kids.size(), 6u);
  for (const int kid : kids) {
    EXPECT_NE(objects.at(kid).indexOf("/Type /Page\n"), -1);
    EXPECT_EQ(References(Value(objects.at(kid), "/Parent")), std::vector<int>{tree});
  }

  // Two faces a part: six fonts, each descriptor's name its own, and each font named as
  // its descriptor names it.
  std::set<QByteArray> named;
  for (const auto& [number, object] : objects) {
    if (object.indexOf("/Type /FontDescriptor") < 0) continue;
    const QByteArray name = Value(object, "/FontName");
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^/[A-Z]{6}\\+")).match(QString::fromLatin1(name)).hasMatch()) << name.toStdString();
    EXPECT_TRUE(named.insert(name).second) << name.toStdString() << " twice";
  }
  EXPECT_EQ(named.size(), 6u);
  int fonts = 0;
  for (const auto& [number, object] : objects) {
    if (object.indexOf("/Type /Font\n") < 0) continue;
    ++fonts;
    EXPECT_TRUE(named.count(Value(object, "/BaseFont"))) << object.toStdString();
  }
  EXPECT_EQ(fonts, 12);  // a Type 0 font and its descendant for each

  // A reader finds the pages' text in order.
  if (QStandardPaths::findExecutable("pdftotext").isEmpty()) GTEST_SKIP() << "poppler-utils is not installed";
  QTemporaryDir folder;
  QFile file(folder.filePath("joined.pdf"));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(pdf);
  file.close();
  QProcess text;
  text.start("pdftotext", {file.fileName(), "-"});
  ASSERT_TRUE(text.waitForFinished(60000));
  EXPECT_EQ(text.readAllStandardError(), "");
  const QString read = QString::fromUtf8(text.readAllStandardOutput()).simplified();
  EXPECT_EQ(read,
            "Part 1 page 1 serif 11 Part 1 page 2 serif 12 Part 2 page 1 serif 21 "
            "Part 3 page 1 serif 31 Part 3 page 2 serif 32 Part 3 page 3 serif 33");
}

TEST(PdfJoinTest, WhatIsNoDocumentOfTheWriterIsRefused) {
  for (const QByteArray& odd : {QByteArray("not a document"), Part(1, 1).left(600),
                                Part(1, 1).replace("/Pages 3 0 R", "/Pages 99 0 R")}) {
    QByteArray joined;
    QBuffer out(&joined);
    out.open(QIODevice::WriteOnly);
    PdfJoin join(out);
    EXPECT_FALSE(join.Add(odd));
    EXPECT_FALSE(join.Error().isEmpty());
    EXPECT_FALSE(join.Add(Part(2, 1))) << "nothing more is added";
    EXPECT_FALSE(join.Finish());
  }
}

}  // namespace
