#include <cstdio>

int main() {
    std::puts("Sweetgrid");
    return 0;
}
