// The top library: it uses the toolkit, the codec and, through the toolkit,
// base.
namespace base {
int twice(int n);
}
namespace toolkit {
int width();
}
namespace codec {
int size(int n);
}

namespace game {

int level() { return toolkit::width() + codec::size(1) + base::twice(1); }

}  // namespace game
