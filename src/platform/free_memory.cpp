// Returning freed memory with the C library's allocator.
#include "platform/free_memory.h"

#include <malloc.h>

void ReturnFreeMemory() { static_cast<void>(::malloc_trim(0)); }
