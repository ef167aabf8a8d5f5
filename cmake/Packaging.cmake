# What a player gets: the two programs in bin/, the assets in share/cubefall/ beside them (where
# the programs look for them), and the licences of everything linked into the programs. On
# Windows `cpack` packs it all into one zip, with a guide at its top.
foreach(program cubefall orvane-server)
  if(TARGET ${program})
    install(TARGETS ${program} RUNTIME DESTINATION bin)
  endif()
endforeach()
install(DIRECTORY ${CMAKE_BINARY_DIR}/share/cubefall DESTINATION share)

# The Windows programs carry their libraries inside them, so their licences travel too: the
# copyright files of the packages whose sources were built, as this system describes them.
if(WIN32)
  set(cf_linked_packages
      libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev libfreetype-dev libsodium-dev
      libsqlite3-dev libcpp-httplib-dev nlohmann-json3-dev libfmt-dev libcli11-dev libasio-dev
      libsimpleini-dev libutfcpp-dev)
  foreach(package IN LISTS cf_linked_packages)
    string(REGEX REPLACE "-dev$" "" name ${package})
    install(FILES /usr/share/doc/${package}/copyright DESTINATION licences RENAME ${name}.txt)
  endforeach()
  # The C and C++ run-time libraries of the compiler are linked in as well.
  install(FILES /usr/share/doc/mingw-w64-common/copyright DESTINATION licences RENAME mingw-w64.txt)
  install(FILES /usr/share/doc/gcc-mingw-w64-base/copyright DESTINATION licences
          RENAME gcc-mingw-w64.txt)
  # The game has no console: the zip's top says how to start it, register and play together.
  configure_file(${CMAKE_CURRENT_LIST_DIR}/windows/README.txt.in ${CMAKE_BINARY_DIR}/README.txt
                 @ONLY NEWLINE_STYLE WIN32)
  install(FILES ${CMAKE_BINARY_DIR}/README.txt DESTINATION .)
endif()

set(CPACK_PACKAGE_NAME cubefall)
set(CPACK_PACKAGE_VENDOR cubefall)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_GENERATOR ZIP)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
if(WIN32)
  set(CPACK_PACKAGE_FILE_NAME cubefall-${PROJECT_VERSION}-windows-x64)
  set(CPACK_STRIP_FILES ON)
endif()
include(CPack)
