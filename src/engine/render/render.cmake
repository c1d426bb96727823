# What the 3D drawing needs: OpenGL ES 3 (through GLESv2), GLM, pugixml for model files, SDL2_image for PNGs.
find_package(SDL2 REQUIRED)
pkg_check_modules(SDL2_IMAGE REQUIRED IMPORTED_TARGET SDL2_image)
find_package(pugixml REQUIRED)
find_library(GLESV2_LIBRARY GLESv2 REQUIRED)
target_link_libraries(engine PUBLIC SDL2::SDL2 PRIVATE PkgConfig::SDL2_IMAGE pugixml::pugixml ${GLESV2_LIBRARY})
