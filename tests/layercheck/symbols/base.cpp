// The lowest library of the symbol check's fixture.
#include <cstdio>

namespace base {

int twice(int n)
{
    std::printf("twice %d\n", n);
    return 2 * n;
}

}  // namespace base
