// A temporary folder of one test's own: made fresh under the test temp directory with a unique
// name, removed with everything in it when the object goes, so tests that ctest runs in parallel
// (or a second run on the same machine) never share files.
#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

class ScratchDir {
 public:
  ScratchDir() {
    std::string pattern = (std::filesystem::path(testing::TempDir()) / "rvtest-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "cannot make a folder from " << pattern;
    path_ = pattern;
  }
  ~ScratchDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  /// The folder with a trailing separator, for joining with plain concatenation.
  std::string str() const { return path_.string() + "/"; }

 private:
  std::filesystem::path path_;
};
