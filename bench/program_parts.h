// The benchmark's parts that time the other programs' work (the exports
// and the imports) over the districts laid under root, each with its
// peak memory; they print their own lines.
#pragma once
#include <string>
#include <vector>

namespace rq::bench {

// False when an export failed or its rows were not the formatter's bytes.
bool PrintCsvExports(const std::string& root, const std::vector<int>& sizes);
void PrintSqliteExports(const std::string& root, const std::vector<int>& sizes);
// program: rq_import, run as its own process for each preview and apply.
void PrintImports(const std::string& program, const std::string& root, const std::vector<int>& sizes);

}  // namespace rq::bench
