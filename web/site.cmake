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

# DejaVu Sans cut down to the letters the game writes (web/font-letters.txt): a tenth of the
# whole face, which is most of what a first visit would otherwise download. Hinting and every
# layout feature stay, so the text is drawn as on the desktop.
find_program(QUORNA_PYFTSUBSET pyftsubset REQUIRED)
# The Python that has fontTools is the one pyftsubset runs with; the font check uses it too.
file(STRINGS ${QUORNA_PYFTSUBSET} fonttools_shebang LIMIT_COUNT 1 REGEX "^#!")
string(REGEX REPLACE "^#! *" "" QUORNA_FONTTOOLS_PYTHON "${fonttools_shebang}")
separate_arguments(QUORNA_FONTTOOLS_PYTHON)
set(font_letters ${CMAKE_CURRENT_SOURCE_DIR}/font-letters.txt)
set(site_fonts)
foreach(face ${QUORNA_DEJAVU} ${QUORNA_DEJAVU_BOLD})
  get_filename_component(name ${face} NAME)
  add_custom_command(OUTPUT ${staged}/fonts/${name}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${staged}/fonts
    COMMAND ${QUORNA_PYFTSUBSET} ${face} --unicodes-file=${font_letters} --layout-features=*
            --drop-tables+=FFTM --output-file=${staged}/fonts/${name}
    DEPENDS ${face} ${font_letters}
    COMMENT "Cutting ${name} down to the game's letters"
    VERBATIM)
  list(APPEND site_fonts ${staged}/fonts/${name})
endforeach()
add_custom_target(site_fonts DEPENDS ${site_fonts})

add_executable(quorna ${PROJECT_SOURCE_DIR}/Scenes/main.cpp)
target_link_libraries(quorna PRIVATE web_game web_engine)
set_target_properties(quorna PROPERTIES SUFFIX .js RUNTIME_OUTPUT_DIRECTORY ${site})
# Built at Release's -O3, not -Oz: -Oz sends 125 kB less (of 2.2 MB) but painted the play screen
# more slowly (95th percentile of a painted frame's work 20-27 ms against 12-13 ms, measured by
# scripts/web-budget.sh). The link's wasm-opt follows the same level.
target_link_options(quorna PRIVATE
  # The host waits for the next animation frame inside its loop (engine/platform/web/Host.cpp).
  # Only the functions on the stack at that wait are rewritten to be set aside and resumed
  # (asyncify-only.json: main, StartGame, the host's Run). Left to itself Asyncify rewrites
  # every function an indirect call might reach, nearly all of them: the program was almost half
  # as large again. SDL must then not wait by itself (SdlRenderer turns that off).
  -sASYNCIFY=1 -sASYNCIFY_STACK_SIZE=65536
  -sASYNCIFY_ONLY=@${CMAKE_CURRENT_SOURCE_DIR}/asyncify-only.json
  -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sFORCE_FILESYSTEM=1 -sEXIT_RUNTIME=1 -lidbfs.js -lGL
  -sEXPORTED_RUNTIME_METHODS=[FS,IDBFS,addRunDependency,removeRunDependency]
  # SDL's audio asks for these JavaScript helpers; its own port would have added them. The
  # first resumes the sound on the player's first tap or key, as browsers require.
  # (Named in a file: a "$" on the command line would meet the shell.)
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_CURRENT_SOURCE_DIR}/site/js-library-funcs.json
  "SHELL:--preload-file ${staged}/data@/game/data" "SHELL:--preload-file ${staged}/fonts@/fonts"
  "SHELL:--pre-js ${CMAKE_CURRENT_SOURCE_DIR}/site/pre.js"
  "SHELL:--pre-js ${CMAKE_CURRENT_SOURCE_DIR}/gl-status.js")
add_dependencies(quorna site_fonts)
set_property(TARGET quorna APPEND PROPERTY LINK_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/site/pre.js
  ${CMAKE_CURRENT_SOURCE_DIR}/gl-status.js ${CMAKE_CURRENT_SOURCE_DIR}/asyncify-only.json
  ${site_fonts})

set(site_sources ${CMAKE_CURRENT_SOURCE_DIR}/site/index.html)
set(site_copy COMMAND ${CMAKE_COMMAND} -E copy_if_different ${site_sources} ${site})
if(QUORNA_WEB_PACKAGES)
  list(APPEND site_copy COMMAND ${CMAKE_COMMAND} -E copy_directory ${QUORNA_WEB_PACKAGES}
    ${site}/packages)
endif()
file(GLOB test_scripts CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/web/scripts/*.txt)
if(test_scripts)
  list(APPEND site_copy COMMAND ${CMAKE_COMMAND} -E make_directory ${site}/scripts
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${test_scripts} ${site}/scripts)
endif()
add_custom_target(site ALL ${site_copy} DEPENDS quorna ${site_sources}
  COMMENT "Putting the site together in ${site}")
