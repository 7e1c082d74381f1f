// Every real-world file of the corpus imports without a crash into a document that only names
// styles that exist, with the introduction view's styles and settings and with the defaults.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "DocView.h"
#include "LauncherImportSettings.h"
#include "LauncherStyle.h"
#include "RVRTFProps.h"

namespace fs = std::filesystem;

TEST(CorpusImport, EveryFileGivesAValidDocument) {
  const fs::path root = RV_CORPUS_DIR;
  ASSERT_TRUE(fs::is_directory(root)) << "no corpus at " << root;
  int files = 0;
  for (const auto& e : fs::recursive_directory_iterator(root)) {
    const std::string ext = e.path().extension().string();
    if (!e.is_regular_file() || (ext != ".rtf" && ext != ".RTF")) continue;
    std::ifstream in(e.path(), std::ios::binary);
    std::stringstream buf;
    buf << in.rdbuf();
    const std::string bytes = buf.str();
    for (bool launcher : {true, false}) {
      TRVStyle style;
      if (launcher) InitLauncherStyle(style); else InitDefaultStyle(style);
      TDocViewEdit view;
      view.SetStyle(&style);
      auto props = std::make_unique<TRVRTFReaderProperties>();
      if (launcher) InitLauncherImportSettings(*props);
      view.SetRTFReadProperties(std::move(props));
      TBytesStream stream(bytes.data(), bytes.size());
      view.LoadRTFFromStream(stream);
      std::vector<std::string> problems;
      EXPECT_TRUE(view.Format(&problems))
          << e.path() << (problems.empty() ? std::string() : ": " + problems[0]);
    }
    ++files;
  }
  EXPECT_GT(files, 0);
}
