// SPDX-License-Identifier: Apache-2.0
// Library set-up and workspace header: esl_initCryptoLib, esl_initWorkSpace.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "esl/esl.h"

namespace {

int gCallbackCalls = 0;
void countingCallback() { ++gCallbackCalls; }

TEST(EslWorkSpaceTest, InitCryptoLibSucceedsOnEveryCall) {
  for (int i = 0; i < 3; ++i) EXPECT_EQ(esl_initCryptoLib(), 0x0000);
}

TEST(EslWorkSpaceTest, HeaderLayoutLeavesDataAreaAligned) {
  // The caller-side layout contract: header, then the data area directly
  // behind it, 8-aligned when the buffer is.
  EXPECT_EQ(offsetof(EslWorkSpace, size), 0u);
  EXPECT_EQ(offsetof(EslWorkSpace, state), 2u);
  EXPECT_EQ(sizeof(EslWorkSpace) % 8, 0u);
  if (sizeof(void*) == 8) {
    EXPECT_EQ(sizeof(EslWorkSpace), 24u);
  }
  EslWorkSpaceBuffer<96> buf;
  EXPECT_EQ(ESL_WS_DATA(buf.get()), buf.bytes + sizeof(EslWorkSpace));
  EXPECT_EQ(reinterpret_cast<uintptr_t>(ESL_WS_DATA(buf.get())) % 8, 0u);
  EXPECT_EQ(EslWorkSpaceBuffer<928>::dataSize(), 928);
}

// A set-up workspace refers into itself, so the buffer refuses copies and
// moves at compile time, while a default-constructed one is still usable.
TEST(EslWorkSpaceTest, BufferCanBeNeitherCopiedNorMoved) {
  using Buffer = EslWorkSpaceBuffer<928>;
  static_assert(!std::is_copy_constructible_v<Buffer>, "copying a workspace must not compile");
  static_assert(!std::is_copy_assignable_v<Buffer>, "copy assignment must not compile");
  static_assert(!std::is_move_constructible_v<Buffer>, "moving a workspace must not compile");
  static_assert(!std::is_move_assignable_v<Buffer>, "move assignment must not compile");
  static_assert(std::is_default_constructible_v<Buffer>, "a workspace is made in place");
  Buffer buf;
  EXPECT_EQ(esl_initWorkSpace(buf.get(), buf.dataSize(), nullptr), 0x0000);
  EXPECT_EQ(buf.get()->state, 0x00FF);
  EXPECT_EQ(buf.get()->size, 928);
}

TEST(EslWorkSpaceTest, MissingWorkspaceIsInvalidCall) {
  EXPECT_EQ(esl_initWorkSpace(nullptr, 96, nullptr), 0x2003);
  EXPECT_EQ(esl_initWorkSpace(nullptr, 0, countingCallback), 0x2003);
}

TEST(EslWorkSpaceTest, StoresHeaderAndLeavesDataAreaAlone) {
  struct Case {
    uint16_t size;
    EslCallback callback;
  };
  const Case cases[] = {{0, nullptr}, {1, countingCallback}, {96, countingCallback}, {928, nullptr}, {0xFFFF, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    // Only a 96-byte data area is really there; the header is never
    // supposed to reach into it, whatever size it records.
    EslWorkSpaceBuffer<96> buf;
    for (unsigned char& b : buf.bytes) b = 0xA5;
    EslWorkSpace* ws = buf.get();
    EXPECT_EQ(esl_initWorkSpace(ws, c.size, c.callback), 0x0000);
    EXPECT_EQ(ws->size, c.size);
    EXPECT_EQ(ws->state, 0x00FF);
    EXPECT_EQ(ws->callback, c.callback);
    EXPECT_EQ(ws->reserved, 0u);
    for (unsigned i = 0; i < 96; ++i) ASSERT_EQ(ESL_WS_DATA(ws)[i], 0xA5) << "data byte " << i;
  }
}

TEST(EslWorkSpaceTest, SizeZeroIsAcceptedButTooSmallForHashing) {
  EslWorkSpaceBuffer<0> buf;
  ASSERT_EQ(esl_initWorkSpace(buf.get(), 0, nullptr), 0x0000);
  EXPECT_EQ(esl_initRIPEMD160(buf.get()), 0x2002);
  EXPECT_EQ(buf.get()->state, 0x00FF);
}

TEST(EslWorkSpaceTest, IdleWorkspaceRefusesHashOperations) {
  EslWorkSpaceBuffer<96> buf;
  ASSERT_EQ(esl_initWorkSpace(buf.get(), 96, nullptr), 0x0000);
  const uint8_t data[1] = {0x61};
  uint8_t digest[20] = {};
  EXPECT_EQ(esl_updateRIPEMD160(buf.get(), 1, data), 0x2001);
  EXPECT_EQ(esl_finalizeRIPEMD160(buf.get(), digest), 0x2001);
}

TEST(EslWorkSpaceTest, InitWorkSpaceEndsARunningHash) {
  // A workspace can be set up anew at any time; a hash that was running is
  // then no longer continued.
  EslWorkSpaceBuffer<96> buf;
  ASSERT_EQ(esl_initWorkSpace(buf.get(), 96, nullptr), 0x0000);
  ASSERT_EQ(esl_initRIPEMD160(buf.get()), 0x0000);
  ASSERT_EQ(buf.get()->state, 0xC900);
  ASSERT_EQ(esl_initWorkSpace(buf.get(), 96, nullptr), 0x0000);
  EXPECT_EQ(buf.get()->state, 0x00FF);
  const uint8_t data[1] = {0x61};
  EXPECT_EQ(esl_updateRIPEMD160(buf.get(), 1, data), 0x2001);
}

TEST(EslWorkSpaceTest, CallbackIsKeptButNeverCalled) {
  gCallbackCalls = 0;
  EslWorkSpaceBuffer<96> buf;
  ASSERT_EQ(esl_initWorkSpace(buf.get(), 96, countingCallback), 0x0000);
  ASSERT_EQ(esl_initRIPEMD160(buf.get()), 0x0000);
  uint8_t data[200];
  for (unsigned i = 0; i < sizeof data; ++i) data[i] = static_cast<uint8_t>(i);
  ASSERT_EQ(esl_updateRIPEMD160(buf.get(), sizeof data, data), 0x0000);
  uint8_t digest[20];
  ASSERT_EQ(esl_finalizeRIPEMD160(buf.get(), digest), 0x0000);
  EXPECT_EQ(buf.get()->callback, &countingCallback);
  EXPECT_EQ(gCallbackCalls, 0);
}

}  // namespace
