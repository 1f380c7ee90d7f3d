// libquorvel.so is linked from the static libraries whole; this unit only
// gives the shared library a source of its own.
