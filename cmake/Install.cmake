# What `cmake --install` puts under the prefix: the program, its resources, and what a Linux
# desktop needs to offer it (the menu entry, the icon in the hicolor sizes, the AppStream
# metainfo). Nothing else of the build (tests, benchmarks, tools) is installed.

set(CELLBLOCK_PACKAGING_DIR "${CMAKE_SOURCE_DIR}/packaging/linux")

install(TARGETS cellblock RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# KitServer/ is the kit server's demo data, not the game's: the game downloads it.
install(DIRECTORY "${CMAKE_SOURCE_DIR}/resources/" DESTINATION ${CELLBLOCK_INSTALL_RESOURCE_DIR}
        PATTERN "README.md" EXCLUDE PATTERN "KitServer" EXCLUDE)

install(FILES "${CELLBLOCK_PACKAGING_DIR}/${CELLBLOCK_APP_ID}.desktop"
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(DIRECTORY "${CELLBLOCK_PACKAGING_DIR}/icons/hicolor"
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)

# Its newest release must be the project's version (the install test checks).
install(FILES "${CELLBLOCK_PACKAGING_DIR}/${CELLBLOCK_APP_ID}.metainfo.xml"
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
