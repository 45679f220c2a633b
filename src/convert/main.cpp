// velmoran-convert: converts chess diagrams between FEN, board files, web pages and
// pictures from the command line, with the editor's own core.
#include <malloc.h>

#include <iostream>
#include <string>
#include <vector>

#include "convert/converter.h"
#include "convert/drawing_part.h"
#include "platform/environment.h"
#include "platform/program_module.h"
#include "platform/stop_signals.h"

namespace {

// Drawing stands on the toolkit, which takes longer to load than a text diagram takes to
// write: it is a module of its own, opened only by the runs that draw.
Status LoadDrawingPart(const ConverterDrawing*& drawing) {
  void* entry = nullptr;
  if (Status loaded = LoadProgramModule(VELMORAN_DRAWING_MODULE, kDrawingPartEntry, entry);
      !loaded.ok())
    return Status::Fail("the drawing part could not be loaded: " + loaded.message());
  drawing = reinterpret_cast<DrawingPartEntry>(entry)();
  return Status::Ok();
}

}  // namespace

int main(int argc, char** argv) {
  // Each diagram takes and gives back buffers of some hundred kilobytes (its picture,
  // the compressor's window), and each page of a worksheet two of just over 16 MiB (the
  // PDF writer's compression buffers, mostly never touched). By default the C library
  // maps each from the system and unmaps it again, and every unmapping interrupts all
  // the batch's threads; kept in the heap and not handed back mid-batch, they are
  // reused. 32 MiB is the most the library takes.
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
  mallopt(M_TRIM_THRESHOLD, 128 << 20);
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  // Ctrl+C and SIGTERM stop a batch between files: the files being written are
  // finished, the rest are not begun, and the run says how far it came.
  CatchStopSignals();
  return RunConvert(arguments, ProcessEnvironment(), LoadDrawingPart, std::cout, std::cerr);
}
