# The site: index.html, the game (quorna.js, quorna.wasm and quorna.data with the data folder and
# the font, preloaded into /game/data and /fonts), the level packages and house adverts it
# fetches on demand (packages/, from the native build's packer: QUORNA_WEB_PACKAGES), and the
# automation scripts the browser tests drive it with (scripts/).
set(site ${PROJECT_BINARY_DIR}/site)
set(staged ${PROJECT_BINARY_DIR}/site-files)

# What the desktop keeps in its data folder beside the executable, less the packages.
file(GLOB sounds CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/content/sounds/*.ogg)
file(GLOB icons CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/content/ui/*.png)
file(GLOB thumbnails CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/content/thumbnails/*.jpg)
file(COPY ${sounds} DESTINATION ${staged}/data/Sounds)
file(COPY ${icons} DESTINATION ${staged}/data/Ui)
file(COPY ${thumbnails} DESTINATION ${staged}/data/Thumbnails)
file(COPY ${PROJECT_SOURCE_DIR}/content/store.json DESTINATION ${staged}/data)
configure_file(${PROJECT_SOURCE_DIR}/packaging/icons/quorna-128.png ${staged}/data/Icons/quorna.png
  COPYONLY)
file(COPY ${QUORNA_DEJAVU} ${QUORNA_DEJAVU_BOLD} DESTINATION ${staged}/fonts)

add_executable(quorna ${PROJECT_SOURCE_DIR}/Scenes/main.cpp)
target_link_libraries(quorna PRIVATE web_game web_engine)
set_target_properties(quorna PROPERTIES SUFFIX .js RUNTIME_OUTPUT_DIRECTORY ${site})
target_link_options(quorna PRIVATE
  # The host waits for the next animation frame inside its loop (engine/platform/web/Host.cpp).
  -sASYNCIFY=1 -sASYNCIFY_STACK_SIZE=65536
  -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sFORCE_FILESYSTEM=1 -sEXIT_RUNTIME=1 -lidbfs.js -lGL
  -sEXPORTED_RUNTIME_METHODS=[FS,IDBFS,addRunDependency,removeRunDependency]
  # SDL's audio asks for these JavaScript helpers; its own port would have added them. The
  # first resumes the sound on the player's first tap or key, as browsers require.
  # (Named in a file: a "$" on the command line would meet the shell.)
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_CURRENT_SOURCE_DIR}/site/js-library-funcs.json
  "SHELL:--preload-file ${staged}/data@/game/data" "SHELL:--preload-file ${staged}/fonts@/fonts"
  "SHELL:--pre-js ${CMAKE_CURRENT_SOURCE_DIR}/site/storage.js"
  "SHELL:--pre-js ${CMAKE_CURRENT_SOURCE_DIR}/site/pre.js")
set_property(TARGET quorna APPEND PROPERTY LINK_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/site/pre.js
  ${CMAKE_CURRENT_SOURCE_DIR}/site/storage.js)

# The page, its web app manifest and icons (the desktop's own), and the service worker that
# keeps the site for offline visits, written last over whatever the site holds by then.
file(GLOB site_icons CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/packaging/icons/*)
set(site_sources ${CMAKE_CURRENT_SOURCE_DIR}/site/index.html
  ${CMAKE_CURRENT_SOURCE_DIR}/site/manifest.webmanifest)
set(site_copy COMMAND ${CMAKE_COMMAND} -E copy_if_different ${site_sources} ${site}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${site}/icons
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${site_icons} ${site}/icons)
if(QUORNA_WEB_PACKAGES)
  list(APPEND site_copy COMMAND ${CMAKE_COMMAND} -E copy_directory ${QUORNA_WEB_PACKAGES}
    ${site}/packages)
endif()
file(GLOB test_scripts CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/web/scripts/*.txt)
if(test_scripts)
  list(APPEND site_copy COMMAND ${CMAKE_COMMAND} -E make_directory ${site}/scripts
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${test_scripts} ${site}/scripts)
endif()
list(APPEND site_copy COMMAND ${CMAKE_COMMAND} -DSITE=${site}
  -DTEMPLATE=${CMAKE_CURRENT_SOURCE_DIR}/site/sw.js -P ${CMAKE_CURRENT_SOURCE_DIR}/site-worker.cmake)
add_custom_target(site ALL ${site_copy} DEPENDS quorna ${site_sources}
  ${CMAKE_CURRENT_SOURCE_DIR}/site/sw.js ${CMAKE_CURRENT_SOURCE_DIR}/site-worker.cmake
  COMMENT "Putting the site together in ${site}")
