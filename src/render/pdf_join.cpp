// Joining the PDF writer's documents into one.
#include "render/pdf_join.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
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

bool IsDelimiter(char c) {
  switch (c) {
    case '(':
    case ')':
    case '<':
    case '>':
    case '[':
    case ']':
    case '{':
    case '}':
    case '/':
    case '%':
      return true;
    default:
      return false;
  }
}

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

// Where a font's name stands without its subset tag: "/QSAAAA+DejaVuSans" from the "D".
qsizetype UntaggedBegin(const QByteArray& bytes, const Token& token) {
  const qsizetype name = token.begin + 1;
  const char* d = bytes.constData();
  if (token.end - name > 7 && d[name + 6] == '+' &&
      std::all_of(d + name, d + name + 6, [](char c) { return c >= 'A' && c <= 'Z'; }))
    return name + 7;
  return name;
}

bool SameBytes(const QByteArray& bytes, qsizetype a, qsizetype aEnd, qsizetype b, qsizetype bEnd) {
  return aEnd - a == bEnd - b && std::memcmp(bytes.constData() + a, bytes.constData() + b,
                                             static_cast<std::size_t>(aEnd - a)) == 0;
}

// An entry of the cross-reference table for an object in use at this offset.
QByteArray Entry(qint64 offset) {
  char entry[32];
  std::snprintf(entry, sizeof entry, "%010lld 00000 n \n", static_cast<long long>(offset));
  return QByteArray(entry, 20);
}

}  // namespace

// What is numbered in a part: where each number, reference and font name stands, which
// object it names in the part's own numbering, and what the page tree holds.
struct PdfPart::Layout {
  enum class SiteKind : std::uint8_t {
    Number,     // the object's own number, in "N 0 obj"
    Reference,  // "N 0 R"
    FontName,   // a font's name, tagged after the number of its descriptor
  };
  struct Site {
    qsizetype begin;
    qsizetype end;
    SiteKind kind;
    long long number;     // the object it names (for a font name, its descriptor)
    qsizetype nameBegin;  // for a font name, where it stands untagged (it ends at end)
  };
  struct Object {
    long long number;
    qsizetype begin;
    qsizetype end;
    bool readable;      // "N 0 obj" as the table says, its sites found
    std::size_t sites;  // its first site
    std::size_t siteEnd;
  };
  std::vector<Object> objects;  // in the order they stand in the part
  std::vector<Site> sites;
  std::vector<qsizetype> indexOf;  // by number, the object's index; -1 for none
  long long highest = 0;
  long long root = -1;
  long long info = -1;
  long long tree = -1;
  // The page tree: its kids in order, and where its text stands around them and their
  // count ("... /Kids [" kids "] ... /Count " N " ...").
  std::vector<long long> kids;
  qsizetype kidsOpen = 0;
  qsizetype kidsClose = 0;
  qsizetype countBegin = 0;
  qsizetype countEnd = 0;

  bool Present(long long number) const {
    return number >= 0 && number <= highest && indexOf[static_cast<std::size_t>(number)] >= 0;
  }
};

namespace {

using Layout = PdfPart::Layout;
using SiteKind = PdfPart::Layout::SiteKind;

// The objects of a document, in the order they stand in it, from its cross-reference
// table; the table's start, and the trailer's tokens.
struct PartLayout {
  std::vector<Layout::Object> objects;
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
      layout.objects.push_back({number, static_cast<qsizetype>(offset), 0, false, 0, 0});
  }
  std::sort(layout.objects.begin(), layout.objects.end(),
            [](const Layout::Object& a, const Layout::Object& b) { return a.begin < b.begin; });
  for (std::size_t i = 0; i < layout.objects.size(); ++i) {
    layout.objects[i].end =
        i + 1 < layout.objects.size() ? layout.objects[i + 1].begin : layout.table;
  }
  layout.trailer = Tokens(part, entry, startxref, dataAt);
  return !layout.objects.empty();
}

// The object's sites, as joining numbers them: its own number, every reference, and
// the names of its embedded fonts (the descriptor's and the font dictionaries' that
// follow it with the same name). Where the last descriptor's name stands untagged, and
// its number, are carried from object to object in their order.
void FindSites(const QByteArray& part, const std::vector<Token>& t, long long number,
               Layout& layout, qsizetype& fontBegin, qsizetype& fontEnd, long long& descriptor) {
  layout.sites.push_back({t[0].begin, t[0].end, SiteKind::Number, number, 0});
  for (std::size_t k = 3; k < t.size(); ++k) {
    const long long to = ReferenceAt(part, t, k);
    if (to >= 0) {
      layout.sites.push_back({t[k - 2].begin, t[k].end, SiteKind::Reference, to, 0});
      continue;
    }
    if (t[k].kind != TokenKind::Name || k + 1 >= t.size() || t[k + 1].kind != TokenKind::Name)
      continue;
    const Token& name = t[k + 1];
    const qsizetype untagged = UntaggedBegin(part, name);
    if (Is(part, t[k], "/FontName")) {
      fontBegin = untagged;
      fontEnd = name.end;
      descriptor = number;
      layout.sites.push_back({name.begin, name.end, SiteKind::FontName, number, untagged});
      ++k;
    } else if (Is(part, t[k], "/BaseFont") && descriptor >= 0 &&
               SameBytes(part, untagged, name.end, fontBegin, fontEnd)) {
      layout.sites.push_back({name.begin, name.end, SiteKind::FontName, descriptor, untagged});
      ++k;
    }
  }
}

// The part's layout, or none when it is not a document as the PDF writer writes one.
std::unique_ptr<Layout> ReadLayout(const QByteArray& part) {
  PartLayout table;
  if (!LayoutOf(part, table)) return nullptr;
  auto layout = std::make_unique<Layout>();
  layout->objects = std::move(table.objects);
  for (const Layout::Object& object : layout->objects)
    layout->highest = std::max(layout->highest, object.number);
  layout->indexOf.assign(static_cast<std::size_t>(layout->highest) + 1, -1);
  for (std::size_t i = 0; i < layout->objects.size(); ++i)
    layout->indexOf[static_cast<std::size_t>(layout->objects[i].number)] =
        static_cast<qsizetype>(i);
  layout->root = ReferenceAfter(part, table.trailer, "/Root");
  layout->info = ReferenceAfter(part, table.trailer, "/Info");

  // Every object's tokens, once: "N 0 obj" first, as the table numbers it.
  std::vector<std::vector<Token>> tokens(layout->objects.size());
  for (std::size_t i = 0; i < layout->objects.size(); ++i) {
    Layout::Object& object = layout->objects[i];
    qsizetype dataAt = 0;
    tokens[i] = Tokens(part, object.begin, object.end, dataAt);
    const std::vector<Token>& t = tokens[i];
    object.readable = t.size() >= 3 && NumberOf(part, t[0]) == object.number &&
                      NumberOf(part, t[1]) == 0 && Is(part, t[2], "obj");
  }
  const auto tokensOf = [&](long long number) -> const std::vector<Token>* {
    if (!layout->Present(number)) return nullptr;
    const auto i = static_cast<std::size_t>(layout->indexOf[static_cast<std::size_t>(number)]);
    return layout->objects[i].readable ? &tokens[i] : nullptr;
  };
  const std::vector<Token>* catalogue = tokensOf(layout->root);
  if (catalogue == nullptr) return nullptr;
  layout->tree = ReferenceAfter(part, *catalogue, "/Pages");
  const std::vector<Token>* pages = tokensOf(layout->tree);
  if (pages == nullptr) return nullptr;

  // "/Kids [...]" and then "/Count N".
  const std::vector<Token>& t = *pages;
  std::size_t kids = 0;
  while (kids + 1 < t.size() && !(t[kids].kind == TokenKind::Name && Is(part, t[kids], "/Kids")))
    ++kids;
  if (kids + 1 >= t.size() || !Is(part, t[kids + 1], "[")) return nullptr;
  std::size_t close = kids + 2;
  for (; close < t.size() && !Is(part, t[close], "]"); ++close) {
    const long long kid = ReferenceAt(part, t, close);
    if (kid >= 0) layout->kids.push_back(kid);
  }
  std::size_t count = close;
  while (count + 1 < t.size() &&
         !(t[count].kind == TokenKind::Name && Is(part, t[count], "/Count")))
    ++count;
  if (count + 1 >= t.size() || NumberOf(part, t[count + 1]) < 0) return nullptr;
  layout->kidsOpen = t[kids + 1].begin;
  layout->kidsClose = t[close].end;
  layout->countBegin = t[count + 1].begin;
  layout->countEnd = t[count + 1].end;

  // The catalogue and the information, which a later part leaves out, name no font, so
  // that the fonts of what follows them are named alike whether they are left out or not.
  qsizetype fontBegin = 0;
  qsizetype fontEnd = 0;
  long long descriptor = -1;
  for (std::size_t i = 0; i < layout->objects.size(); ++i) {
    Layout::Object& object = layout->objects[i];
    object.sites = layout->sites.size();
    if (object.readable)
      FindSites(part, tokens[i], object.number, *layout, fontBegin, fontEnd, descriptor);
    object.siteEnd = layout->sites.size();
    if (object.number == layout->root || object.number == layout->info) {
      for (std::size_t s = object.sites; s < object.siteEnd; ++s) {
        if (layout->sites[s].kind == SiteKind::FontName) return nullptr;
      }
    }
  }
  return layout;
}

void AppendNumber(QByteArray& out, long long number) {
  char digits[24];
  const auto [end, error] = std::to_chars(digits, digits + sizeof digits, number);
  static_cast<void>(error);
  out.append(digits, end - digits);
}

// Appends to out the part's bytes from begin to end with the sites that fall within
// them numbered anew.
void AppendRenumbered(QByteArray& out, const QByteArray& part, qsizetype begin, qsizetype end,
                      const Layout& layout, const Layout::Object& object,
                      const std::vector<long long>& renumbered) {
  qsizetype copied = begin;
  for (std::size_t s = object.sites; s < object.siteEnd; ++s) {
    const Layout::Site& site = layout.sites[s];
    if (site.begin < begin || site.end > end) continue;
    out.append(part.constData() + copied, site.begin - copied);
    const long long to = renumbered[static_cast<std::size_t>(site.number)];
    switch (site.kind) {
      case SiteKind::Number:
        AppendNumber(out, to);
        break;
      case SiteKind::Reference:
        AppendNumber(out, to);
        out.append(" 0 R");
        break;
      case SiteKind::FontName:
        out.append('/').append(SubsetTag(to)).append('+');
        out.append(part.constData() + site.nameBegin, site.end - site.nameBegin);
        break;
    }
    copied = site.end;
  }
  out.append(part.constData() + copied, end - copied);
}

QByteArray Renumbered(const QByteArray& part, qsizetype begin, qsizetype end, const Layout& layout,
                      const Layout::Object& object, const std::vector<long long>& renumbered) {
  QByteArray out;
  AppendRenumbered(out, part, begin, end, layout, object, renumbered);
  return out;
}

}  // namespace

PdfPart::PdfPart() = default;
PdfPart::PdfPart(QByteArray bytes, bool read) : bytes_(std::move(bytes)), read_(read) {
  if (read_) layout_ = ReadLayout(bytes_);
}
PdfPart::~PdfPart() = default;
PdfPart::PdfPart(PdfPart&&) noexcept = default;
PdfPart& PdfPart::operator=(PdfPart&&) noexcept = default;

bool PdfJoin::Fail(const QString& error) {
  if (error_.isEmpty()) error_ = error;
  return false;
}

bool PdfJoin::Write(const QByteArray& bytes) {
  if (out_.write(bytes) != bytes.size()) return Fail(out_.errorString());
  written_ += bytes.size();
  return true;
}

bool PdfJoin::Add(const PdfPart& part) {
  if (!error_.isEmpty()) return false;
  const QString odd = QStringLiteral("a part of the document is not as the PDF writer writes one");
  std::unique_ptr<Layout> readNow;
  if (!part.read_) readNow = ReadLayout(part.bytes_);
  const Layout* read = part.read_ ? part.layout_.get() : readNow.get();
  if (read == nullptr) return Fail(odd);
  const Layout& layout = *read;
  const QByteArray& bytes = part.bytes_;
  const long long highest = layout.highest;

  // New numbers: the first part's information and catalogue keep 1 and 2, every page
  // tree becomes the joined one (3), and everything else follows on from what is there.
  const bool first = !started_;
  if (first) info_ = layout.Present(layout.info);
  const qint64 base = objects_;  // this part's objects are numbered from here
  constexpr long long kDropped = -2;
  std::vector<long long> renumbered(static_cast<std::size_t>(highest) + 1, -1);
  renumbered[static_cast<std::size_t>(layout.root)] = first ? 2 : kDropped;
  if (layout.info >= 0 && layout.info <= highest)
    renumbered[static_cast<std::size_t>(layout.info)] = first ? 1 : kDropped;
  renumbered[static_cast<std::size_t>(layout.tree)] = 3;
  for (long long number = 0; number <= highest; ++number) {
    long long& to = renumbered[static_cast<std::size_t>(number)];
    if (to != -1 || !layout.Present(number)) continue;
    to = objects_++;
  }
  std::vector<qint64> placed(static_cast<std::size_t>(objects_ - base), 0);
  QByteArray kidReferences;

  QByteArray out;
  // Renumbering changes the length of a few numbers an object: room for the part and
  // some more, taken once.
  out.reserve(bytes.size() + bytes.size() / 8);
  if (first) out.append(bytes.constData(), layout.objects.front().begin);  // the header
  for (const Layout::Object& object : layout.objects) {
    const long long to = renumbered[static_cast<std::size_t>(object.number)];
    if (to == kDropped) continue;
    if (!object.readable) return Fail(odd);
    // Every object it refers to is one of the part's that is kept.
    for (std::size_t s = object.sites; s < object.siteEnd; ++s) {
      const long long named = layout.sites[s].number;
      if (named > highest || renumbered[static_cast<std::size_t>(named)] < 0) return Fail(odd);
    }
    if (object.number == layout.tree) {
      // The kids are taken in order, and the first part's tree is kept for the end,
      // where all of them and their count are known.
      for (const long long kid : layout.kids) {
        AppendNumber(kidReferences, renumbered[static_cast<std::size_t>(kid)]);
        kidReferences.append(" 0 R\n");
        ++pages_;
      }
      if (first) {
        treeHead_ = Renumbered(bytes, object.begin, layout.kidsOpen, layout, object, renumbered);
        treeMiddle_ =
            Renumbered(bytes, layout.kidsClose, layout.countBegin, layout, object, renumbered);
        treeTail_ = Renumbered(bytes, layout.countEnd, object.end, layout, object, renumbered);
      }
      continue;
    }
    const qint64 at = written_ + out.size();
    if (to < base) {
      catalogue_[to - 1] = at;
    } else {
      placed[static_cast<std::size_t>(to - base)] = at;
    }
    AppendRenumbered(out, bytes, object.begin, object.end, layout, object, renumbered);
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
