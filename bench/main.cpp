#include <cstdio>

int main() { std::printf("benchmarks: none yet\n"); return 0; }
