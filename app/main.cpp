#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("lantern-dash %s\n", LD_VERSION);
            return 0;
        }
    }
    std::printf("usage: lantern-dash [--version]\n");
    return 0;
}
