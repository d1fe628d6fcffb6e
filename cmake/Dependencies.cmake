# The Debian packages that provide these are listed in packages.txt.
find_package(PkgConfig REQUIRED)
pkg_check_modules(native REQUIRED IMPORTED_TARGET sdl2 SDL2_image SDL2_mixer freetype2 fontconfig libunibreak)
# The HTTP client is opened when the first request is made (src/platform/http_client.cpp), not linked: its library and
# the dozens it needs in turn would be loaded, and their start-up run, before the first frame of every launch.
pkg_check_modules(curl_headers REQUIRED libcurl)
add_library(curl_headers INTERFACE)
target_include_directories(curl_headers INTERFACE ${curl_headers_INCLUDE_DIRS})
find_package(fmt REQUIRED)
find_package(pugixml REQUIRED)
find_package(nlohmann_json REQUIRED)
find_package(CLI11 REQUIRED)
find_package(GTest REQUIRED)
find_package(Python3 REQUIRED COMPONENTS Interpreter)
