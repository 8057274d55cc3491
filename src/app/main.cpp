#include <cstdio>

int main() {
    std::puts("iceberry: the engine is being built");
    return 0;
}
