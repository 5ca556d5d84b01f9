# Run by CPack after it staged the install and before it packs: Debian keeps a game's programs in
# /usr/games, so they move there in the .deb (the game finds its data as ../share/quorna from
# either place).
file(GLOB_RECURSE staged "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*usr/bin/quorna*")
foreach(program ${staged})
  get_filename_component(name ${program} NAME)
  get_filename_component(bin ${program} DIRECTORY)
  get_filename_component(usr ${bin} DIRECTORY)
  file(MAKE_DIRECTORY ${usr}/games)
  file(RENAME ${program} ${usr}/games/${name})
endforeach()
if(staged)
  file(GLOB left ${bin}/*)
  if(NOT left)
    file(REMOVE_RECURSE ${bin})
  endif()
endif()
