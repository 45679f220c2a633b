// Handing memory the program has freed back to the system.
#pragma once

// Gives the system back the free memory the allocator still holds, in every thread's
// pool. Threads that allocate and free large blocks in turn leave their pools spread
// over more pages than they use; called between such rounds, it keeps the process's
// size at what it holds.
void ReturnFreeMemory();
