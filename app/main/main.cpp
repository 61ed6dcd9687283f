// tidewake: the game in a window, or headless (under the automation driver or until told to stop).
#include "app/AppMain.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

int main(int argc, char** argv) {
#if defined(__GLIBC__)
    // Large blocks (pictures, and every texture and buffer a software GL keeps in memory) are
    // mapped on their own and go back to the system when freed. By default glibc raises this
    // threshold each time such a block is freed, after which blocks of that size stay in the heap
    // for good.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
    return tw::AppMain(argc, argv);
}
