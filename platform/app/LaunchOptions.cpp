#include "platform/app/LaunchOptions.h"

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
}

}  // namespace ld
