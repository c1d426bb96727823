# What the 3D drawing needs besides the engine's own: OpenGL ES 3 (through GLESv2) and SDL2_image for PNGs.
find_package(SDL2 REQUIRED)
pkg_check_modules(SDL2_IMAGE REQUIRED IMPORTED_TARGET SDL2_image)
find_library(GLESV2_LIBRARY GLESv2 REQUIRED)
target_link_libraries(engine PUBLIC SDL2::SDL2 PRIVATE PkgConfig::SDL2_IMAGE ${GLESV2_LIBRARY})
