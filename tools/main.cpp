#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("lantern-tool %s\n", LD_VERSION);
        return 0;
    }
    std::fprintf(stderr, "usage: lantern-tool COMMAND ...\n");
    return 2;
}
