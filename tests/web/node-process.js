// Runs before the browser build's test program starts under Node.js: the program gets
// the environment of the Node.js process (emscripten gives a fixed one of its own), so
// TMPDIR, XDG_DATA_HOME and the like reach the tests as they do on the desktop.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  Object.assign(ENV, process.env);
});
