#include "platform/MainStack.h"

#include <cstdlib>
#include <sys/resource.h>
#include <unistd.h>

namespace MainStack {

void ensure(char** argv) {
    static const char* const RestartedMarker = "BREVOLANT_STACK_RAISED";
    rlimit limit{};
    if (getrlimit(RLIMIT_STACK, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY ||
        limit.rlim_cur >= RequiredBytes)
        return;
    if (limit.rlim_max != RLIM_INFINITY && limit.rlim_max < RequiredBytes)
        return;
    limit.rlim_cur = RequiredBytes;
    if (setrlimit(RLIMIT_STACK, &limit) != 0 || std::getenv(RestartedMarker))
        return;
    setenv(RestartedMarker, "1", 1);
    execv("/proc/self/exe", argv);
}

} // namespace MainStack
