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
  foreach(layer base nrbf input scene physics render audio headless ui ads engine)
    if(TARGET platform_${layer}_link_check)
      set_property(TARGET platform_${layer}_link_check PROPERTY EXCLUDE_FROM_ALL TRUE)
    endif()
  endforeach()
  if(TARGET shrinkfall)
    # The browser's driver of the window loop and its page glue.
    set(web ${PROJECT_SOURCE_DIR}/src/platform/web)
    file(GLOB web_srcs CONFIGURE_DEPENDS ${web}/*.cpp)
    add_library(platform_web STATIC ${web_srcs})
    target_link_libraries(platform_web PUBLIC platform_sdl)
    target_link_libraries(app PUBLIC platform_web)
    # A page to open: shrinkfall.html beside shrinkfall.js, shrinkfall.wasm and
    # shrinkfall.data (the game's data and its two fonts, at the paths the desktop
    # reads them from). MINIFY_HTML=0: Debian's emcc fails in its HTML minifier.
    set_target_properties(shrinkfall PROPERTIES SUFFIX ".html")
    set(fonts /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)
    set(packed "SHELL:--preload-file ${SHRINKFALL_DATA_DIR}@/data")
    foreach(font ${fonts})
      list(APPEND packed "SHELL:--preload-file ${font}@${font}")
    endforeach()
    target_link_options(shrinkfall PRIVATE -sALLOW_MEMORY_GROWTH=1 -sMINIFY_HTML=0 -sENVIRONMENT=web
      # SDL's Web Audio and frame code call these library functions by name (a file:
      # their "$" would not survive the shell).
      "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${web}/library-functions.json"
      -lidbfs.js "SHELL:--shell-file ${web}/shell.html" "SHELL:--pre-js ${web}/storage.pre.js"
      "SHELL:--exclude-file ${SHRINKFALL_DATA_DIR}/icon.json" ${packed})
    file(GLOB_RECURSE data_files CONFIGURE_DEPENDS ${SHRINKFALL_DATA_DIR}/*)
    set_property(TARGET shrinkfall APPEND PROPERTY LINK_DEPENDS
      ${web}/shell.html ${web}/storage.pre.js ${web}/library-functions.json ${fonts} ${data_files})
  endif()
endfunction()
cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL shrinkfall_web_targets)
