// Linked into every benchmark: pictures decode as in the game, before any benchmark runs.
#include "platform/sdl/SdlPictureDecoder.h"

namespace {

const bool kDecoderInstalled = ld::SdlPictureDecoder::installIfNone();

}  // namespace
