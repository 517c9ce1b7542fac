#include "ui/ImagePath.h"

#include <cstdio>

std::string imageIdPath(const char* folder, int id) {
    char name[32];
    std::snprintf(name, sizeof name, "%05d.png", id);
    return std::string(folder) + name;
}

std::string langImgPath(int id) {
    return imageIdPath("ui/langImg/", id);
}

std::string iconPath(int id) {
    return imageIdPath("ui/icon/", id);
}

std::string formatPath(const char* pattern, int value) {
    char path[128];
    std::snprintf(path, sizeof path, pattern, value);
    return path;
}
