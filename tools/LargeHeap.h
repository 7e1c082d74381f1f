// Prepares the process heap for reading a large document: the heap grows once by about the
// memory the document will take, and on Linux that stretch is backed by huge pages, which spares
// the page faults of its many small allocations. Small inputs leave the heap as it is.
#pragma once

#include <cstdint>

// `inputBytes` is the size of the file about to be read. Does nothing where the C library or a
// sanitizer owns the heap in a way this cannot steer.
void PrepareHeapForInput(uint64_t inputBytes);
