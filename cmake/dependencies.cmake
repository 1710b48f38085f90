# Every library comes from the distribution's packages (see marrowfen.sh setup).
find_package(Threads REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(CURL REQUIRED)
find_package(Fontconfig REQUIRED)
find_package(SDL2 REQUIRED)
find_package(SDL2_image REQUIRED)
find_package(SDL2_ttf REQUIRED)
find_package(SDL2_mixer REQUIRED)
find_package(box2d REQUIRED)
find_package(pugixml REQUIRED)
find_package(PkgConfig REQUIRED)
pkg_check_modules(CAIRO IMPORTED_TARGET cairo)
# FFmpeg decodes the video clips (engine/platform/video_decoder).
pkg_check_modules(FFMPEG REQUIRED IMPORTED_TARGET libavformat libavcodec libswscale libavutil)
# Desktop notifications go to the notification daemon of the session bus.
pkg_check_modules(DBUS REQUIRED IMPORTED_TARGET dbus-1)

# Recast/Detour ship neither a CMake nor a pkg-config file.
find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation REQUIRED)
find_library(RECAST_LIBRARY Recast REQUIRED)
find_library(DETOUR_LIBRARY Detour REQUIRED)
add_library(Recast::Recast INTERFACE IMPORTED)
target_include_directories(Recast::Recast INTERFACE ${RECAST_INCLUDE_DIR})
target_link_libraries(Recast::Recast INTERFACE ${DETOUR_LIBRARY} ${RECAST_LIBRARY})

if(MARROWFEN_TESTS)
  find_package(GTest REQUIRED)
  # The loopback test server speaks TLS with a certificate it makes at start.
  find_package(OpenSSL REQUIRED)
  include(GoogleTest)
endif()
if(MARROWFEN_BENCH)
  find_package(benchmark REQUIRED)
endif()
