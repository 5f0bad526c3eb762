#include <cstdio>

int main(int argc, char** argv) {
  std::puts("Shrinkfall");
  return 0;
}
