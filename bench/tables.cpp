// Loading a big table group beside reading its two files (the floor), and
// field lookups by column name beside by index.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "BenchFiles.h"
#include "common/DataFile.h"
#include "common/TTable.h"
#include "common/base.h"

namespace {

constexpr int kTables = 20, kRows = 2000, kCols = 30;

void put(std::string& out, int32_t v) {
    uint32_t u = static_cast<uint32_t>(v);
    for (int i = 0; i < 4; ++i) out += static_cast<char>((u >> (8 * i)) & 0xff);
}

// Writes group "bench" (20 tables x 2,000 rows x 30 columns, a text column
// in every table) once, and points the resource root at it.
const std::string& setUp() {
    static const std::string root = [] {
        static const benchsupport::TempDir folder("tables");
        const std::string dir = folder.path();
        std::filesystem::create_directories(dir + "/Data");
        std::string str = "QV0", bin;
        int next = 1;
        auto add = [&](const std::string& s) {
            str += s + "^";
            return next++;
        };
        std::vector<int> colKeys;
        for (int c = 0; c < kCols; ++c) colKeys.push_back(add("column_" + std::to_string(c)));
        std::vector<int> texts;
        for (int i = 0; i < 5000; ++i) texts.push_back(add("text number " + std::to_string(i)));
        for (int t = 0; t < kTables; ++t) {
            put(bin, add("table" + std::to_string(t)));
            put(bin, kCols);
            put(bin, kRows);
            for (int k : colKeys) put(bin, k);
            for (int r = 0; r < kRows; ++r)
                for (int c = 0; c < kCols; ++c) put(bin, c == 1 ? texts[(r * 7 + t) % texts.size()] : r * c + t);
        }
        std::ofstream(dir + "/Data/bench.str", std::ios::binary) << str;
        std::ofstream(dir + "/Data/bench.bin", std::ios::binary) << bin;
        return dir;
    }();
    datafile::SetRoot(root);
    _SetCurrentLanguage(LT_CHS);
    return root;
}

void BM_ReadFilesOnly(benchmark::State& state) {
    setUp();
    for (auto _ : state) {
        std::vector<char> str, bin;
        datafile::ReadAll("Data/bench.str", str);
        datafile::ReadAll("Data/bench.bin", bin);
        benchmark::DoNotOptimize(str.data());
        benchmark::DoNotOptimize(bin.data());
    }
}
BENCHMARK(BM_ReadFilesOnly)->Unit(benchmark::kMillisecond);

void BM_LoadGroup(benchmark::State& state) {
    setUp();
    for (auto _ : state) {
        TTableGroup g;
        g.Load("bench");
        benchmark::DoNotOptimize(g.GetTableCount());
    }
}
BENCHMARK(BM_LoadGroup)->Unit(benchmark::kMillisecond);

void BM_GetFieldByIndex(benchmark::State& state) {
    setUp();
    TTableGroup g;
    g.Load("bench");
    const TTable* t = g.GetTable("table7");
    int row = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(t->GetField(row, 25));
        row = row % kRows + 1;
    }
}
BENCHMARK(BM_GetFieldByIndex);

void BM_GetFieldByName(benchmark::State& state) {
    setUp();
    TTableGroup g;
    g.Load("bench");
    const TTable* t = g.GetTable("table7");
    const std::string column = "column_25";
    int row = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(t->GetField(row, column));
        row = row % kRows + 1;
    }
}
BENCHMARK(BM_GetFieldByName);

}  // namespace
