// Ctrl+C and SIGTERM noted as a request to stop, for a batch that stops between files.
#pragma once

// Makes the first SIGINT or SIGTERM a request to stop, which the program answers at
// its next safe point; the handler is then gone, so a second one ends the program as
// the signal does by default. Interrupted system calls are resumed.
void CatchStopSignals();

// The signal that asked to stop, or 0 while none has.
int StopSignal();

// The signal's name, "SIGINT" or "SIGTERM" (its number for any other).
const char* StopSignalName(int signal);
