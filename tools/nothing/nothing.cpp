// A Windows program that ends as soon as it has started: what is left to measure is the start
// itself, which is how often Wine manages to set a new process up. Given any argument it first
// waits until its standard input is closed, so that its address space can be looked at.
#include <cstdio>

int main(int argc, char**) {
  if (argc > 1) {
    while (std::getchar() != EOF) {
    }
  }
  return 0;
}
