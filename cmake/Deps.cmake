# Libraries from Debian packages (installed by scripts/deps), gathered in qv_deps.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(ZLIB REQUIRED)
find_package(CURL REQUIRED)
find_package(PNG REQUIRED)
# Avatar pictures arrive as PNG, JPEG or TIFF bytes.
find_package(JPEG REQUIRED)
find_package(TIFF REQUIRED)
find_package(EXPAT REQUIRED)
# jni.h from the JDK that provides javac (the library never links libjvm).
find_program(QV_JAVAC javac REQUIRED)
find_program(QV_JAVA java REQUIRED)
get_filename_component(_javac_real ${QV_JAVAC} REALPATH)
get_filename_component(QV_JAVA_HOME ${_javac_real} DIRECTORY)
get_filename_component(QV_JAVA_HOME ${QV_JAVA_HOME} DIRECTORY)
find_path(QV_JNI_INCLUDE jni.h PATHS ${QV_JAVA_HOME}/include NO_DEFAULT_PATH REQUIRED)
set(JNI_INCLUDE_DIRS ${QV_JNI_INCLUDE} ${QV_JNI_INCLUDE}/linux)
pkg_check_modules(TINYXML2 REQUIRED IMPORTED_TARGET tinyxml2)
pkg_check_modules(MINIZIP REQUIRED IMPORTED_TARGET minizip)
pkg_check_modules(SODIUM REQUIRED IMPORTED_TARGET libsodium)
pkg_check_modules(EGL REQUIRED IMPORTED_TARGET egl)
pkg_check_modules(GLESV2 REQUIRED IMPORTED_TARGET glesv2)
# The desktop window of the host (not part of qv_deps: the library has no window).
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)

add_library(qv_deps INTERFACE)
target_include_directories(qv_deps INTERFACE ${JNI_INCLUDE_DIRS})
target_link_libraries(qv_deps INTERFACE
  ZLIB::ZLIB CURL::libcurl PNG::PNG JPEG::JPEG TIFF::TIFF EXPAT::EXPAT
  PkgConfig::TINYXML2 PkgConfig::MINIZIP PkgConfig::SODIUM
  PkgConfig::EGL PkgConfig::GLESV2 Threads::Threads ${CMAKE_DL_LIBS})
