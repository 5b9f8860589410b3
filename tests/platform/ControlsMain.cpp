// The entry point of the platform tests. Weak, so that another entry point of this executable
// takes its place without a clash.
#include <gtest/gtest.h>

__attribute__((weak)) int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
