// The converter's run: reading inputs, converting each, reporting failures.
#include "convert/converter.h"

#include <QBuffer>
#include <QByteArray>
#include <sys/stat.h>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <ostream>

#include "board/board_text.h"
#include "board/board_view.h"
#include "board/fen.h"
#include "board/glyphs.h"
#include "convert/chess_font.h"
#include "convert/convert_options.h"
#include "convert/diagram.h"
#include "convert/self_contained_page.h"
#include "files/board_file.h"
#include "files/web_page.h"
#include "platform/file_io.h"
#include "settings/ascii_case.h"
#include "settings/font_catalogue.h"
#include "settings/font_discovery.h"
#include "settings/installed_fonts.h"

namespace fs = std::filesystem;

namespace {

constexpr int kConverted = 0;
constexpr int kSomeFailed = 1;
constexpr int kUsageError = 2;

// One position to write: where it came from (for messages), its board text or the
// failure that kept it from having one, and the font the input asks for.
struct Job {
  std::string label;      // "games.fen:3", "opening.brd", "--fen ..."
  std::string inputPath;  // empty for --fen
  std::string outputPath;
  std::vector<std::string> lines;  // the framed board text
  std::string boardFace;           // the face a board file names
  bool fromBoardFile = false;
  Status problem = Status::Ok();
};

// The font a job is written in: a face to name, and the file to draw or embed, when
// there is one.
struct FontChoice {
  std::string face;
  std::string path;
  std::string missing;  // why there is no file, for the outputs that need one
};

class Converter {
 public:
  Converter(const ConvertOptions& options, EnvironmentBlock environment, std::ostream& out,
            std::ostream& err)
      : options_(options), out_(out), err_(err) {
    BuildGlyphTables(tables_, options.settings.DoubleLines);
    fontDir_ = options.fontDir.empty()
                   ? FindFontDir(false, FindWindowsDir(environment), environment)
                   : options.fontDir;
    if (!fontDir_.empty() && fontDir_.back() != '/') fontDir_ += '/';
    FindInstalledFonts(fontDir_, installed_);
  }

  int ListFonts() {
    for (int i = 0; i < installed_.Count(); ++i) {
      const std::size_t at = static_cast<std::size_t>(i);
      out_ << installed_.faces[at] << '\t' << installed_.files[at] << '\t' << installed_.paths[at]
           << '\n';
    }
    if (installed_.Count() == 0) {
      err_ << kConvertProgram << ": no chess font is installed in " << fontDir_ << '\n';
      return kSomeFailed;
    }
    return kConverted;
  }

  // Checks the font options before anything is converted; false after a message.
  bool PrepareFonts() {
    if (!options_.fontFile.empty()) {
      auto font = std::make_unique<ChessFont>();
      if (Status loaded = ChessFont::Load(options_.fontFile, *font); !loaded.ok()) {
        err_ << kConvertProgram << ": " << options_.fontFile << ": " << loaded.message() << '\n';
        return false;
      }
      fontFileFace_ = font->Family();
      fonts_[options_.fontFile] = std::move(font);
    } else if (!options_.font.empty()) {
      for (const CatalogueFont& font : FontCatalogue) {
        if (EqualsIgnoringCase(font.face, options_.font) ||
            EqualsIgnoringCase(font.file, options_.font)) {
          catalogueFace_ = std::string(font.face);
        }
      }
      if (catalogueFace_.empty()) {
        err_ << kConvertProgram << ": --font: '" << options_.font
             << "' is no chess font of the catalogue (--list-fonts shows the installed ones)\n";
        return false;
      }
    }
    return true;
  }

  int Run() {
    if (!options_.directory.empty()) {
      std::error_code error;
      fs::create_directories(options_.directory, error);
      if (error) {
        err_ << kConvertProgram << ": " << options_.directory << ": " << error.message() << '\n';
        return kUsageError;
      }
    }
    // Every input is read before anything is written, so that the names of all outputs
    // are known and no output can replace an input or another output of the run.
    std::vector<Job> jobs;
    for (const std::string& input : options_.inputs) {
      for (Job& job : JobsOfFile(input)) jobs.push_back(std::move(job));
    }
    for (std::size_t i = 0; i < options_.fens.size(); ++i) {
      Job job = JobOfFen(options_.fens[i]);
      job.label = "--fen \"" + options_.fens[i] + "\"";
      job.outputPath =
          OutputPath("position", options_.fens.size() > 1 ? static_cast<int>(i) + 1 : 0, "");
      jobs.push_back(std::move(job));
    }
    if (!NamesClash(jobs)) return kSomeFailed;
    bool failed = false;
    for (const Job& job : jobs) failed |= !Convert(job);
    return failed ? kSomeFailed : kConverted;
  }

 private:
  Job JobOfFen(const std::string& text) {
    Job job;
    Position position;
    job.problem = ParseFen(text, position);
    if (job.problem.ok()) job.lines = FramedBoardText(tables_, options_.settings, position);
    return job;
  }

  std::vector<Job> JobsOfFile(const std::string& input) {
    const std::string extension = LowerCase(fs::path(input).extension().string());
    const std::string stem = fs::path(input).stem().string();
    const std::string folder = fs::path(input).parent_path().string();
    auto failure = [&input](Status problem) {
      Job job;
      job.label = input;
      job.problem = std::move(problem);
      return std::vector<Job>{std::move(job)};
    };

    if (extension == ".fen") {
      std::string bytes;
      if (Status read = ReadWholeFile(input, bytes); !read.ok()) return failure(read);
      std::vector<std::pair<int, std::string>> positions;
      std::size_t at = 0;
      for (int number = 1; at <= bytes.size(); ++number) {
        const std::size_t end = std::min(bytes.find('\n', at), bytes.size());
        const std::string line = bytes.substr(at, end - at);
        if (line.find_first_not_of(" \t\r\f\v") != std::string::npos)
          positions.emplace_back(number, line);
        at = end + 1;
      }
      if (positions.empty()) return failure(Status::Fail("holds no FEN position"));
      std::vector<Job> jobs;
      for (const auto& [number, line] : positions) {
        Job job = JobOfFen(line);
        job.label = input + ":" + std::to_string(number);
        job.inputPath = input;
        job.outputPath = OutputPath(stem, positions.size() > 1 ? number : 0, folder);
        jobs.push_back(std::move(job));
      }
      return jobs;
    }

    if (extension == ".brd") {
      BoardFileParser parser;
      if (Status read = ReadFileInPieces(
              input, [&parser](std::string_view piece) { return parser.Feed(piece); });
          !read.ok()) {
        return failure(read);
      }
      BoardFileRecord record = parser.Finish();
      Job job;
      job.label = input;
      job.inputPath = input;
      job.fromBoardFile = true;
      job.boardFace = record.faceName;
      job.outputPath = OutputPath(stem, 0, folder);
      if (record.lines.size() < static_cast<std::size_t>(kBoardLines)) {
        job.problem =
            Status::Fail("not a board file: it has " + std::to_string(record.lines.size()) +
                         " board lines where a board has 10 (" + kListIndexError + ")");
        return {std::move(job)};
      }
      // Framed as the editor frames a board file it opens: only the squares are kept.
      record.lines.resize(static_cast<std::size_t>(kBoardLines));
      MemoryView master;
      MemoryView mirror;
      Board board;
      ConnectViews(board, master, mirror);
      job.problem =
          FrameBoardText(board, tables_.borders, options_.settings, std::move(record.lines));
      job.lines = master.Lines();
      return {std::move(job)};
    }

    if (extension == ".htm" || extension == ".html") {
      return failure(
          Status::Fail("web pages are written, not read; convert the board file or FEN instead"));
    }
    return failure(Status::Fail("not an input this program reads (a .fen or .brd file)"));
  }

  // The output for an input of that stem, numbered when the input holds several
  // positions, in the folder given with -d or else the input's folder.
  std::string OutputPath(const std::string& stem, int number,
                         const std::string& inputFolder) const {
    const std::string extension = FormatExtension(*options_.format);
    const std::string suffix = number > 0 ? "-" + std::to_string(number) : std::string();
    if (!options_.output.empty()) {
      if (number == 0) return options_.output;
      const fs::path output(options_.output);
      return (output.parent_path() /
              (output.stem().string() + suffix + output.extension().string()))
          .string();
    }
    const fs::path folder =
        !options_.directory.empty() ? fs::path(options_.directory) : fs::path(inputFolder);
    return (folder / (stem + suffix + extension)).string();
  }

  FontChoice ChooseFont(const Job& job) const {
    if (!options_.fontFile.empty()) return {fontFileFace_, options_.fontFile, {}};
    int index = -1;
    std::string face;
    if (!catalogueFace_.empty()) {
      face = catalogueFace_;
      for (int i = 0; i < installed_.Count(); ++i) {
        if (installed_.faces[static_cast<std::size_t>(i)] == face) index = i;
      }
    } else if (job.fromBoardFile) {
      // As the editor opens a board file: its face when installed, else the last font.
      index = ChooseBoardFont(installed_, job.boardFace);
      if (index < 0) face = job.boardFace;
    } else {
      index = installed_.Count() - 1;
    }
    if (index >= 0) {
      const std::size_t at = static_cast<std::size_t>(index);
      return {installed_.faces[at], installed_.paths[at], {}};
    }
    if (face.empty())
      return {
          {},
          {},
          "no chess font is installed in " + fontDir_ + "; name one with --font or --font-file"};
    std::string fileName;
    for (const CatalogueFont& font : FontCatalogue) {
      if (font.face == face) fileName = std::string(font.file);
    }
    return {face,
            {},
            face + " is not installed" +
                (fileName.empty() ? std::string() : " (no " + fileName + " in " + fontDir_ + ")") +
                "; name a font file with --font-file"};
  }

  Status FontFor(const FontChoice& choice, const ChessFont*& font) {
    if (choice.path.empty()) return Status::Fail(choice.missing);
    std::unique_ptr<ChessFont>& loaded = fonts_[choice.path];
    if (!loaded) {
      auto read = std::make_unique<ChessFont>();
      if (Status status = ChessFont::Load(choice.path, *read); !status.ok()) {
        fonts_.erase(choice.path);
        return Status::Fail(choice.path + ": " + status.message());
      }
      loaded = std::move(read);
    }
    loaded->SetCellSize(options_.square);
    font = loaded.get();
    return Status::Ok();
  }

  Status Produce(const Job& job, std::string& bytes) {
    const OutputFormat format = *options_.format;
    if (format == OutputFormat::Fen) {
      std::string placement;
      if (Status status = PlacementFromBoardLines(tables_.glyphs, job.lines, placement);
          !status.ok())
        return status;
      bytes = FenRecord(placement) + "\n";
      return Status::Ok();
    }
    const FontChoice choice = ChooseFont(job);
    const bool needsFile = format == OutputFormat::Png || format == OutputFormat::Svg ||
                           (format == OutputFormat::WebPage && options_.selfContained);
    if (!needsFile) {
      if (choice.face.empty()) return Status::Fail(choice.missing);
      bytes = format == OutputFormat::Board
                  ? FormatBoardFile(choice.face, job.lines)
                  : FormatWebPage(choice.face, options_.settings, job.lines);
      return Status::Ok();
    }
    const ChessFont* font = nullptr;
    if (Status status = FontFor(choice, font); !status.ok()) return status;
    const DiagramColours colours{
        QColor(RedOf(options_.settings.ForeClr), GreenOf(options_.settings.ForeClr),
               BlueOf(options_.settings.ForeClr)),
        QColor(RedOf(options_.settings.BackClr), GreenOf(options_.settings.BackClr),
               BlueOf(options_.settings.BackClr))};
    switch (format) {
      case OutputFormat::WebPage:
        bytes = FormatSelfContainedPage(choice.face, font->Data(), font->Layout(),
                                        options_.settings, options_.square, job.lines);
        return Status::Ok();
      case OutputFormat::Svg:
        bytes = DiagramSvg(job.lines, *font, tables_.glyphs, colours);
        return Status::Ok();
      default: {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        if (!RenderDiagram(job.lines, *font, colours).save(&buffer, "PNG")) {
          return Status::Fail("the picture could not be encoded");
        }
        bytes.assign(png.constData(), static_cast<std::size_t>(png.size()));
        return Status::Ok();
      }
    }
  }

  // A file as the run compares it: the path made absolute with its links resolved as
  // far as they exist, and the file's identity when it exists.
  struct FileKey {
    std::string path;
    std::optional<std::pair<dev_t, ino_t>> identity;

    bool SameAs(const FileKey& other) const {
      return path == other.path || (identity && identity == other.identity);
    }
  };

  static FileKey KeyOf(const std::string& path) {
    FileKey key;
    std::error_code error;
    fs::path normal = fs::weakly_canonical(fs::absolute(path, error), error);
    key.path = (error ? fs::path(path).lexically_normal() : normal).string();
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0) key.identity = std::make_pair(info.st_dev, info.st_ino);
    return key;
  }

  // Reports every output that is one of the inputs or the output of an earlier job; true
  // when there is none.
  bool NamesClash(const std::vector<Job>& jobs) {
    std::vector<std::pair<std::string, FileKey>> inputs;
    for (const std::string& input : options_.inputs) inputs.emplace_back(input, KeyOf(input));
    std::vector<std::pair<const Job*, FileKey>> outputs;
    bool clear = true;
    for (const Job& job : jobs) {
      if (!job.problem.ok() || job.outputPath.empty()) continue;
      const FileKey key = KeyOf(job.outputPath);
      for (const auto& [input, inputKey] : inputs) {
        if (key.SameAs(inputKey)) {
          clear = Fail(job.label, "the output " + job.outputPath + " would replace the input " +
                                      input + "; choose another with -o or -d");
        }
      }
      for (const auto& [other, otherKey] : outputs) {
        if (key.SameAs(otherKey)) {
          clear = Fail(job.label, "the output " + job.outputPath + " is also the output of " +
                                      other->label + "; choose another with -o or -d");
        }
      }
      outputs.emplace_back(&job, key);
    }
    if (!clear) err_ << kConvertProgram << ": nothing was written\n";
    return clear;
  }

  bool Convert(const Job& job) {
    if (!job.problem.ok()) return Fail(job.label, job.problem.message());
    std::string bytes;
    if (Status status = Produce(job, bytes); !status.ok()) return Fail(job.label, status.message());
    if (Status written = WriteWholeFile(job.outputPath, bytes); !written.ok()) {
      return Fail(job.label, job.outputPath + ": " + written.message());
    }
    if (options_.verbose) out_ << job.label << " -> " << job.outputPath << '\n';
    return true;
  }

  bool Fail(const std::string& label, const std::string& message) {
    err_ << kConvertProgram << ": " << label << ": " << message << '\n';
    return false;
  }

  static std::string LowerCase(std::string text) {
    for (char& c : text) c = AsciiLower(c);
    return text;
  }

  const ConvertOptions& options_;
  std::ostream& out_;
  std::ostream& err_;
  GlyphTables tables_;
  std::string fontDir_;
  InstalledFonts installed_;
  std::string catalogueFace_;  // --font, spelt as the catalogue spells it
  std::string fontFileFace_;   // the family of --font-file
  std::map<std::string, std::unique_ptr<ChessFont>> fonts_;  // loaded once each, by path
};

}  // namespace

int RunConvert(const std::vector<std::string>& arguments, EnvironmentBlock environment,
               std::ostream& out, std::ostream& err) {
  const OptionsResult parsed = ParseConvertOptions(arguments);
  if (!parsed.error.empty()) {
    err << kConvertProgram << ": " << parsed.error << "\nTry '" << kConvertProgram << " --help'.\n";
    return kUsageError;
  }
  const ConvertOptions& options = parsed.options;
  if (options.action == CommandAction::Help) {
    out << kConvertHelp;
    return kConverted;
  }
  Converter converter(options, environment, out, err);
  if (options.action == CommandAction::ListFonts) return converter.ListFonts();
  if (!converter.PrepareFonts()) return kUsageError;
  return converter.Run();
}
