// Above base. Built with CALL_UP, it calls the game through a bare
// declaration, which compiles and links wherever the game is linked too.
namespace base {
int twice(int n);
}
#ifdef CALL_UP
namespace game {
int level();
}
#endif

namespace toolkit {

int width()
{
#ifdef CALL_UP
    return base::twice(game::level());
#else
    return base::twice(3);
#endif
}

}  // namespace toolkit
