#include "platform/MainStack.h"

#include <gtest/gtest.h>
#include <pthread.h>
#include <sys/resource.h>
#include <thread>

// The tests run as the program does, restarted with the larger stack limit; the threads
// they start keep the usual stack size.
TEST(MainStack, OnlyTheMainThreadHasTheLargerStack) {
    rlimit limit{};
    ASSERT_EQ(getrlimit(RLIMIT_STACK, &limit), 0);
    if (limit.rlim_cur != RLIM_INFINITY && limit.rlim_cur < MainStack::RequiredBytes)
        GTEST_SKIP() << "the hard stack limit of this machine is below the larger stack";
    size_t threadStack = 0;
    std::thread([&] {
        pthread_attr_t attributes;
        ASSERT_EQ(pthread_getattr_np(pthread_self(), &attributes), 0);
        pthread_attr_getstacksize(&attributes, &threadStack);
        pthread_attr_destroy(&attributes);
    }).join();
    EXPECT_LE(threadStack, MainStack::ThreadStackBytes);
}
