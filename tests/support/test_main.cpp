// Entry point of every test executable.
#include <gtest/gtest.h>

#if defined(TNC_USE_IPGRT)
// Real-time builds reach files only after the host has attached its service table;
// the tests attach one backed by the C library.
extern "C" int tnc_test_attach_ipgrt(void);
#endif

int main(int argc, char **argv)
{
    ::testing::InitGoogleTest(&argc, argv);
#if defined(TNC_USE_IPGRT)
    if (tnc_test_attach_ipgrt() != 0) {
        return 2;
    }
#endif
    return RUN_ALL_TESTS();
}
