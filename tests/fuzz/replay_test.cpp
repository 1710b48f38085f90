// Every kept input of every fuzz target, seeds and the inputs of faults found and fixed alike,
// run through the target's entry in the ordinary builds: a fault that comes back fails here
// (as a crash or a sanitizer report in the sanitizer build) without a fuzzing build.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "tests/fuzz/fuzz_support.h"

namespace {

struct Target {
  const char* name;
  int (*entry)(const uint8_t*, size_t);
};

const Target kTargets[] = {
    {"saved_record", fuzz::SavedRecordInput}, {"master_tables", fuzz::MasterTablesInput},
    {"scene_file", fuzz::SceneFileInput},     {"driver_request", fuzz::DriverRequestInput},
    {"banner_list", fuzz::BannerListInput},   {"query_encoder", fuzz::QueryEncoderInput},
};

std::vector<std::filesystem::path> InputsOf(const std::string& target) {
  std::vector<std::filesystem::path> files;
  std::filesystem::path dir =
      std::filesystem::path(MARROWFEN_SOURCE_DIR) / "tests/fuzz/corpus" / target;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec))
    if (entry.is_regular_file()) files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  return files;
}

// Test names and failure messages name the target.
void PrintTo(const Target& target, std::ostream* out) { *out << target.name; }

class FuzzReplay : public ::testing::TestWithParam<Target> {};

TEST_P(FuzzReplay, EveryKeptInputRunsClean) {
  std::vector<std::filesystem::path> files = InputsOf(GetParam().name);
  ASSERT_FALSE(files.empty()) << "no kept inputs for " << GetParam().name;
  for (const std::filesystem::path& file : files) {
    SCOPED_TRACE(file.filename().string());
    std::ifstream in(file, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(GetParam().entry(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzReplay, ::testing::ValuesIn(kTargets),
                         [](const ::testing::TestParamInfo<Target>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
