// Worksheets written by worker processes, each with a font database of its own.
#pragma once

#include <sys/types.h>

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "convert/convert_options.h"
#include "platform/file_io.h"

// The toolkit lays out text under one lock for the whole process, and a worksheet's
// captions are laid out all the time, so worksheets written on threads mostly wait for
// each other. Worker processes do not share that lock. They are forked before the
// toolkit starts, while the program has one thread; each starts a toolkit of its own,
// writes the worksheets the parent hands it and gives back each file written but not
// yet named, so that the parent names the files and reports them in order as it does
// for its threads.

// What a worker needs to write one worksheet: its input, read again there, what its
// positions came to on the first reading, the font and where the document goes.
struct SheetOrder {
  std::string outputPath;
  std::string inputPath;  // empty for the --fen positions
  std::size_t inputIndex = 0;
  std::size_t positions = 0;  // the input's positions, as first counted
  std::size_t diagrams = 0;
  int cellColumns = 0;  // the most cells of any of its diagrams
  int cellRows = 0;
  std::string fontPath;
  std::vector<std::string> answers;  // by diagram, with --answers
};

// What became of it: the document written and waiting to be synced and named, or why
// it was not written.
struct SheetResult {
  std::string error;  // empty when written
  std::string unsyncedFolder;
  bool stopped = false;  // not begun: the run was asked to stop first
  PendingFile pending;
};

class WorksheetProcesses {
 public:
  using Writer = std::function<SheetResult(const SheetOrder&)>;

  WorksheetProcesses() = default;
  // In the parent: closes the workers' channels, so that they end, and waits for them.
  ~WorksheetProcesses();
  WorksheetProcesses(const WorksheetProcesses&) = delete;
  WorksheetProcesses& operator=(const WorksheetProcesses&) = delete;

  // Forks count workers, none for fewer than two or when the process has more than one
  // thread (a fork copies only the calling thread, and the locks the others might hold).
  // Returns in the parent and in each worker, which then ignores SIGINT and SIGTERM
  // (the parent answers them, and lets the worksheets being written finish) and dies
  // with the parent.
  void Start(std::size_t count);

  bool IsWorker() const { return parent_ >= 0; }
  std::size_t Count() const { return workers_.size(); }  // in the parent, started

  // In the parent, from any thread: has an idle worker write the sheet, waiting for one
  // when all are busy. A worker that ends before it answers fails the order with how
  // it ended; nullopt when no worker is left, for the caller to write the sheet itself.
  std::optional<SheetResult> Write(const SheetOrder& order);

  // In the parent, once every order has its result: no more are coming, so the workers
  // are let go, to end while the parent names and reports the files.
  void Finish();

  // In a worker: writes each order that comes until the parent closes the channel,
  // then ends the process.
  [[noreturn]] void Serve(const Writer& write);

 private:
  struct Worker {
    pid_t pid = -1;
    int socket = -1;
    bool busy = false;
    bool gone = false;    // ended before its time, and waited for
    bool closed = false;  // its channel closed
  };

  std::string Retire(Worker& worker);

  std::mutex mutex_;
  std::condition_variable idle_;
  std::vector<Worker> workers_;  // in the parent; fixed once started
  int parent_ = -1;              // in a worker: its channel to the parent
};

// The workers a run with these options writes its worksheets on: one for each worker of
// the batch (-j), up to one a worksheet; 0 for a run that writes fewer than two, other
// formats, or one output named with -o.
std::size_t WorksheetProcessCount(const ConvertOptions& options);
