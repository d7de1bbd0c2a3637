#pragma once
// Hands the pages of freed heap memory back to the system. Loading a batch
// parses files and decodes pictures into many short-lived blocks; once they
// are freed the allocator keeps their pages, resident, for allocations that
// may never come. Called where a burst of such work has ended (a loader
// queue complete), never per frame: it walks the whole heap.
namespace rt {

void handBackFreedMemory();

} // namespace rt
