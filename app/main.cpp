#include <cstdio>
int main() {
    std::puts("Brillamond: the desktop front end is not wired yet.");
    return 0;
}
