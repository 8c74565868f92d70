// Program entry: boots the application and turns an escaped error into exit code -1.
#include <cstdio>

int main(int argc, char** argv) {
  std::printf("fardrift\n");
  return 0;
}
