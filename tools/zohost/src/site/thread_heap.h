// The heap of a thread that is about to allocate much: the host's pages of a large
// site, made on the reading threads.
#pragma once

#include <cstddef>

namespace zohost {

// Grows the calling thread's heap by bytes at once, untouched, and keeps it: glibc
// grows a thread's heap a page at a time otherwise, each step a call to the system
// that takes the process's lock of its memory map, on which threads that allocate at
// once wait for each other (a third of their time, making the pages of 10^5 posts
// on eight threads). For the rest of the process, glibc keeps blocks of up to 32 MB
// in the heap and gives freed memory back to the system only past 512 MB. Nothing
// where the heap cannot be steered so (another C library, the address sanitizer).
void growThreadHeap(std::size_t bytes);

// From now on for the whole process, as growThreadHeap does it: blocks of up to 32 MB
// come from the heap and freed memory stays there up to 512 MB, so that what the
// reader frees (the manifest's text) is taken again by what follows without the
// system's work of unmapping pages and mapping them again. Nothing where the heap
// cannot be steered so.
void keepFreedMemoryInHeap();

}  // namespace zohost
