// The converter's run: reading inputs, converting each, reporting failures.
#include "convert/converter.h"

#include <sched.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <ostream>
#include <set>
#include <thread>
#include <utility>

#include "board/board_text.h"
#include "board/board_view.h"
#include "board/diagram_view.h"
#include "board/fen.h"
#include "board/glyphs.h"
#include "board/position.h"
#include "board/text_diagram.h"
#include "chess/check_warning.h"
#include "convert/convert_options.h"
#include "convert/grouped_reports.h"
#include "base/ordered_batch.h"
#include "convert/output_clashes.h"
#include "convert/output_target.h"
#include "convert/drawing_part.h"
#include "render/chess_face.h"
#include "render/plain_diagram.h"
#include "render/png_encoding.h"
#include "convert/undrawable_warnings_cache.h"
#include "render/worksheet_plan.h"
#include "files/board_file.h"
#include "files/epd.h"
#include "files/fen_file.h"
#include "files/game_file.h"
#include "files/web_page.h"
#include "platform/file_io.h"
#include "platform/stream_output.h"
#include "platform/stale_temporaries.h"
#include "platform/stop_signals.h"
#include "base/ascii_case.h"
#include "settings/font_catalogue.h"
#include "settings/font_discovery.h"
#include "settings/installed_fonts.h"

namespace fs = std::filesystem;

namespace {

constexpr int kConverted = 0;
// What the pictures being converted at once may hold between them.
constexpr std::size_t kPicturesInFlightBytes = std::size_t{1} << 30;
constexpr int kSomeFailed = 1;
constexpr int kUsageError = 2;

// Adds to warnings, the lines reported for a job, a warning about what label names.
void AddWarning(std::string& warnings, const std::string& label, const std::string& warning) {
  warnings.append(kConvertProgram).append(": ").append(label).append(": warning: ").append(warning);
  warnings.append(1, '\n');
}

// One position to write: where it came from (for messages), its board text or the
// failure that kept it from having one, and the font the input asks for.
struct Job {
  std::string label;      // "games.fen:3", "opening.brd", "--fen ..."
  std::string inputPath;  // empty for --fen
  std::string outputPath;
  std::vector<std::string> lines;  // the framed board text, turned for pictures seen flipped
  DiagramView view;                // how pictures and text diagrams show the position
  // The whole position, when its squares could be read (a board file may hold a
  // character that is no piece), with the side and castling the options set.
  ChessPosition position;
  Status positionProblem = Status::Ok();
  // What no game reaches, as it is reported, a line each:
  // "velmoran-convert: games.fen:3: warning: ...\n". One piece, so that a batch's jobs
  // carry their warnings from the thread that settles them to the one that reports them
  // in one allocation rather than one for each.
  std::string warnings;
  std::string boardFace;           // the face a board file names
  bool fromBoardFile = false;
  bool notesOnly = false;  // only warnings to report, handed on ahead of a long sheet
  Status problem = Status::Ok();
  // Settled before the batch is converted, so that converting only reads shared state.
  std::string face;                // the face board files and pages name
  const DrawingFont* font = nullptr;  // for the outputs the drawing part draws or embeds
  const PlainGlyphCells* plain = nullptr;  // for the pictures drawn without it
  Status fontProblem = Status::Ok();
  // For worksheets: the caption a FEN line gives its diagram; and for the one job that
  // writes the document of a whole input, what its diagrams come to (they are read
  // again, a page at a time, while the document is written).
  std::string caption;
  std::size_t inputIndex = 0;     // which input, for reading it again
  std::size_t sheetDiagrams = 0;  // the positions it shows
  DiagramCellCount sheetCells;    // the most cells of any of its diagrams
  BoardAnnotations annotations;  // the options' and those of the FEN line's remark
  std::string answer;            // a test position's, "bm Qg6", for the answer page
  std::vector<std::string> sheetAnswers;  // a worksheet's, by diagram, with --answers
};

// What converting one job came to, reported in the order of the jobs whatever order
// they finish in.
struct Outcome {
  std::string error;           // empty on success
  std::string unsyncedFolder;  // where the output was renamed into place
  bool stopped = false;        // not converted: the run was asked to stop first
  PendingFile pending;         // written, to be synced and named with its group
};

// A worksheet's scratch file, closed once done with.
struct ScratchFile {
  int fd = -1;

  ScratchFile() = default;
  ScratchFile(const ScratchFile&) = delete;
  ScratchFile& operator=(const ScratchFile&) = delete;
  ~ScratchFile() { Close(); }

  void Close() {
    if (fd >= 0) ::close(fd);
    fd = -1;
  }

  // The whole document, for a worksheet that goes to a stream.
  Status ReadAll(std::string& bytes) const {
    if (::lseek(fd, 0, SEEK_SET) < 0) return Status::Fail(SystemErrorText(errno));
    bytes.clear();
    char piece[1 << 16];
    for (;;) {
      const ssize_t got = ::read(fd, piece, sizeof piece);
      if (got == 0) return Status::Ok();
      if (got < 0) {
        if (errno == EINTR) continue;
        return Status::Fail(SystemErrorText(errno));
      }
      bytes.append(piece, static_cast<std::size_t>(got));
    }
  }
};

// How many outputs are written before they are synced and named together.
constexpr std::size_t kOutputsNamedTogether = 64;

// The font a job is written in: a face to name, and the file to draw or embed, when
// there is one.
struct FontChoice {
  std::string face;
  std::string path;
  std::string missing;  // why there is no file, for the outputs that need one
};

class Converter {
 public:
  // drawing is what draws and embeds fonts, for the runs that need it (NeedsDrawing);
  // other pictures find it when they first need it.
  Converter(const ConvertOptions& options, EnvironmentBlock environment,
            const ConverterDrawing* drawing, const DrawingSource& findDrawing, std::ostream& out,
            std::ostream& err)
      : options_(options),
        drawing_(drawing),
        findDrawing_(findDrawing),
        out_(out),
        err_(err),
        undrawable_([drawing](const std::string& text, const std::string& what) {
          return drawing->UndrawableWarnings(text, what);
        }) {
    BuildGlyphTables(tables_, options.settings.DoubleLines);
    fontDir_ = options.fontDir.empty()
                   ? FindFontDir(false, FindWindowsDir(environment), environment)
                   : options.fontDir;
    if (!fontDir_.empty() && fontDir_.back() != '/') fontDir_ += '/';
    paper_ = LocalePaperSize(environment);
  }

  // A program that leaves while the toolkit's threads still wait is not wrong, but the
  // leak checker of the test builds cannot always walk the threads of a loaded module
  // and then fails the run.
  ~Converter() {
    if (drawing_ != nullptr) drawing_->EndToolkitThreads();
  }

  int ListFonts() {
    FindInstalledFonts(fontDir_, installed_, skippedFonts_);
    // A catalogue font's file that cannot draw is not installed: said, and left out.
    for (const SkippedFont& skipped : skippedFonts_) {
      err_ << kConvertProgram << ": " << skipped.path << ": skipped: " << skipped.reason << '\n';
    }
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
      ChessFace* face = nullptr;
      if (Status loaded = FaceOf(options_.fontFile, face); !loaded.ok()) {
        err_ << kConvertProgram << ": " << loaded.message() << '\n';
        return false;
      }
      fontFileFace_ = face->Family();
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
    // Only the files a run may take a face from are read: none for FEN and text
    // diagrams, which name no face, or with --font-file; the one of --font's face.
    const bool namesFaces = options_.format != OutputFormat::Fen && options_.format != OutputFormat::Text;
    if (namesFaces && options_.fontFile.empty()) {
      if (!catalogueFace_.empty()) {
        FindInstalledFont(fontDir_, catalogueFace_, installed_, skippedFonts_);
      } else {
        FindInstalledFonts(fontDir_, installed_, skippedFonts_);
      }
    }
    return true;
  }

  int Run() {
    // The inputs are read twice: once for the names of every output, so that no output
    // replaces an input or another output and a run that would is refused before
    // anything is written, and once more for converting, a window of positions at a
    // time, so that a batch of any length holds no more than that window.
    const std::size_t workers = WorkerCount();
    readingThreads_ = workers;
    counts_.clear();
    for (const std::string& input : options_.inputs) counts_.push_back(PositionsOf(input));
    std::size_t jobs = 0;
    std::set<std::string> folders;
    if (!NamesClear(jobs, folders)) return kSomeFailed;
    // A run killed outright (SIGKILL, a power cut) between naming a finished temporary
    // file and renaming it leaves that file; the next run into the folder takes it away.
    for (const std::string& folder : folders) static_cast<void>(RemoveStaleTemporaries(folder));
    copyCells_ = jobs > 1;  // cells pay for themselves from the second picture on
    // A run of fewer worksheets than threads shares the rest out to the pages of each.
    sheetThreads_ = std::max<std::size_t>(1, workers / std::max<std::size_t>(jobs, 1));
    const bool converted = ConvertAll(std::min(workers, jobs));
    if (const int signal = StopSignal(); signal != 0) return 128 + signal;
    return converted ? kConverted : kSomeFailed;
  }

 private:
  Job JobOfFen(const std::string& text) const {
    Job job;
    job.problem = ReadFen(text, job.position);
    job.answer = AnswerOfRemark(text);
    return job;
  }

  // What a job's position decides once it is read, whatever the input: the options'
  // side and castling, the warnings, the caption, the view and the board text of the
  // outputs that draw it.
  // Without keepWarnings (the reading for the outputs' names, and a worksheet's positions
  // read again) no warning is kept. Several jobs may be settled at once.
  void SettlePosition(Job& job, bool keepWarnings = true) const {
    if (!job.problem.ok()) return;
    ChessPosition& position = job.position;
    if (options_.side) position.sideToMove = *options_.side;
    if (options_.castling) {
      position.castling = options_.castling->fromPlacement
                              ? CastlingOfPlacement(position.placement)
                              : options_.castling->rights;
    }
    // The warnings are found only where they are kept or can refuse the position.
    if (job.positionProblem.ok() && (keepWarnings || options_.strict)) {
      const std::vector<std::string> warnings = PositionWarnings(position);
      if (!warnings.empty() && options_.strict) {
        std::string all;
        for (const std::string& warning : warnings) all += (all.empty() ? "" : "; ") + warning;
        job.problem = Status::Fail(all + " (refused with --strict)");
        return;
      }
      if (keepWarnings) {
        for (const std::string& warning : warnings) AddWarning(job.warnings, job.label, warning);
      }
    }
    job.view.flipped = options_.flip == FlipMode::Always ||
                       (options_.flip == FlipMode::WhenBlackToMove &&
                        position.sideToMove == PieceColour::Black);
    if (options_.sideToMove) job.view.sideToMove = position.sideToMove;
    // The remark's arrows and marks are drawn, not written under the diagram.
    job.annotations = options_.annotations;
    job.annotations.Add(position.annotations);
    job.caption = position.remark.empty() ? ToMoveCaption(position.sideToMove) : position.remark;
    if (options_.format == OutputFormat::Pdf && keepWarnings) {
      for (const std::string& warning : undrawable_.Of(job.caption, "the caption"))
        AddWarning(job.warnings, job.label, warning);
    }
    if (job.fromBoardFile) {
      // The board file's own framed text, turned only for the pictures seen flipped.
      if (job.view.flipped && DrawsTurnedLines()) {
        if (!job.positionProblem.ok()) {
          job.problem = job.positionProblem;
          return;
        }
        job.lines = ViewedBoardText(tables_, options_.settings, position.placement, true);
      }
      return;
    }
    job.lines = ViewedBoardText(tables_, options_.settings, position.placement,
                                job.view.flipped && DrawsTurnedLines());
  }

  using JobSink = std::function<void(Job)>;
  // SettlePosition with its choice of warnings, which may be called on several threads.
  using JobSettle = std::function<void(Job&)>;
  // What the settling threads make of a group of settled jobs before they are handed on.
  using JobGroupFold = std::function<void(std::vector<Job>&)>;

  // One worksheet job for the positions of each input file and one for all the --fen
  // positions, gathered as they are read: the sheet keeps what its diagrams come to,
  // not the diagrams. A position that cannot be read keeps a job of its own, handed on
  // at once, before its sheet's, and its worksheet is not written: a sheet without it
  // would number the others wrongly.
  static constexpr std::size_t kWarningsHeld = 256;
  struct SheetGathering {
    std::string key;  // the input's path; "" for the --fen positions
    Job sheet;
    bool begun = false;
    std::size_t unread = 0;
    std::size_t warningLines = 0;  // of sheet.warnings
    bool keepWarnings = true;
  };

  // What gathering a sheet takes of a settled position: what it comes to as a diagram
  // (one, its cells, its answer), its warnings, or its failure. The rest goes where the
  // position was settled, which for a long file is one of several threads, so that the
  // thread that gathers them only adds them up.
  void KeepForSheet(Job& position) const {
    if (position.problem.ok()) {
      position.sheetDiagrams = 1;
      position.sheetCells = CellsOfDiagram(position.lines, position.view);
      if (options_.answers) position.sheetAnswers.push_back(std::move(position.answer));
      position.label = {};  // named only when it fails
      position.inputPath = {};
    }
    position.lines = {};
    position.position = {};
    position.caption = {};
    position.annotations = {};
  }

  // Each run of positions of a group that can be drawn becomes one job of what they come
  // to, in their place among those that cannot: on the settling threads, so that the
  // thread that gathers a long file's sheet takes a few jobs a group, not one a line.
  static void FoldSheetPositions(std::vector<Job>& group) {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < group.size(); ++i) {
      Job& position = group[i];
      if (kept > 0 && position.problem.ok() && group[kept - 1].problem.ok()) {
        Job& run = group[kept - 1];
        run.sheetDiagrams += position.sheetDiagrams;
        run.sheetCells = run.sheetCells.ExpandedTo(position.sheetCells);
        run.sheetAnswers.insert(run.sheetAnswers.end(),
                                std::make_move_iterator(position.sheetAnswers.begin()),
                                std::make_move_iterator(position.sheetAnswers.end()));
        run.warnings += position.warnings;
        continue;
      }
      if (kept != i) group[kept] = std::move(position);
      ++kept;
    }
    group.erase(group.begin() + static_cast<std::ptrdiff_t>(kept), group.end());
  }

  // The worksheet of an input ("" for the --fen positions), named after it.
  Job SheetOf(const std::string& key) const {
    Job sheet;
    sheet.label = key.empty() ? std::string("--fen positions") : key;
    sheet.inputPath = key;
    const fs::path input(key);
    sheet.outputPath = key.empty()
                           ? OutputPath("position", 0, "")
                           : OutputPath(input.stem().string(), 0, input.parent_path().string());
    return sheet;
  }

  void GatherPosition(SheetGathering& gathering, Job& position, const JobSink& take) const {
    Job& sheet = gathering.sheet;
    const std::string& key = gathering.key;
    if (!gathering.begun) {
      gathering.begun = true;
      sheet = SheetOf(key);
      sheet.fromBoardFile = position.fromBoardFile;
      sheet.boardFace = position.boardFace;
      if (gathering.keepWarnings && !options_.title.empty()) {
        for (const std::string& warning : undrawable_.Of(options_.title, "the title")) {
          AddWarning(sheet.warnings, sheet.label, warning);
          ++gathering.warningLines;
        }
      }
    }
    gathering.warningLines += static_cast<std::size_t>(
        std::count(position.warnings.begin(), position.warnings.end(), '\n'));
    if (sheet.warnings.empty()) {
      sheet.warnings = std::move(position.warnings);
    } else {
      sheet.warnings += position.warnings;
    }
    const bool fileUnread = !key.empty() && position.label == key;
    const bool unread = !position.problem.ok() && !fileUnread;
    // A long worksheet of positions that draw warnings reports them as they gather, so
    // that it holds no more of them than this; and those gathered go before a position
    // that cannot be read, so that the messages keep the order of the lines.
    if (gathering.warningLines >= kWarningsHeld || (unread && !sheet.warnings.empty())) {
      Job notes;
      notes.label = sheet.label;
      notes.notesOnly = true;
      notes.warnings.swap(sheet.warnings);
      gathering.warningLines = 0;
      take(std::move(notes));
    }
    if (position.problem.ok()) {
      sheet.sheetDiagrams += position.sheetDiagrams;
      sheet.sheetCells = sheet.sheetCells.ExpandedTo(position.sheetCells);
      sheet.sheetAnswers.insert(sheet.sheetAnswers.end(),
                                std::make_move_iterator(position.sheetAnswers.begin()),
                                std::make_move_iterator(position.sheetAnswers.end()));
    } else if (fileUnread) {
      sheet.problem = position.problem;  // the file itself could not be read
    } else {
      ++gathering.unread;
      take(std::move(position));
    }
  }

  static void FinishSheet(SheetGathering& gathering, std::size_t inputIndex, const JobSink& take) {
    if (!gathering.begun) return;
    Job& sheet = gathering.sheet;
    sheet.inputIndex = inputIndex;
    const std::size_t unread = gathering.unread;
    const std::size_t all = unread + sheet.sheetDiagrams;
    if (unread > 0 && sheet.problem.ok()) {
      sheet.problem =
          Status::Fail("no worksheet is written: " + std::to_string(unread) + " of its " +
                       std::to_string(all) + (all == 1 ? " position" : " positions") +
                       " could not be read");
    }
    take(std::move(sheet));
  }

  // A worksheet's diagrams read again from its input, for writing its document; changed
  // is set when they are not what they were on the first reading (the file changed).
  void StreamSheet(const Job& sheet, const SheetDiagramSink& take, bool& changed) const {
    std::size_t given = 0;
    // All a diagram needs of its position is settled; the rest goes on the settling thread.
    const JobSettle settle = [this](Job& position) {
      SettlePosition(position, false);
      position.position = {};
      position.label = {};
      position.inputPath = {};
    };
    auto add = [&](Job&& position) {
      if (!position.problem.ok() || given == sheet.sheetDiagrams) {
        changed = true;
        return;
      }
      ++given;
      SheetDiagram diagram{std::move(position.lines), std::move(position.caption), position.view,
                           std::move(position.annotations)};
      take(diagram);
    };
    if (sheet.inputPath.empty()) {
      for (const std::string& fen : options_.fens) {
        Job position = JobOfFen(fen);
        settle(position);
        add(std::move(position));
      }
    } else {
      JobsOfFile(sheet.inputPath, counts_[sheet.inputIndex], settle, add, sheetThreads_);
    }
    if (given != sheet.sheetDiagrams) changed = true;
  }

  // Every job of the run in order, each input's as it is read: the positions of the
  // input files, then those given with --fen; for worksheets, the sheets they make.
  // Without keepWarnings the jobs come without their warnings, for what needs only their
  // outputs and failures.
  void ForEachJob(const JobSink& take, bool keepWarnings = true) {
    const bool sheets = options_.format == OutputFormat::Pdf;
    const JobSettle settle = [this, keepWarnings](Job& job) { SettlePosition(job, keepWarnings); };
    const JobSettle settleForSheet = [this, keepWarnings](Job& job) {
      SettlePosition(job, keepWarnings);
      KeepForSheet(job);
    };
    for (std::size_t i = 0; i < options_.inputs.size(); ++i) {
      const std::string& input = options_.inputs[i];
      if (!sheets) {
        JobsOfFile(input, counts_[i], settle, take, readingThreads_);
        continue;
      }
      // The worksheet of a FEN file that was read and holds positions is named after
      // the file whatever its lines hold, so what the names need is known unread. (A
      // line that cannot be read keeps the sheet from being written, not from its name.)
      if (!keepWarnings && counts_[i] > 0 &&
          LowerCase(fs::path(input).extension().string()) == ".fen") {
        take(SheetOf(input));
        continue;
      }
      SheetGathering gathering;
      gathering.key = input;
      gathering.keepWarnings = keepWarnings;
      JobsOfFile(
          input, counts_[i], settleForSheet,
          [&](Job&& job) { GatherPosition(gathering, job, take); }, readingThreads_,
          FoldSheetPositions);
      FinishSheet(gathering, i, take);
    }
    SheetGathering fens;
    fens.keepWarnings = keepWarnings;
    for (std::size_t i = 0; i < options_.fens.size(); ++i) {
      Job job = JobOfFen(options_.fens[i]);
      job.label = "--fen \"" + options_.fens[i] + "\"";
      if (!sheets) {
        job.outputPath =
            OutputPath("position", options_.fens.size() > 1 ? static_cast<int>(i) + 1 : 0, "");
      }
      SettlePosition(job, keepWarnings);
      if (sheets) {
        KeepForSheet(job);
        GatherPosition(fens, job, take);
      } else {
        take(std::move(job));
      }
    }
    FinishSheet(fens, 0, take);
  }

  // Whether a line of a .fen file holds a position: blank lines, and lines of a remark
  // alone, do not.
  static bool HoldsPosition(const std::string& line) {
    return line.substr(0, line.find(';')).find_first_not_of(" \t\r\f\v") != std::string::npos;
  }

  // How many positions an input holds, which decides whether its outputs are numbered;
  // 1 for a board file or any input that is none.
  std::size_t PositionsOf(const std::string& input) const {
    const std::string extension = LowerCase(fs::path(input).extension().string());
    if (extension == ".pgn" || extension == ".epd") {
      std::size_t diagrams = 0;
      const DiagramSink count = [&diagrams](FileDiagram&) { ++diagrams; };
      const Status read =
          extension == ".pgn" ? ReadPgnFile(input, options_.at, count) : ReadEpdFile(input, count);
      return read.ok() ? diagrams : 0;
    }
    if (extension != ".fen") return 1;
    std::size_t positions = 0;
    FenLineReader reader([&positions](int, const std::string& line, bool tooLong) {
      if (tooLong || HoldsPosition(line)) ++positions;
    });
    const Status read = ReadFileInPieces(input, [&reader](std::string_view piece) {
      reader.Feed(piece);
      return true;
    });
    reader.Finish();
    return read.ok() ? positions : 0;
  }

  // The jobs of one input, each settled and handed on in the input's order as they are
  // read; positions is what PositionsOf counted.
  // A FEN file of some thousand lines or more is settled on up to `threads` threads.
  void JobsOfFile(const std::string& input, std::size_t positions, const JobSettle& settle,
                  const JobSink& settled, std::size_t threads,
                  const JobGroupFold& fold = JobGroupFold()) const {
    const JobSink take = [&](Job job) {
      settle(job);
      settled(std::move(job));
    };
    const std::string extension = LowerCase(fs::path(input).extension().string());
    const std::string stem = fs::path(input).stem().string();
    const std::string folder = fs::path(input).parent_path().string();
    // The positions of a worksheet have no outputs of their own: it is named after its input.
    const bool named = options_.format != OutputFormat::Pdf;
    auto failure = [&input, &take](Status problem) {
      Job job;
      job.label = input;
      job.inputPath = input;
      job.problem = std::move(problem);
      take(std::move(job));
    };

    if (extension == ".fen") {
      // Read line by line, each line within its bound: an overlong line is refused
      // without being held, and the others are converted. The lines are made into jobs
      // and settled a group at a time on the reading threads, and handed on in order.
      struct FenLine {
        int number;
        std::string text;
        bool tooLong;
      };
      using LineGroup = std::vector<FenLine>;
      constexpr std::size_t kLinesAGroup = 64;
      const bool numbered = positions > 1;
      const auto jobsOf = [&](const LineGroup& group) {
        std::vector<Job> jobs(group.size());
        for (std::size_t i = 0; i < group.size(); ++i) {
          const FenLine& line = group[i];
          Job& job = jobs[i];
          if (!line.tooLong) {
            job = JobOfFen(line.text);
          } else {
            job.problem = Status::Fail(FenLineTooLong(line.number));
          }
          job.label = input + ":" + std::to_string(line.number);
          job.inputPath = input;
          if (named) job.outputPath = OutputPath(stem, numbered ? line.number : 0, folder);
          settle(job);
        }
        if (fold) fold(jobs);
        return jobs;
      };
      const auto handOn = [&settled](LineGroup&, std::vector<Job>& jobs) {
        for (Job& job : jobs) settled(std::move(job));
      };
      // Threads pay for themselves from some thousand lines on.
      if (positions < 16 * kLinesAGroup) threads = 1;
      // A few groups a thread, so that the threads carry on while the oldest is handed on.
      OrderedBatch<LineGroup, std::vector<Job>> batch(
          threads, 4 * threads, std::numeric_limits<std::size_t>::max(), jobsOf, handOn);
      std::size_t read = 0;
      LineGroup group;
      FenLineReader reader([&](int number, const std::string& line, bool tooLong) {
        if (!tooLong && !HoldsPosition(line)) return;
        ++read;
        group.push_back({number, tooLong ? std::string() : line, tooLong});
        if (group.size() == kLinesAGroup) batch.Add(std::exchange(group, {}), 0);
      });
      const auto feed = [&reader](std::string_view piece) {
        reader.Feed(piece);
        return true;
      };
      const Status status = ReadFileInPieces(input, feed);
      if (status.ok()) reader.Finish();
      if (!group.empty()) batch.Add(std::move(group), 0);
      batch.Finish();
      if (!status.ok()) return failure(status);
      if (read == 0) failure(Status::Fail("holds no FEN position"));
      return;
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
      if (named) job.outputPath = OutputPath(stem, 0, folder);
      if (record.lines.size() < static_cast<std::size_t>(kBoardLines)) {
        job.problem =
            Status::Fail("not a board file: it has " + std::to_string(record.lines.size()) +
                         " board lines where a board has 10 (" + kListIndexError + ")");
        return take(std::move(job));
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
      // A board file holds the squares only: White to move, castling as they show.
      Position placement;
      job.positionProblem = PositionFromBoardLines(tables_.glyphs, job.lines, placement);
      job.position = ChessPositionOf(placement);
      return take(std::move(job));
    }

    if (extension == ".pgn" || extension == ".epd") {
      // Games and test suites: one job for each diagram, numbered in the file's order.
      int number = 0;
      const bool numbered = positions > 1;
      const DiagramSink add = [&](FileDiagram& diagram) {
        Job job;
        job.label = input + ":" + std::to_string(diagram.line);
        job.inputPath = input;
        job.problem = diagram.problem;
        job.position = std::move(diagram.position);
        job.answer = std::move(diagram.answer);
        if (named) job.outputPath = OutputPath(stem, numbered ? ++number : 0, folder);
        take(std::move(job));
      };
      if (Status read = extension == ".pgn" ? ReadPgnFile(input, options_.at, add) : ReadEpdFile(input, add);
          !read.ok())
        return failure(read);
      return;
    }

    if (extension == ".htm" || extension == ".html") {
      return failure(
          Status::Fail("web pages are written, not read; convert the board file or FEN instead"));
    }
    return failure(
        Status::Fail("not an input this program reads (a .fen, .brd, .pgn or .epd file)"));
  }

  // The output for an input of that stem, numbered when the input holds several
  // positions, in the folder given with -d or else the input's folder.
  std::string OutputPath(const std::string& stem, int number,
                         const std::string& inputFolder) const {
    const std::string extension = FormatExtension(*options_.format);
    // Appended, not "-" + std::string: GCC 12 warns falsely of overlapping copies there
    // (-Wrestrict) in optimized builds.
    const std::string suffix = number > 0 ? std::string("-").append(std::to_string(number)) : std::string();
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
    if (face.empty()) {
      std::string unusable;
      for (const SkippedFont& skipped : skippedFonts_) {
        unusable += "; " + skipped.path + ": " + skipped.reason;
      }
      return {{},
              {},
              "no chess font is installed in " + fontDir_ + unusable +
                  "; name one with --font or --font-file"};
    }
    std::string fileName;
    for (const CatalogueFont& font : FontCatalogue) {
      if (font.face == face) fileName = std::string(font.file);
    }
    for (const SkippedFont& skipped : skippedFonts_) {
      if (skipped.file == fileName) return {face, {}, skipped.path + ": " + skipped.reason};
    }
    return {face,
            {},
            face + " is not installed" +
                (fileName.empty() ? std::string() : " (no " + fileName + " in " + fontDir_ + ")") +
                "; name a font file with --font-file"};
  }

  // A font file read once whatever the number of jobs that take it; the failure names
  // the file.
  template <typename Font, typename Read>
  static Status ReadOnce(std::map<std::string, std::unique_ptr<Font>>& kept,
                         const std::string& path, const Read& read, Font*& font) {
    std::unique_ptr<Font>& slot = kept[path];
    if (!slot) {
      std::unique_ptr<Font> made;
      if (Status status = read(made); !status.ok()) {
        kept.erase(path);
        return Status::Fail(path + ": " + status.message());
      }
      slot = std::move(made);
    }
    font = slot.get();
    return Status::Ok();
  }

  // The font as read for the pictures drawn without the drawing part.
  Status FaceOf(const std::string& path, ChessFace*& face) {
    return ReadOnce(faces_, path, [&](std::unique_ptr<ChessFace>& made) {
      made = std::make_unique<ChessFace>();
      return ChessFace::Load(path, *made);
    }, face);
  }

  // The font of a job that draws or embeds it: read here for the pictures drawn without
  // the drawing part, and by the part for the other outputs.
  Status FontFor(const FontChoice& choice, Job& job) {
    if (choice.path.empty()) return Status::Fail(choice.missing);
    if (DrawsPlainly(job)) {
      ChessFace* face = nullptr;
      if (Status read = FaceOf(choice.path, face); !read.ok()) return read;
      face->SetCellSize(options_.square);
      std::unique_ptr<PlainGlyphCells>& cells = plain_[face];
      if (!cells) {
        const RunColours colours = Colours();
        cells = std::make_unique<PlainGlyphCells>(*face, PixelOf(colours.foreground),
                                                  PixelOf(colours.background));
      }
      job.plain = cells.get();
      return Status::Ok();
    }
    const ConverterDrawing* drawing = nullptr;
    if (Status found = Drawing(drawing); !found.ok()) return found;
    DrawingFont* font = nullptr;
    const auto read = [&](std::unique_ptr<DrawingFont>& made) {
      return drawing->LoadFont(choice.path, made);
    };
    if (Status loaded = ReadOnce(fonts_, choice.path, read, font); !loaded.ok()) return loaded;
    font->SetCellSize(options_.square);
    job.font = font;
    if (options_.format == OutputFormat::Png) {
      // A single picture is drawn whole: its cells would be drawn for it alone.
      job.font->PreparePictures(Colours(), copyCells_ ? job.lines : std::vector<std::string>());
    }
    return Status::Ok();
  }

  // A PNG of the board text alone, in cells of a size kept, is drawn without the drawing
  // part: nothing of the toolkit is loaded for it.
  bool DrawsPlainly(const Job& job) const {
    return options_.format == OutputFormat::Png && job.annotations.Empty() &&
           !job.view.sideToMove && options_.square <= PlainGlyphCells::kLargestCell;
  }

  // The drawing part, found the first time a run needs it.
  Status Drawing(const ConverterDrawing*& drawing) {
    if (drawing_ == nullptr && drawingProblem_.ok()) {
      drawingProblem_ = findDrawing_(drawing_);
      if (drawingProblem_.ok() && drawing_ == nullptr)
        drawingProblem_ = Status::Fail("the drawing part is missing");
    }
    drawing = drawing_;
    return drawingProblem_;
  }

  static std::uint32_t PixelOf(Colour colour) {
    return 0xff000000u | static_cast<std::uint32_t>(RedOf(colour)) << 16 |
           static_cast<std::uint32_t>(GreenOf(colour)) << 8 | static_cast<std::uint32_t>(BlueOf(colour));
  }

  RunColours Colours() const { return {options_.settings.ForeClr, options_.settings.BackClr}; }

  // The outputs that draw the board text as it is seen: turned when flipped. Board
  // files, FEN and the editor's page hold the position and are never turned; text
  // diagrams are written from the position in the view.
  bool DrawsTurnedLines() const {
    return options_.format == OutputFormat::Png || options_.format == OutputFormat::Svg ||
           options_.format == OutputFormat::Pdf ||
           (options_.format == OutputFormat::WebPage && options_.selfContained);
  }

  bool NeedsFontFile() const {
    return options_.format == OutputFormat::Png || options_.format == OutputFormat::Svg ||
           options_.format == OutputFormat::Pdf ||
           (options_.format == OutputFormat::WebPage && options_.selfContained);
  }

  // The face and font of a job, loading each font file once, in the order of the jobs.
  void SettleFont(Job& job) {
    if (!job.problem.ok() || options_.format == OutputFormat::Fen ||
        options_.format == OutputFormat::Text)
      return;
    const FontChoice choice = ChooseFont(job);
    job.face = choice.face;
    if (NeedsFontFile()) {
      job.fontProblem = FontFor(choice, job);
    } else if (choice.face.empty()) {
      job.fontProblem = Status::Fail(choice.missing);
    }
  }

  // Reads only what the jobs share, so that several jobs may be produced at once.
  Status Produce(const Job& job, std::string& bytes) const {
    const OutputFormat format = *options_.format;
    if (format == OutputFormat::Fen) {
      if (!job.positionProblem.ok()) return job.positionProblem;
      bytes = FormatFen(job.position);
      // A test position's answer stays in the remark, for a later worksheet's key page.
      if (!job.answer.empty())
        bytes += (bytes.find(" ; ") == std::string::npos ? " ; " : " ") + AnswerCommand(job.answer);
      bytes += "\n";
      return Status::Ok();
    }
    if (format == OutputFormat::Text) {
      if (!job.positionProblem.ok()) return job.positionProblem;
      bytes = TextDiagram(job.position.placement, job.view);
      return Status::Ok();
    }
    if (!job.fontProblem.ok()) return job.fontProblem;
    if (!NeedsFontFile()) {
      bytes = format == OutputFormat::Board ? FormatBoardFile(job.face, job.lines)
                                            : FormatWebPage(job.face, options_.settings, job.lines);
      return Status::Ok();
    }
    if (job.plain != nullptr) {
      const RgbPicture picture =
          copyCells_ ? job.plain->Board(job.lines) : job.plain->BoardDrawnWhole(job.lines);
      bytes = EncodePng(picture.Rows());
      if (bytes.empty()) return Status::Fail("the picture could not be encoded");
      return Status::Ok();
    }
    const DrawingFont& font = *job.font;
    switch (format) {
      case OutputFormat::WebPage:
        bytes = font.SelfContainedPage(job.face, options_.settings, options_.square, job.lines);
        return Status::Ok();
      case OutputFormat::Svg:
        bytes = font.Svg(job.lines, tables_.glyphs, Colours(), job.view, job.annotations);
        return Status::Ok();
      default:
        bytes = font.Png(job.lines, job.view, job.annotations);
        if (bytes.empty()) return Status::Fail("the picture could not be encoded");
        return Status::Ok();
    }
  }

  // Converts and writes one job. No two jobs of a run write the same file (NamesClear),
  // so jobs need not wait for each other. A file is written without its name and synced
  // only before it takes its name (NameOutput, a group at a time), so that it is old or
  // new and never a mixture; the folders' names are synced once for the batch
  // (SyncFolders).
  Outcome ConvertOne(const Job& job) const {
    Outcome outcome;
    if (job.notesOnly) return outcome;
    if (StopSignal() != 0) {
      outcome.stopped = true;
      return outcome;
    }
    if (!job.problem.ok()) {
      outcome.error = job.problem.message();
      return outcome;
    }
    // A worksheet is made in a scratch file, page by page, and written from there, so
    // that a document of any length is never held in memory.
    ScratchFile scratch;
    std::string bytes;
    const bool stream = NamesStream(job.outputPath) || IsStreamOutput(job.outputPath);
    if (Status status = options_.format == OutputFormat::Pdf ? ProduceWorksheet(job, scratch)
                                                             : Produce(job, bytes);
        !status.ok()) {
      outcome.error = status.message();
      return outcome;
    }
    if (scratch.fd >= 0 && stream) {
      if (Status read = scratch.ReadAll(bytes); !read.ok()) {
        outcome.error = "the worksheet's scratch file: " + read.message();
        return outcome;
      }
      scratch.Close();
    }
    // The -d folder is made by the first output that is written into it, so that a run
    // that writes nothing leaves no folder behind.
    if (!options_.directory.empty() && options_.output.empty()) {
      std::error_code error;
      fs::create_directories(options_.directory, error);
      if (error) {
        outcome.error = options_.directory + ": " + error.message();
        return outcome;
      }
    }
    if (Status written = scratch.fd >= 0
                             ? WriteWholeFileLater(job.outputPath, scratch.fd,
                                                   outcome.pending, outcome.unsyncedFolder)
                             : WriteConvertedLater(job.outputPath, bytes, out_, outcome.pending,
                                                   outcome.unsyncedFolder);
        !written.ok()) {
      outcome.error =
          (job.outputPath == kStandardOutputName ? std::string("standard output")
                                                 : job.outputPath) +
          ": " + written.message();
    }
    return outcome;
  }

  // Syncs the job's written file and gives it its name.
  static void NameOutput(const Job& job, Outcome& outcome) {
    if (!outcome.pending.Waiting()) return;
    if (Status named = FinishPendingFile(outcome.pending, outcome.unsyncedFolder); !named.ok())
      outcome.error = job.outputPath + ": " + named.message();
  }

  // A worksheet's document, drawn a page at a time into a scratch file beside its output
  // (or in the temporary folder, for a stream or a folder not yet made).
  Status ProduceWorksheet(const Job& job, ScratchFile& file) const {
    if (!job.fontProblem.ok()) return job.fontProblem;
    const bool stream = NamesStream(job.outputPath) || IsStreamOutput(job.outputPath);
    if (Status opened = OpenScratchFile(stream ? std::string() : job.outputPath, file.fd);
        !opened.ok())
      return Status::Fail("a scratch file for the worksheet: " + opened.message());
    bool changed = false;
    const SheetDiagramSource diagrams = [&](const SheetDiagramSink& take) {
      StreamSheet(job, take, changed);
    };
    const Status written =
        job.font->Worksheet(diagrams, job.sheetCells, SheetOptionsOf(job.sheetAnswers), Colours(),
                            file.fd, sheetThreads_);
    if (written.ok() && changed)
      return Status::Fail("changed while its worksheet was written; no worksheet is written");
    return written;
  }

  // What a job's picture holds while it is converted, at most: the picture, its copy
  // with the marker beside it and the encoder's rows, some 8 bytes a pixel. Other
  // outputs hold some kilobytes.
  std::size_t BytesInFlight(const Job& job) const {
    if (options_.format != OutputFormat::Png) return 0;
    std::size_t columns = 0;
    for (const std::string& line : job.lines) columns = std::max(columns, line.size());
    const auto cell = static_cast<std::size_t>(options_.square);
    return (columns + 1) * cell * job.lines.size() * cell * 8;
  }

  // The jobs on the given number of worker threads, read as they are converted; the
  // messages and the exit status are those of converting them one after another.
  bool ConvertAll(std::size_t threads) {
    bool failed = false;
    std::set<std::string> folders;
    std::size_t written = 0;
    std::size_t stopped = 0;
    auto report = [&](const Job& job, const Outcome& outcome) {
      // In one piece: a sheet's hundreds of warnings are one write.
      if (!job.warnings.empty()) err_ << job.warnings;
      if (job.notesOnly) return;
      if (outcome.stopped) {
        ++stopped;
        return;
      }
      if (!outcome.error.empty()) {
        failed = true;
        err_ << kConvertProgram << ": " << job.label << ": " << outcome.error << '\n';
        return;
      }
      if (!outcome.unsyncedFolder.empty()) folders.insert(outcome.unsyncedFolder);
      ++written;
      if (options_.verbose) {
        // Beside a diagram on standard output, the names go where they cannot mix with it.
        (GoesToStandardOutput(job.outputPath) ? err_ : out_)
            << job.label << " -> " << job.outputPath << '\n';
      }
    };
    {
      GroupedReports<Job, Outcome> reports(kOutputsNamedTogether, NameOutput, report);
      // A few jobs a thread keep the threads busy while the oldest is awaited, and a
      // group's more while a group is synced and named (each output in flight holds its
      // file open until then); the pictures in flight stay within the budget whatever
      // the number of threads.
      OrderedBatch<Job, Outcome> batch(
          threads, 4 * threads + kOutputsNamedTogether, kPicturesInFlightBytes,
          [this](const Job& job) { return ConvertOne(job); },
          [&reports](Job& job, Outcome& outcome) {
            // Only what the report says is kept while the group waits.
            job.lines.clear();
            job.sheetAnswers.clear();
            reports.Add(std::move(job), std::move(outcome));
          });
      ForEachJob([&](Job job) {
        SettleFont(job);
        const std::size_t bytes = BytesInFlight(job);
        batch.Add(std::move(job), bytes);
      });
      batch.Finish();
      reports.Flush();
    }
    SyncFolders(folders);
    if (stopped > 0) {
      err_ << kConvertProgram << ": stopped by " << StopSignalName(StopSignal()) << " after writing "
           << written << (written == 1 ? " output; " : " outputs; ") << stopped
           << (stopped == 1 ? " was" : " were") << " not converted\n";
    }
    return !failed;
  }

  // A folder that cannot be synced does not undo the renames that have happened, as
  // for a single save.
  static void SyncFolders(const std::set<std::string>& folders) {
    for (const std::string& folder : folders) static_cast<void>(SyncFolder(folder));
  }

  SheetOptions SheetOptionsOf(const std::vector<std::string>& answers) const {
    return {options_.perPage, options_.page.value_or(paper_), options_.title, options_.answers,
            answers};
  }

  std::size_t WorkerCount() const {
    if (options_.jobs > 0) return static_cast<std::size_t>(options_.jobs);
    // The processors this process may run on, so that a run pinned with taskset
    // starts no more threads than it has processors.
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (::sched_getaffinity(0, sizeof allowed, &allowed) == 0) {
      return static_cast<std::size_t>(std::max(1, CPU_COUNT(&allowed)));
    }
    return std::max(1u, std::thread::hardware_concurrency());
  }

  // Reads every job for its output's name and reports each output that is one of the
  // inputs or the output of an earlier job; true when there is none. Counts the jobs,
  // and gathers the folders the outputs go to.
  bool NamesClear(std::size_t& jobs, std::set<std::string>& folders) {
    OutputClashes clashes(options_.inputs);
    std::string messages;
    std::size_t streamed = 0;
    // Only names and failures: the warnings come with the conversion.
    ForEachJob([&](Job job) {
      ++jobs;
      if (!job.outputPath.empty()) ++streamed;
      if (!job.problem.ok() || job.outputPath.empty() || NamesStream(job.outputPath)) return;
      const fs::path folder = fs::path(job.outputPath).parent_path();
      folders.insert(folder.empty() ? std::string(".") : folder.string());
      for (const std::string& message : clashes.Add(job.label, job.outputPath))
        messages += std::string(kConvertProgram) + ": " + job.label + ": " + message + "\n";
    }, false);
    bool clear = messages.empty();
    // A stream takes one diagram: a FEN file of several positions cannot go there.
    if (NamesStream(options_.output) && streamed > 1) {
      err_ << kConvertProgram << ": -o " << options_.output << " takes one output, but there are "
           << streamed << "; use -d for a folder\n";
      clear = false;
    }
    err_ << messages;
    if (!clear) err_ << kConvertProgram << ": nothing was written\n";
    return clear;
  }

  static std::string LowerCase(std::string text) {
    for (char& c : text) c = AsciiLower(c);
    return text;
  }


  const ConvertOptions& options_;
  const ConverterDrawing* drawing_;
  const DrawingSource& findDrawing_;
  Status drawingProblem_ = Status::Ok();
  std::ostream& out_;
  std::ostream& err_;
  GlyphTables tables_;
  std::string fontDir_;
  InstalledFonts installed_;
  std::vector<SkippedFont> skippedFonts_;  // catalogue files found that cannot draw
  std::string catalogueFace_;  // --font, spelt as the catalogue spells it
  std::string fontFileFace_;   // the family of --font-file
  PaperSize paper_ = PaperSize::A4;  // the locale's, for worksheets without --page
  std::map<std::string, std::unique_ptr<ChessFace>> faces_;     // read once each, by path
  std::map<std::string, std::unique_ptr<DrawingFont>> fonts_;  // loaded once each, by path
  std::map<const ChessFace*, std::unique_ptr<PlainGlyphCells>> plain_;
  std::vector<std::size_t> counts_;  // the positions of each input, as first read
  bool copyCells_ = false;           // pictures copied from glyph cells
  std::size_t sheetThreads_ = 1;     // the threads that draw the pages of one worksheet
  std::size_t readingThreads_ = 1;   // the threads that settle the lines of a FEN file
  // For the captions and the title of worksheets, on the threads that settle positions.
  mutable UndrawableWarningsCache undrawable_;
};

}  // namespace

int RunConvert(const std::vector<std::string>& arguments, EnvironmentBlock environment,
               const DrawingSource& findDrawing, std::ostream& out, std::ostream& err) {
  const OptionsResult parsed = ParseConvertOptions(arguments);
  if (!parsed.error.empty()) {
    err << kConvertProgram << ": " << parsed.error << "\nTry '" << kConvertProgram << " --help'.\n";
    return kUsageError;
  }
  const ConvertOptions& options = parsed.options;
  if (options.action == CommandAction::Convert) {
    for (const std::string& warning : parsed.warnings) {
      err << kConvertProgram << ": warning: " << warning << '\n';
    }
  }
  if (options.action == CommandAction::Help) {
    out << kConvertHelp;
    return kConverted;
  }
  const ConverterDrawing* drawing = nullptr;
  if (NeedsDrawing(options)) {
    if (Status found = findDrawing(drawing); !found.ok()) {
      err << kConvertProgram << ": " << found.message() << '\n';
      return kSomeFailed;
    }
  }
  // Held until the converter and its fonts are gone.
  std::unique_ptr<ToolkitApplication> toolkit;
  if (NeedsToolkit(options)) toolkit = drawing->StartForWorksheets();
  Converter converter(options, environment, drawing, findDrawing, out, err);
  if (options.action == CommandAction::ListFonts) return converter.ListFonts();
  if (!converter.PrepareFonts()) return kUsageError;
  return converter.Run();
}
