/*
 * Keeps one pointer to the host, never deleted here, which InstallHost replaces and Host() turns
 * into a reference or an exception.
 */
#include "ui/ui_host.h"

#include <stdexcept>

namespace ui {
namespace {

UiHost* installed = nullptr;

} // namespace

UiHost& Host() {
    if (!installed)
        throw std::logic_error("the interface has no host");
    return *installed;
}

bool HasHost() { return installed != nullptr; }

void InstallHost(UiHost* host) { installed = host; }

} // namespace ui
