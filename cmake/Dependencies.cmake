# The Debian packages that provide these are listed in packages.txt.
find_package(PkgConfig REQUIRED)
pkg_check_modules(native REQUIRED IMPORTED_TARGET sdl2 freetype2 fontconfig libunibreak libpng)
# The sound mixer is opened with the sound device (src/engine/audio/speaker.cpp), not linked, for the same reason as
# the HTTP client below; pictures are read with libpng, which the font library loads anyway.
pkg_check_modules(mixer_headers REQUIRED SDL2_mixer)
add_library(mixer_headers INTERFACE)
target_include_directories(mixer_headers INTERFACE ${mixer_headers_INCLUDE_DIRS})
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
