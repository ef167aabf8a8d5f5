# The Windows build links every library statically from build/windows-deps/prefix. The targets keep
# the names that the Linux build gets from pkg-config, so that no folder's list needs to know.
set(cf_deps ${CMAKE_PREFIX_PATH})
find_package(Threads REQUIRED)
find_package(SDL2 CONFIG REQUIRED)
# Images decode through the built-in stb code, yet the package's file asks for the JPEG and PNG
# libraries all the same: stand-ins satisfy it.
foreach(unused JPEG::JPEG PNG::PNG)
  add_library(${unused} INTERFACE IMPORTED)
endforeach()
find_package(SDL2_image CONFIG REQUIRED)
find_package(SDL2_ttf CONFIG REQUIRED)
find_package(SDL2_mixer CONFIG REQUIRED)
find_package(GTest CONFIG REQUIRED)
include(GoogleTest)

# One console-free, self-contained program per file: no runtime DLL to ship beside it.
add_link_options(-static -static-libgcc -static-libstdc++)
add_compile_definitions(_WIN32_WINNT=0x0A00 WINVER=0x0A00)

# cf_imported(NAME [INCLUDE] [LIBS ...] [DEFS ...]): an interface target over the prefix.
function(cf_imported name)
  cmake_parse_arguments(ARG "" "" "LIBS;DEFS" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  target_include_directories(${name} SYSTEM INTERFACE ${cf_deps}/include ${cf_deps}/headers)
  target_link_libraries(${name} INTERFACE ${ARG_LIBS})
  target_compile_definitions(${name} INTERFACE ${ARG_DEFS})
endfunction()

cf_imported(PkgConfig::SDL2 LIBS SDL2::SDL2-static)
cf_imported(PkgConfig::SDL2_IMAGE LIBS SDL2_image::SDL2_image-static)
cf_imported(PkgConfig::SDL2_TTF LIBS SDL2_ttf::SDL2_ttf-static)
cf_imported(PkgConfig::SDL2_MIXER LIBS SDL2_mixer::SDL2_mixer-static)
cf_imported(PkgConfig::SODIUM LIBS ${cf_deps}/lib/libsodium.a DEFS SODIUM_STATIC)
cf_imported(PkgConfig::SQLITE3 LIBS ${cf_deps}/lib/libsqlite3.a)
cf_imported(PkgConfig::HTTPLIB LIBS ws2_32 mswsock crypt32)
cf_imported(nlohmann_json::nlohmann_json)
cf_imported(fmt::fmt DEFS FMT_HEADER_ONLY)
cf_imported(CLI11::CLI11)
cf_imported(utf8cpp)

add_library(cf_asio INTERFACE)
target_compile_definitions(cf_asio INTERFACE ASIO_STANDALONE ASIO_NO_DEPRECATED)
target_include_directories(cf_asio SYSTEM INTERFACE ${cf_deps}/headers)
target_link_libraries(cf_asio INTERFACE Threads::Threads ws2_32 mswsock)

add_library(cf_simpleini INTERFACE)
target_compile_definitions(cf_simpleini INTERFACE SI_NO_CONVERSION)
target_include_directories(cf_simpleini SYSTEM INTERFACE ${cf_deps}/headers)
