#pragma once

#include <string>

/// Pictures addressed by a small id: the id left-padded with "0" to five digits, inside the
/// folder and followed by ".png" ("ui/langImg/00034.png").
std::string imageIdPath(const char* folder, int id);
/// A text picture, "ui/langImg/".
std::string langImgPath(int id);
/// An icon, "ui/icon/".
std::string iconPath(int id);
/// printf with one int into a path pattern ("item/item_%d.png").
std::string formatPath(const char* pattern, int value);
