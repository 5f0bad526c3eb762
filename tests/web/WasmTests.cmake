# The unit tests in the browser build: the test program compiled to WebAssembly and run
# under Node.js by CTest. Included from tests/CMakeLists.txt when emscripten compiles.
#
# GoogleTest comes from the sources in Debian's googletest package (scripts/install-deps
# installs it); there is no wasm build of it to find. The program reads and writes the
# machine's own files through Node.js (NODERAWFS), so the tests find data/, their
# fixtures and their temporary folders at the desktop's paths.
#
# Debian's emscripten runs Node.js's fetch() for the .wasm file unless told not to.

set(SHRINKFALL_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH
    "GoogleTest's sources, for the browser build's test program")
if(NOT EXISTS ${SHRINKFALL_GOOGLETEST_SOURCE}/CMakeLists.txt)
  message(FATAL_ERROR "No GoogleTest sources in ${SHRINKFALL_GOOGLETEST_SOURCE}: the browser build's tests "
                      "compile them (Debian's googletest package; scripts/install-deps installs it)")
endif()
# Single-threaded like the rest of the browser build; nothing of it is installed.
set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
# It names its libraries GTest::gtest, GTest::gmock and so on, as the installed ones.
add_subdirectory(${SHRINKFALL_GOOGLETEST_SOURCE} ${PROJECT_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)

find_program(SHRINKFALL_NODE node REQUIRED)
set(SHRINKFALL_WASM_TESTS_DIR ${CMAKE_CURRENT_LIST_DIR})

# Test files left out of the browser build, with why: each needs what a program in
# Node.js does not have.
set(SHRINKFALL_WASM_LEFT_OUT_SOURCES
  # An SDL window and renderer: SDL's browser backend draws on a page's canvas.
  platform/sdl/
)

# Tests left out by name (GoogleTest's filter), with why.
set(SHRINKFALL_WASM_LEFT_OUT_TESTS
  # The recorded fingerprint is the desktop's: the browser's C library (musl) rounds
  # the last bit of sin, cos, atan2, exp and pow apart from glibc's, so the same seed
  # plays a slightly different crowded minute there. A second recorded value would
  # have to be redone by hand with every change to the engine. (Determinism.*, the
  # same minute played twice in one process, runs here too.)
  EngineDeterminism.*

  # They start other programs: the game program (here a page, not a program), Python,
  # Mono or a forked writer.
  AdsEndToEnd.*
  AutoplayEndToEnd.*
  CheckLayersTree.*
  Install.*
  OfflineEndToEnd.*
  PlayEndToEnd.*
  PrestigeEndToEnd.*
  SaveDataVariants.MonoAgreesThatTheLayoutsAreValid
  SaveFileTest.AFailedWriteIsReportedAndTheLastGoodSaveStays
  SaveFileTest.AWriterKilledAtAnyMomentLeavesTheOldOrTheNewState
  SaveInterop.*
  SaveTool.*
  SaveTransferCommand.*
  SavedGameEndToEnd.*
  ScreenLayout.EveryScreenAtBothSizesHasOnlyTheKnownFaults
  SimulatePacing.*
  SoundEndToEnd.*
  StatisticsEndToEnd.*
  TutorialEndToEnd.*
  UpgradeMenusEndToEnd.*

  # They test the desktop's save writer, whose thread holds a stream back while a newer
  # one waits; the browser build writes each stream as it is handed over.
  SaveWriter.*

  # What emscripten's C library does differently under Node.js:
  # - mkfifo makes a plain file, so the cases of a pipe where a file belongs test nothing;
  GameSettingsFile.AFolderOrAPipeAtTheFileIsRefusedWithoutBlocking
  SaveFileTest.AFolderPipeOrDeviceAtTheSaveIsReportedNeverBlocksAndIsNeverReplaced
  SceneLoader.IncludesReadOnlyPlainFilesInsideTheDataFolder
  # - setting a file's time puts it centuries ahead, so no file can be made old;
  Storage.TheNextDurableWriteClearsStaleTemporaryFilesOnly
  # - local time follows the JavaScript clock's time zone and never reads TZ;
  DateTime.TheClockGivesLocalTimeFromAnInjectedSource
  # - any locale name makes a locale (with the C locale's two-digit year), so an
  #   unknown name does not fall back to the invariant form;
  DateTimeFormat.TheCLocaleUsesTheInvariantForm
  # - no locale has a decimal comma;
  NumberFormat.TakesTheSeparatorFromTheLocale
  # - flock lets every holder in;
  FolderLock.ASecondHolderIsRefusedWithAClearMessageUntilTheFirstLetsGo
  # - size_t has 32 bits, so a save text's size of 99999999999 reads as a damaged
  #   header, not as an impossible size (still refused);
  SaveText.RefusesDamagedTruncatedAndHostileTexts
  # - GoogleTest's capture of standard error (dup2 on descriptor 2) catches nothing.
  StartOptions.PlaceRefusesALevelArmedWithAnotherKind
)

function(shrinkfall_wasm_test_sources out)
  set(srcs ${ARGN})
  foreach(left_out ${SHRINKFALL_WASM_LEFT_OUT_SOURCES})
    list(FILTER srcs EXCLUDE REGEX "/tests/${left_out}")
  endforeach()
  set(${out} ${srcs} PARENT_SCOPE)
endfunction()

function(shrinkfall_wasm_tests target)
  # -sEXIT_RUNTIME: main's return value is the process's exit code.
  # --pre-js: the program sees the Node.js process's environment.
  target_link_options(${target} PRIVATE -sNODERAWFS=1 -sEXIT_RUNTIME=1 -sALLOW_MEMORY_GROWTH=1
                      -sENVIRONMENT=node "SHELL:--pre-js ${SHRINKFALL_WASM_TESTS_DIR}/node-process.js")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${SHRINKFALL_WASM_TESTS_DIR}/node-process.js)
  # The page needs no test program: scripts/test-web builds it (the target
  # shrinkfall_tests); ctest before that shows shrinkfall_tests_NOT_BUILT failing.
  set_property(TARGET ${target} PROPERTY EXCLUDE_FROM_ALL TRUE)
  # One CTest test per GoogleTest test, listed by running the program under Node.js
  # when ctest starts (the program is built by then).
  set_property(TARGET ${target} PROPERTY CROSSCOMPILING_EMULATOR ${SHRINKFALL_NODE} --no-experimental-fetch)
  list(JOIN SHRINKFALL_WASM_LEFT_OUT_TESTS ":" left_out)
  gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
    TEST_FILTER -${left_out}
    # The slowest test takes about 5 s here: a test that hangs (one that starts another
    # program, added later and not listed above) is stopped soon.
    PROPERTIES TIMEOUT 60
      ENVIRONMENT "XDG_DATA_HOME=${CMAKE_CURRENT_BINARY_DIR}/xdg-data")
endfunction()
