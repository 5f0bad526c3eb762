# What differs when emscripten compiles the game for the browser (scripts/build web).
# Included from the top-level CMakeLists before any target is made; the changes to
# finished targets run at the end of the top-level folder.

# The game catches its load and parse errors; emscripten leaves exception catching
# off unless asked, and an uncaught throw would end the page.
string(APPEND CMAKE_CXX_FLAGS " -fexceptions")
string(APPEND CMAKE_EXE_LINKER_FLAGS " -fexceptions")

# The layer link checks link each game library whole; CMake knows no whole-archive
# feature for emscripten, so it is named here (wasm-ld takes the usual flags). The
# desktop build runs those checks; the browser build leaves them out of its default
# target.
set(CMAKE_CXX_LINK_LIBRARY_USING_WHOLE_ARCHIVE
    "LINKER:--whole-archive" "<LINK_ITEM>" "LINKER:--no-whole-archive")
set(CMAKE_CXX_LINK_LIBRARY_USING_WHOLE_ARCHIVE_SUPPORTED TRUE)

function(shrinkfall_web_targets)
  # Box2D's stopwatch already reads zero in a browser build (there is no clock it
  # knows there), and the desktop's silenced copy names members this build's
  # b2Timer lacks.
  set(quiet_timer ${PROJECT_SOURCE_DIR}/src/platform/physics/QuietStepTimer.cpp)
  if(TARGET platform_quiet_step_timer AND EXISTS ${quiet_timer})
    set_source_files_properties(${quiet_timer} TARGET_DIRECTORY platform_quiet_step_timer
                                PROPERTIES HEADER_FILE_ONLY ON)
  endif()
  # The icons are painted by running the game program, which a browser build cannot
  # do on the build machine.
  if(TARGET icons)
    set_property(TARGET icons PROPERTY EXCLUDE_FROM_ALL TRUE)
  endif()
  foreach(lib ${SHRINKFALL_GAME_LIBS})
    if(TARGET ${lib}_link_check)
      set_property(TARGET ${lib}_link_check PROPERTY EXCLUDE_FROM_ALL TRUE)
    endif()
  endforeach()
  if(TARGET shrinkfall)
    # A page to open: shrinkfall.html beside shrinkfall.js and shrinkfall.wasm.
    # MINIFY_HTML=0: Debian's emcc fails in its HTML minifier.
    set_target_properties(shrinkfall PROPERTIES SUFFIX ".html")
    target_link_options(shrinkfall PRIVATE -sALLOW_MEMORY_GROWTH=1 -sMINIFY_HTML=0)
  endif()
endfunction()
cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL shrinkfall_web_targets)
