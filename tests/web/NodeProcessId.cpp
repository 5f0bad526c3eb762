// The browser build's test program under Node.js: getpid() gives Node.js's process id.
// Emscripten's C library answers 42 in every process, and the tests name their
// temporary folders by the process id, so tests that CTest runs side by side would
// share (and delete) each other's folders.
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <unistd.h>

EM_JS(int, shrinkfall_node_pid, (), { return process.pid; });

extern "C" pid_t getpid(void) { return shrinkfall_node_pid(); }
#endif
