#pragma once

namespace shell {

/**
 * Keeps the memory the program frees for its next use instead of handing it back to the system at
 * once. Called first in main, before any thread starts.
 *
 * Qt's PDF writer takes two 16 MB buffers for each page it compresses and frees them after it; by
 * default the C library maps such blocks afresh each time and trims a thread's heap as soon as a few
 * hundred kilobytes are free at its top, so that every printed page touched new memory (about 900
 * page faults a 21-page print). Blocks up to the largest size the allocator accepts now come from
 * the heap and stay there, and a heap is trimmed only beyond 128 MB free. Memory never touched costs
 * nothing; what a print touched is used again by the next one.
 */
void keepFreedMemory();

} // namespace shell
