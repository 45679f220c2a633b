// Joining the PDF writer's documents into one.
#include "render/pdf_join.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// What an object's dictionary is made of, as far as joining needs to know: names,
// strings (skipped whole, so that nothing inside one is taken for a reference),
// delimiters and the rest (numbers, keywords).
enum class TokenKind { Name, String, Delimiter, Regular };

struct Token {
  TokenKind kind;
  qsizetype begin;
  qsizetype end;
};

bool IsWhite(char c) {
  return c == '\0' || c == '\t' || c == '\n' || c == '\f' || c == '\r' || c == ' ';
}

bool IsDelimiter(char c) { return c != '\0' && std::strchr("()<>[]{}/%", c) != nullptr; }

// The tokens from begin to end, stopping after the keyword "stream": the data that
// follows it is copied as it is. dataAt is where the scan stopped.
std::vector<Token> Tokens(const QByteArray& bytes, qsizetype begin, qsizetype end,
                          qsizetype& dataAt) {
  std::vector<Token> tokens;
  const char* d = bytes.constData();
  qsizetype i = begin;
  while (i < end) {
    const char c = d[i];
    if (IsWhite(c)) {
      ++i;
    } else if (c == '%') {
      while (i < end && d[i] != '\n' && d[i] != '\r') ++i;
    } else if (c == '(') {
      const qsizetype start = i;
      int depth = 0;
      for (; i < end; ++i) {
        if (d[i] == '\\') {
          ++i;
        } else if (d[i] == '(') {
          ++depth;
        } else if (d[i] == ')' && --depth == 0) {
          ++i;
          break;
        }
      }
      tokens.push_back({TokenKind::String, start, std::min(i, end)});
    } else if ((c == '<' || c == '>') && i + 1 < end && d[i + 1] == c) {
      tokens.push_back({TokenKind::Delimiter, i, i + 2});
      i += 2;
    } else if (c == '<') {
      const qsizetype start = i;
      while (i < end && d[i] != '>') ++i;
      i = std::min(i + 1, end);
      tokens.push_back({TokenKind::String, start, i});
    } else if (c == '[' || c == ']' || c == '{' || c == '}') {
      tokens.push_back({TokenKind::Delimiter, i, i + 1});
      ++i;
    } else if (c == '/') {
      const qsizetype start = i++;
      while (i < end && !IsWhite(d[i]) && !IsDelimiter(d[i])) ++i;
      tokens.push_back({TokenKind::Name, start, i});
    } else if (IsDelimiter(c)) {
      ++i;  // a stray ")" or ">"
    } else {
      const qsizetype start = i;
      while (i < end && !IsWhite(d[i]) && !IsDelimiter(d[i])) ++i;
      tokens.push_back({TokenKind::Regular, start, i});
      if (i - start == 6 && std::memcmp(d + start, "stream", 6) == 0) {
        dataAt = i;
        return tokens;
      }
    }
  }
  dataAt = end;
  return tokens;
}

bool Is(const QByteArray& bytes, const Token& token, const char* text) {
  const auto length = static_cast<qsizetype>(std::strlen(text));
  return token.end - token.begin == length &&
         std::memcmp(bytes.constData() + token.begin, text, static_cast<std::size_t>(length)) == 0;
}

// A whole number of at most nine digits, or -1.
long long NumberOf(const QByteArray& bytes, const Token& token) {
  if (token.kind != TokenKind::Regular || token.end - token.begin > 9) return -1;
  long long number = 0;
  for (qsizetype i = token.begin; i < token.end; ++i) {
    const char c = bytes.at(i);
    if (c < '0' || c > '9') return -1;
    number = number * 10 + (c - '0');
  }
  return token.end > token.begin ? number : -1;
}

// The object a reference ending at token k ("N 0 R") names, or -1 when it is none.
long long ReferenceAt(const QByteArray& bytes, const std::vector<Token>& tokens, std::size_t k) {
  if (k < 2 || !Is(bytes, tokens[k], "R") || NumberOf(bytes, tokens[k - 1]) != 0) return -1;
  return NumberOf(bytes, tokens[k - 2]);
}

// The object the first of these names among the tokens refers to ("/Root 2 0 R"), or -1.
long long ReferenceAfter(const QByteArray& bytes, const std::vector<Token>& tokens,
                         const char* name) {
  for (std::size_t k = 0; k + 3 < tokens.size(); ++k) {
    if (tokens[k].kind == TokenKind::Name && Is(bytes, tokens[k], name))
      return ReferenceAt(bytes, tokens, k + 3);
  }
  return -1;
}

// A subset tag from an object's number, as the PDF writer makes its own: "Q" and five
// letters. Numbers differ, so tags do.
QByteArray SubsetTag(long long number) {
  QByteArray tag = "Q";
  for (int i = 0; i < 5; ++i) {
    tag += static_cast<char>('A' + number % 26);
    number /= 26;
  }
  return tag;
}

// A font's name without its subset tag ("/QSAAAA+DejaVuSans" is "DejaVuSans").
QByteArray UntaggedName(const QByteArray& bytes, const Token& token) {
  const QByteArray name = bytes.mid(token.begin + 1, token.end - token.begin - 1);
  if (name.size() > 7 && name.at(6) == '+' &&
      std::all_of(name.begin(), name.begin() + 6, [](char c) { return c >= 'A' && c <= 'Z'; }))
    return name.mid(7);
  return name;
}

struct Edit {
  qsizetype begin;
  qsizetype end;
  QByteArray text;
};

// bytes from begin to end with the edits (in order) that fall within that range made.
QByteArray Edited(const QByteArray& bytes, qsizetype begin, qsizetype end,
                  const std::vector<Edit>& edits) {
  QByteArray out;
  out.reserve(end - begin + 16 * static_cast<qsizetype>(edits.size()));
  qsizetype copied = begin;
  for (const Edit& edit : edits) {
    if (edit.begin < begin || edit.end > end) continue;
    out.append(bytes.constData() + copied, edit.begin - copied);
    out += edit.text;
    copied = edit.end;
  }
  out.append(bytes.constData() + copied, end - copied);
  return out;
}

// An entry of the cross-reference table for an object in use at this offset.
QByteArray Entry(qint64 offset) {
  char entry[32];
  std::snprintf(entry, sizeof entry, "%010lld 00000 n \n", static_cast<long long>(offset));
  return QByteArray(entry, 20);
}

struct PartObject {
  long long number;
  qsizetype begin;
  qsizetype end;
};

// The objects of a document, in the order they stand in it, from its cross-reference
// table; the table's start, and the trailer's tokens.
struct PartLayout {
  std::vector<PartObject> objects;
  qsizetype table = 0;
  std::vector<Token> trailer;
};

bool LayoutOf(const QByteArray& part, PartLayout& layout) {
  const qsizetype startxref = part.lastIndexOf("startxref");
  if (startxref < 0) return false;
  qsizetype dataAt = 0;
  const std::vector<Token> last = Tokens(part, startxref + 9, part.size(), dataAt);
  if (last.empty()) return false;
  const long long table = NumberOf(part, last.front());
  if (table <= 0 || table >= startxref) return false;
  layout.table = static_cast<qsizetype>(table);
  // "xref", "0 N", then N entries of 20 bytes: "OOOOOOOOOO GGGGG n" and an end of line.
  const std::vector<Token> head =
      Tokens(part, layout.table, std::min(layout.table + 40, startxref), dataAt);
  if (head.size() < 3 || !Is(part, head[0], "xref") || NumberOf(part, head[1]) != 0) return false;
  const long long count = NumberOf(part, head[2]);
  qsizetype entry = head[2].end;
  while (entry < startxref && (part.at(entry) == ' ' || part.at(entry) == '\r')) ++entry;
  if (count <= 0 || entry >= startxref || part.at(entry) != '\n') return false;
  ++entry;
  if (entry + count * 20 > startxref) return false;
  for (long long number = 0; number < count; ++number, entry += 20) {
    const char* line = part.constData() + entry;
    if (line[17] != 'n') continue;
    long long offset = 0;
    for (int i = 0; i < 10; ++i) offset = offset * 10 + (line[i] - '0');
    if (offset > 0 && offset < layout.table)
      layout.objects.push_back({number, static_cast<qsizetype>(offset), 0});
  }
  std::sort(layout.objects.begin(), layout.objects.end(),
            [](const PartObject& a, const PartObject& b) { return a.begin < b.begin; });
  for (std::size_t i = 0; i < layout.objects.size(); ++i) {
    layout.objects[i].end =
        i + 1 < layout.objects.size() ? layout.objects[i + 1].begin : layout.table;
  }
  layout.trailer = Tokens(part, entry, startxref, dataAt);
  return !layout.objects.empty();
}

}  // namespace

bool PdfJoin::Fail(const QString& error) {
  if (error_.isEmpty()) error_ = error;
  return false;
}

bool PdfJoin::Write(const QByteArray& bytes) {
  if (out_.write(bytes) != bytes.size()) return Fail(out_.errorString());
  written_ += bytes.size();
  return true;
}

bool PdfJoin::Add(const QByteArray& part) {
  if (!error_.isEmpty()) return false;
  const QString odd = QStringLiteral("a part of the document is not as the PDF writer writes one");
  PartLayout layout;
  if (!LayoutOf(part, layout)) return Fail(odd);

  // The part's own numbers, and the objects they stand for.
  long long highest = 0;
  for (const PartObject& object : layout.objects) highest = std::max(highest, object.number);
  std::vector<qsizetype> indexOf(static_cast<std::size_t>(highest) + 1, -1);
  for (std::size_t i = 0; i < layout.objects.size(); ++i)
    indexOf[static_cast<std::size_t>(layout.objects[i].number)] = static_cast<qsizetype>(i);
  struct Scanned {
    std::vector<Token> tokens;
    qsizetype dataAt = 0;
  };
  auto scan = [&](long long number, Scanned& scanned) {
    if (number < 0 || number > highest || indexOf[static_cast<std::size_t>(number)] < 0) return false;
    const PartObject& object = layout.objects[static_cast<std::size_t>(indexOf[static_cast<std::size_t>(number)])];
    scanned.tokens = Tokens(part, object.begin, object.end, scanned.dataAt);
    const std::vector<Token>& t = scanned.tokens;
    return t.size() >= 3 && NumberOf(part, t[0]) == number && NumberOf(part, t[1]) == 0 &&
           Is(part, t[2], "obj");
  };

  const long long root = ReferenceAfter(part, layout.trailer, "/Root");
  const long long info = ReferenceAfter(part, layout.trailer, "/Info");
  Scanned catalogue;
  if (!scan(root, catalogue)) return Fail(odd);
  const long long tree = ReferenceAfter(part, catalogue.tokens, "/Pages");
  Scanned pages;
  if (!scan(tree, pages)) return Fail(odd);

  // New numbers: the first part's information and catalogue keep 1 and 2, every page
  // tree becomes the joined one (3), and everything else follows on from what is there.
  const bool first = !started_;
  if (first) info_ = info >= 0 && info <= highest && indexOf[static_cast<std::size_t>(info)] >= 0;
  const qint64 base = objects_;  // this part's objects are numbered from here
  constexpr long long kDropped = -2;
  std::vector<long long> renumbered(static_cast<std::size_t>(highest) + 1, -1);
  renumbered[static_cast<std::size_t>(root)] = first ? 2 : kDropped;
  if (info >= 0 && info <= highest) renumbered[static_cast<std::size_t>(info)] = first ? 1 : kDropped;
  renumbered[static_cast<std::size_t>(tree)] = 3;
  for (long long number = 0; number <= highest; ++number) {
    long long& to = renumbered[static_cast<std::size_t>(number)];
    if (to != -1 || indexOf[static_cast<std::size_t>(number)] < 0) continue;
    to = objects_++;
  }
  std::vector<qint64> placed(static_cast<std::size_t>(objects_ - base), 0);
  QByteArray kidReferences;

  // The edits of one object: every reference renumbered, every embedded font tagged
  // after the number of its descriptor.
  QByteArray fontName;  // the font whose descriptor came last, untagged
  QByteArray fontTag;
  auto editsOf = [&](const Scanned& scanned, long long number, std::vector<Edit>& edits) {
    const std::vector<Token>& t = scanned.tokens;
    edits.push_back({t[0].begin, t[0].end, QByteArray::number(number)});
    for (std::size_t k = 3; k < t.size(); ++k) {
      const long long to = ReferenceAt(part, t, k);
      if (to >= 0) {
        if (to > highest || renumbered[static_cast<std::size_t>(to)] < 0) return false;
        edits.push_back({t[k - 2].begin, t[k].end,
                         QByteArray::number(renumbered[static_cast<std::size_t>(to)]) + " 0 R"});
        continue;
      }
      if (t[k].kind != TokenKind::Name || k + 1 >= t.size() || t[k + 1].kind != TokenKind::Name)
        continue;
      if (Is(part, t[k], "/FontName")) {
        fontName = UntaggedName(part, t[k + 1]);
        fontTag = SubsetTag(number);
        edits.push_back({t[k + 1].begin, t[k + 1].end, '/' + fontTag + '+' + fontName});
        ++k;
      } else if (Is(part, t[k], "/BaseFont") && !fontTag.isEmpty() &&
                 UntaggedName(part, t[k + 1]) == fontName) {
        edits.push_back({t[k + 1].begin, t[k + 1].end, '/' + fontTag + '+' + fontName});
        ++k;
      }
    }
    return true;
  };

  QByteArray out;
  if (first) out = part.left(layout.objects.front().begin);  // the header
  for (const PartObject& object : layout.objects) {
    const long long to = renumbered[static_cast<std::size_t>(object.number)];
    if (to == kDropped) continue;
    Scanned scanned;
    if (!scan(object.number, scanned)) return Fail(odd);
    std::vector<Edit> edits;
    if (!editsOf(scanned, to, edits)) return Fail(odd);
    if (object.number == tree) {
      // "/Kids [...]" and then "/Count N": the kids are taken in order, and the first
      // part's tree is kept for the end, where all of them and their count are known.
      const std::vector<Token>& t = scanned.tokens;
      std::size_t kids = 0;
      while (kids + 1 < t.size() && !(t[kids].kind == TokenKind::Name && Is(part, t[kids], "/Kids"))) ++kids;
      if (kids + 1 >= t.size() || !Is(part, t[kids + 1], "[")) return Fail(odd);
      std::size_t close = kids + 2;
      for (; close < t.size() && !Is(part, t[close], "]"); ++close) {
        const long long kid = ReferenceAt(part, t, close);
        if (kid < 0) continue;
        kidReferences += QByteArray::number(renumbered[static_cast<std::size_t>(kid)]) + " 0 R\n";
        ++pages_;
      }
      std::size_t count = close;
      while (count + 1 < t.size() && !(t[count].kind == TokenKind::Name && Is(part, t[count], "/Count"))) ++count;
      if (count + 1 >= t.size() || NumberOf(part, t[count + 1]) < 0) return Fail(odd);
      if (first) {
        treeHead_ = Edited(part, object.begin, t[kids + 1].begin, edits);
        treeMiddle_ = Edited(part, t[close].end, t[count + 1].begin, edits);
        treeTail_ = Edited(part, t[count + 1].end, object.end, edits);
      }
      continue;
    }
    const qint64 at = written_ + out.size();
    if (to < base) {
      catalogue_[to - 1] = at;
    } else {
      placed[static_cast<std::size_t>(to - base)] = at;
    }
    out += Edited(part, object.begin, object.end, edits);
  }
  started_ = true;
  QByteArray entries;
  entries.reserve(20 * static_cast<qsizetype>(placed.size()));
  for (const qint64 at : placed) entries += Entry(at);
  return Write(out) && Spill(entries_, entries) && Spill(kids_, kidReferences);
}

bool PdfJoin::Spill(std::unique_ptr<QTemporaryFile>& file, const QByteArray& bytes) {
  if (!file) {
    file = std::make_unique<QTemporaryFile>();
    if (!file->open()) return Fail(QStringLiteral("a temporary file: ") + file->errorString());
  }
  if (file->write(bytes) != bytes.size()) return Fail(QStringLiteral("a temporary file: ") + file->errorString());
  return true;
}

bool PdfJoin::WriteSpilled(QTemporaryFile* file) {
  if (file == nullptr) return true;
  if (!file->seek(0)) return Fail(QStringLiteral("a temporary file: ") + file->errorString());
  constexpr qint64 kPiece = 1 << 20;
  for (qint64 left = file->size(); left > 0;) {
    const QByteArray piece = file->read(std::min(left, kPiece));
    if (piece.isEmpty()) return Fail(QStringLiteral("a temporary file: ") + file->errorString());
    if (!Write(piece)) return false;
    left -= piece.size();
  }
  return true;
}

bool PdfJoin::Finish() {
  if (!error_.isEmpty()) return false;
  if (!started_) return Fail(QStringLiteral("a document of no parts"));
  const qint64 tree = written_;
  if (!Write(treeHead_ + "[\n") || !WriteSpilled(kids_.get())) return false;
  if (!Write(']' + treeMiddle_ + QByteArray::number(pages_) + treeTail_)) return false;
  const qint64 table = written_;
  QByteArray head = "xref\n0 " + QByteArray::number(objects_) + "\n0000000000 65535 f \n";
  // Without the information dictionary its number stays free.
  head += catalogue_[0] > 0 ? Entry(catalogue_[0]) : QByteArray("0000000000 00000 f \n");
  head += Entry(catalogue_[1]) + Entry(tree);
  if (!Write(head) || !WriteSpilled(entries_.get())) return false;
  return Write("trailer\n<<\n/Size " + QByteArray::number(objects_) + " \n" +
               (info_ ? "/Info 1 0 R\n" : "") + "/Root 2 0 R\n>>\nstartxref\n" +
               QByteArray::number(table) + " \n%%EOF\n");
}
