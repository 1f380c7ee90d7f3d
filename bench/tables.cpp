// Loading table groups beside reading their two files with fread, and field look-ups by
// column name beside by index (the floor):
//   group_load_20x2000x30  one big group of the bench's own
//   sample_groups          every group of the sample resources (the game's tables), one
//                          after the other, as the game's start loads them
// Sides of the loads:
//   ours      TTableGroup::Load: the files found through the engine's file access, read,
//             and their strings and tables made
//   floor     both files of each group opened by their full paths and read with fread into
//             buffers made once
//   read_all  both files through the engine's file access alone
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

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

// The groups of the sample resources: every "Data/<name>.str" with its ".bin".
const std::vector<std::string>& sampleGroups()
{
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        const std::filesystem::path data = std::filesystem::path(QV_RUN_RESOURCES) / "Data";
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(data, ec)) {
            const std::filesystem::path& file = entry.path();
            if (file.extension() == ".str" && std::filesystem::exists(data / (file.stem().string() + ".bin")))
                out.push_back(file.stem().string());
        }
        std::sort(out.begin(), out.end());
        return out;
    }();
    return names;
}

void SampleGroupsLoad(benchmark::State& state)
{
    datafile::SetRoot(QV_RUN_RESOURCES);
    _SetCurrentLanguage(LT_CHS);
    const std::vector<std::string>& names = sampleGroups();
    if (names.empty())
        return state.SkipWithError("no sample tables");
    for (auto _ : state) {
        for (const std::string& name : names) {
            TTableGroup g;
            g.Load(name);
            benchmark::DoNotOptimize(g.GetTableCount());
        }
    }
    state.counters["groups"] = double(names.size());
}

void SampleGroupsFloor(benchmark::State& state)
{
    const std::vector<std::string>& names = sampleGroups();
    if (names.empty())
        return state.SkipWithError("no sample tables");
    std::vector<std::string> paths;
    std::uintmax_t largest = 0;
    for (const std::string& name : names) {
        for (const char* ext : {".str", ".bin"}) {
            paths.push_back(std::string(QV_RUN_RESOURCES) + "/Data/" + name + ext);
            largest = std::max(largest, std::filesystem::file_size(paths.back()));
        }
    }
    std::vector<char> buffer(largest);
    for (auto _ : state) {
        for (const std::string& path : paths) {
            FILE* f = std::fopen(path.c_str(), "rb");
            if (!f)
                continue;
            benchmark::DoNotOptimize(std::fread(buffer.data(), 1, buffer.size(), f));
            std::fclose(f);
            benchmark::DoNotOptimize(buffer.data());
        }
    }
    state.counters["groups"] = double(names.size());
}

void SampleGroupsReadAll(benchmark::State& state)
{
    datafile::SetRoot(QV_RUN_RESOURCES);
    const std::vector<std::string>& names = sampleGroups();
    if (names.empty())
        return state.SkipWithError("no sample tables");
    for (auto _ : state) {
        for (const std::string& name : names) {
            eng::FileData str, bin;
            datafile::ReadAll("Data/" + name + ".str", str);
            datafile::ReadAll("Data/" + name + ".bin", bin);
            benchmark::DoNotOptimize(str.data());
            benchmark::DoNotOptimize(bin.data());
        }
    }
    state.counters["groups"] = double(names.size());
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
    benchmark::RegisterBenchmark("sample_groups/ours", SampleGroupsLoad)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("sample_groups/floor", SampleGroupsFloor)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("sample_groups/read_all", SampleGroupsReadAll)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("get_field/ours_by_name", FieldByName);
    benchmark::RegisterBenchmark("get_field/floor", FieldByIndex);
    return 0;
}();

}  // namespace

QV_BENCHMARK_MAIN_WITH_RATIOS()
