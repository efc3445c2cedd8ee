// TestMain: runs the tests with SDL started once for the whole binary.
#include <gtest/gtest.h>

#include "TestSupport.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new ttt_test::SdlEnvironment);
    return RUN_ALL_TESTS();
}
