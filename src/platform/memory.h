#pragma once

namespace tw {

/// Gives back to the system the pages that freed memory leaves inside the heap, which the allocator would otherwise
/// keep for later: for the moments when much was just let go, as when a scene is built (its worked-out layout goes) or
/// left. Large blocks are mapped on their own and go back as they are freed; this is for the small ones between.
void returnFreedMemory();

}  // namespace tw
