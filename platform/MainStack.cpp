#include "platform/MainStack.h"

#include <cstdlib>
#include <pthread.h>
#include <sys/resource.h>
#include <unistd.h>

namespace MainStack {

namespace {

// glibc gives new threads a stack as large as the limit the process started with.
void keepThreadStacksSmall() {
    pthread_attr_t attributes;
    if (pthread_attr_init(&attributes) != 0)
        return;
    if (pthread_attr_setstacksize(&attributes, ThreadStackBytes) == 0)
        pthread_setattr_default_np(&attributes);
    pthread_attr_destroy(&attributes);
}

} // namespace

void ensure(char** argv) {
    static const char* const RestartedMarker = "BREVOLANT_STACK_RAISED";
    rlimit limit{};
    if (getrlimit(RLIMIT_STACK, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return;
    if (limit.rlim_cur >= RequiredBytes) {
        keepThreadStacksSmall();
        return;
    }
    if (limit.rlim_max != RLIM_INFINITY && limit.rlim_max < RequiredBytes)
        return;
    limit.rlim_cur = RequiredBytes;
    if (setrlimit(RLIMIT_STACK, &limit) != 0 || std::getenv(RestartedMarker))
        return;
    // The program's own path rather than /proc/self/exe, so that it keeps its name.
    char path[4096];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0)
        return;
    path[length] = '\0';
    setenv(RestartedMarker, "1", 1);
    execv(path, argv);
}

} // namespace MainStack
