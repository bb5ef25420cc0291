// Handing freed memory back to the system.
//
// The C library keeps memory the program freed for later allocations, and
// once large blocks have come and gone it takes even blocks of megabytes from
// that heap. After a landscape or a grid of 100,000 rows was freed, the next
// large structure is then laid on top of pages that are free but still count
// against the program. Calling this before building such a structure, and
// after freeing one, keeps the program's memory at what it really holds.
#pragma once

void ReleaseFreedMemory();
