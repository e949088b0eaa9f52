// The Spanish-aware LIKE on one description, a usual search beside the worst
// case (many wildcards against a long run of one letter), each beside
// SQLite's own LIKE on the same text.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <string>

#include "platform/SqlLike.h"

namespace {

const std::string kDescription = "PORTATIL LENOVO THINKPAD E14 GEN 5 INTEL CORE I5 16GB";
const char* const kTypical = "%thinkpad%16gb";
const std::string kRepeated(50, 'a');
const char* const kWorst = "%a%a%a%a%a%a%a%b";  // eight wildcards, no match

void BM_LikeTypical_Program(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(dv::likeMatch(kTypical, kDescription.c_str()));
}
BENCHMARK(BM_LikeTypical_Program);

void BM_LikeTypical_Bare(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(sqlite3_strlike(kTypical, kDescription.c_str(), 0));
}
BENCHMARK(BM_LikeTypical_Bare);

void BM_LikeWorst_Program(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(dv::likeMatch(kWorst, kRepeated.c_str()));
}
BENCHMARK(BM_LikeWorst_Program);

void BM_LikeWorst_Bare(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(sqlite3_strlike(kWorst, kRepeated.c_str(), 0));
}
BENCHMARK(BM_LikeWorst_Bare);

}  // namespace
