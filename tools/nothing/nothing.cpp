// A Windows program that ends as soon as it has started: what is left to measure is the start
// itself, which is how often Wine manages to set a new process up.
int main() {
  return 0;
}
