// A file stream hands out a file in the blocks a reader asks for, also across the larger
// blocks it reads from the system, and after a jump.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "ScratchDir.h"
#include "Stream.h"

namespace {

TEST(FileStream, BlocksAcrossItsOwnBufferAndAfterAJump) {
  ScratchDir dir;
  const std::string path = dir.str() + "data.bin";
  std::string data(300'007, '\0');  // several of the stream's buffers, and an odd tail
  for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<char>((i * 7919) >> 3);
  std::ofstream(path, std::ios::binary).write(data.data(), static_cast<std::streamsize>(data.size()));

  TFileStream s(path);
  ASSERT_EQ(s.Size(), static_cast<int64_t>(data.size()));
  std::string got, block(4096, '\0');
  while (size_t n = s.Read(block.data(), block.size())) got.append(block, 0, n);
  EXPECT_TRUE(got == data);
  EXPECT_EQ(s.Position(), s.Size());

  s.SetPosition(70'001);  // inside the second buffer's worth
  ASSERT_EQ(s.Read(block.data(), 10), 10u);
  EXPECT_EQ(block.substr(0, 10), data.substr(70'001, 10));
  EXPECT_EQ(s.Position(), 70'011);

  EXPECT_THROW(TFileStream(dir.str() + "missing.bin"), EStreamError);
}

}  // namespace
