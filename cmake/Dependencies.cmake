# The Debian packages that provide these are listed in packages.txt.
find_package(PkgConfig REQUIRED)
pkg_check_modules(native REQUIRED IMPORTED_TARGET sdl2 SDL2_image SDL2_mixer freetype2 fontconfig libunibreak libcurl)
find_package(fmt REQUIRED)
find_package(pugixml REQUIRED)
find_package(nlohmann_json REQUIRED)
find_package(CLI11 REQUIRED)
find_package(GTest REQUIRED)
find_package(Python3 REQUIRED COMPONENTS Interpreter)
