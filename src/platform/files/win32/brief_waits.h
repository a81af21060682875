// How long to wait on something another program holds for a moment: a file
// open while it is to be replaced, a byte range locked while it is read.
// Those let go within moments, so the refusal is tried again, short waits
// first, for about 0.9 s in all before it stands.
#pragma once

namespace rq {

inline constexpr unsigned long kBriefWaitsMs[] = {1, 2, 5, 10, 20, 50, 100, 200, 250, 250};

}  // namespace rq
