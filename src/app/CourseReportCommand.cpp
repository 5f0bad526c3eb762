#include <cstdio>

#include "app/Commands.h"

namespace sf {

int RunCourseReport(const std::vector<std::string>& args) {
  std::fputs("shrinkfall: this tool is not built yet\n", stderr);
  return 2;
}

}  // namespace sf
