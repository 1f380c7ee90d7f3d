// Beside base and the toolkit, linking neither. Built with CALL_BESIDE, it
// calls base all the same.
#ifdef CALL_BESIDE
namespace base {
int twice(int n);
}
#endif

namespace codec {

int size(int n)
{
#ifdef CALL_BESIDE
    return base::twice(n);
#else
    return n + 2;
#endif
}

}  // namespace codec
