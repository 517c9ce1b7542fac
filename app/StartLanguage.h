#pragma once

namespace ld {

/// Puts the catalog in the language to start in (--lang, the stored setting, the desktop's
/// locale; headless runs Chinese unless told), telling the player when its file is broken.
void chooseStartLanguage();
/// Back to the source language, as a fresh process starts.
void resetLanguage();

}  // namespace ld
