/*
 * Points to the installed host without owning it; null restores the default.
 */
#include "state/state_host.h"

namespace {
StateHost defaultHost;
StateHost* installed = &defaultHost;
} // namespace

StateHost& StateHost::Current() { return *installed; }

void StateHost::Install(StateHost* host) { installed = host ? host : &defaultHost; }
