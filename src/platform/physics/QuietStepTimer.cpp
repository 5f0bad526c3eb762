// Box2D times every step, every island and every time-of-impact pass with its own
// stopwatch, for a profile the game never reads. On Linux that stopwatch reads the
// clock (gettimeofday) several times per island: in a run of 18 busy levels that was a
// tenth of the program's time. The library calls its stopwatch through the dynamic
// linker, so these definitions, linked into the game program, take its place there:
// the stopwatch does nothing and reads zero. The step itself is untouched.
//
// Only the game program links this file (see the platform CMakeLists): the benchmarks
// that set the engine against a bare Box2D world keep the library's own stopwatch on
// both sides of their comparison.
#include <box2d/b2_timer.h>

b2Timer::b2Timer() : m_start_sec(0), m_start_usec(0) {}

void b2Timer::Reset() {}

float b2Timer::GetMilliseconds() const { return 0; }
