#include <cstdio>

int main(int, char**) {
    std::puts("krovela");
    return 0;
}
