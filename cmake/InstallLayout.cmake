# Where an installed copy keeps its files, under the install prefix. The program finds its
# resources from its own folder (src/platform/io/Resources.cpp), so the relative path from the
# program's folder to them is worked out here once, for the install rules and the code alike.
include(GNUInstallDirs)

set(CELLBLOCK_APP_ID "com.vantorinteractive.CellblockShift")
set(CELLBLOCK_INSTALL_DATA_DIR "${CMAKE_INSTALL_DATADIR}/cellblock-shift")
set(CELLBLOCK_INSTALL_RESOURCE_DIR "${CELLBLOCK_INSTALL_DATA_DIR}/resources")
file(RELATIVE_PATH CELLBLOCK_RESOURCES_FROM_BIN "/${CMAKE_INSTALL_BINDIR}"
     "/${CELLBLOCK_INSTALL_RESOURCE_DIR}")
