# The Debian package (scripts/package): what the install rules put under /usr, stripped, with
# the runtime packages it needs. The shared libraries' packages come from dpkg-shlibdeps (so
# their versions are the ones the program was linked against); the font is read by path and
# named here.
set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "cellblock-shift")
set(CPACK_PACKAGE_VENDOR "Vantor Interactive")
set(CPACK_PACKAGE_CONTACT "Cellblock Shift developers <developers@cellblock-shift.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Prison guard game: keep a cell block running for a day")
set(CPACK_PACKAGE_DESCRIPTION
    "Sign in, count the prisoners, receive new ones, check parcels for contraband, search the \
block and stop riots before the day's time runs out. Played with the keyboard, the mouse or a \
game controller.")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "games")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# libcurl, SDL2, SDL2_ttf and FFmpeg are opened with dlopen on first use, out of dpkg-shlibdeps'
# sight, so their packages are named here, FFmpeg's by the major versions the program opens.
set(cellblock_dlopened "libcurl4" "libsdl2-2.0-0" "libsdl2-ttf-2.0-0")
foreach(library avcodec avformat avutil swscale)
  string(REGEX MATCH "^[0-9]+" major "${LIBAV_lib${library}_VERSION}")
  list(APPEND cellblock_dlopened "lib${library}${major}")
endforeach()
list(JOIN cellblock_dlopened ", " cellblock_dlopened)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, ${cellblock_dlopened}")
include(CPack)
