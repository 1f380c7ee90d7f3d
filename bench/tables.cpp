// Loading a big table group beside reading its two files with fread (the floor) and
// through the engine's file access, and field look-ups by column name beside by index
// (the floor).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "BenchFiles.h"
#include "Ratios.h"
#include "common/tables/DataFile.h"
#include "common/tables/TTable.h"
#include "common/tables/base.h"

namespace {

constexpr int kTables = 20, kRows = 2000, kCols = 30;

void put(std::string& out, int32_t v)
{
    uint32_t u = static_cast<uint32_t>(v);
    for (int i = 0; i < 4; ++i)
        out += static_cast<char>((u >> (8 * i)) & 0xff);
}

// Writes group "bench" (20 tables x 2,000 rows x 30 columns, a text column
// in every table) once, and points the resource root at it.
const std::string& setUp()
{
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
        for (int c = 0; c < kCols; ++c)
            colKeys.push_back(add("column_" + std::to_string(c)));
        std::vector<int> texts;
        for (int i = 0; i < 5000; ++i)
            texts.push_back(add("text number " + std::to_string(i)));
        for (int t = 0; t < kTables; ++t) {
            put(bin, add("table" + std::to_string(t)));
            put(bin, kCols);
            put(bin, kRows);
            for (int k : colKeys)
                put(bin, k);
            for (int r = 0; r < kRows; ++r)
                for (int c = 0; c < kCols; ++c)
                    put(bin, c == 1 ? texts[(r * 7 + t) % texts.size()] : r * c + t);
        }
        std::ofstream(dir + "/Data/bench.str", std::ios::binary) << str;
        std::ofstream(dir + "/Data/bench.bin", std::ios::binary) << bin;
        return dir;
    }();
    datafile::SetRoot(root);
    _SetCurrentLanguage(LT_CHS);
    return root;
}

// The floor: both files read with fopen and fread into buffers allocated once.
void readFloor(const std::string& path, std::vector<char>& buffer)
{
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return;
    const std::size_t n = std::fread(buffer.data(), 1, buffer.size(), f);
    std::fclose(f);
    benchmark::DoNotOptimize(n);
}

void GroupFloor(benchmark::State& state)
{
    const std::string& root = setUp();
    const std::string str = root + "/Data/bench.str", bin = root + "/Data/bench.bin";
    std::vector<char> strBuffer(std::filesystem::file_size(str)), binBuffer(std::filesystem::file_size(bin));
    for (auto _ : state) {
        readFloor(str, strBuffer);
        readFloor(bin, binBuffer);
        benchmark::DoNotOptimize(strBuffer.data());
        benchmark::DoNotOptimize(binBuffer.data());
    }
}

// Both files through the engine's file access, as a whole-file read gives them.
void GroupReadAll(benchmark::State& state)
{
    setUp();
    for (auto _ : state) {
        std::vector<char> str, bin;
        datafile::ReadAll("Data/bench.str", str);
        datafile::ReadAll("Data/bench.bin", bin);
        benchmark::DoNotOptimize(str.data());
        benchmark::DoNotOptimize(bin.data());
    }
}

void GroupLoad(benchmark::State& state)
{
    setUp();
    for (auto _ : state) {
        TTableGroup g;
        g.Load("bench");
        benchmark::DoNotOptimize(g.GetTableCount());
    }
}

void FieldByIndex(benchmark::State& state)
{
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

// As the table readers ask: a column name made from a literal for each cell.
void FieldByName(benchmark::State& state)
{
    setUp();
    TTableGroup g;
    g.Load("bench");
    const TTable* t = g.GetTable("table7");
    int row = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(t->GetField(row, "column_25"));
        row = row % kRows + 1;
    }
}

const int registered = [] {
    benchmark::RegisterBenchmark("group_load_20x2000x30/ours", GroupLoad)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("group_load_20x2000x30/floor", GroupFloor)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("group_load_20x2000x30/read_all", GroupReadAll)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("get_field/ours_by_name", FieldByName);
    benchmark::RegisterBenchmark("get_field/floor", FieldByIndex);
    return 0;
}();

}  // namespace

QV_BENCHMARK_MAIN_WITH_RATIOS()
