#include <cstdio>

int main() {
    std::puts("ferrowin");
    return 0;
}
