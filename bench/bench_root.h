// The benchmark's folder is its own while it runs: two benchmarks in one
// folder (the default one, say, by two people on one machine) would lay,
// lock and rewrite each other's districts under each other's runs.
#pragma once
#include <string>

namespace rq::bench {

// Takes the folder's lock (a lock on root/.rq-bench-lock), waiting for
// another benchmark to end when wait is set. The descriptor that holds it,
// or -1 when it is not taken.
int HoldBenchFolder(const std::string& root, bool wait);

}  // namespace rq::bench
