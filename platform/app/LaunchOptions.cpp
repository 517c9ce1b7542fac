#include "platform/app/LaunchOptions.h"

#include "platform/files/FileUtils.h"
#include "platform/store/KeyValueStore.h"

namespace ld {
namespace {
LaunchOptions& stored() {
    static LaunchOptions o;
    return o;
}
}  // namespace

const LaunchOptions& LaunchOptions::current() {
    return stored();
}

void LaunchOptions::set(LaunchOptions options) {
    stored() = std::move(options);
    FileUtils::getInstance().setResourceRoot(stored().resourceDir);
    KeyValueStore::setDirectory(stored().saveDir);
}

}  // namespace ld
