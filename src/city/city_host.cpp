/*
 * Hands out the installed host or, without one, a default whose missing playthrough makes
 * Playthrough() throw.
 */
#include "city/city_host.h"

#include <stdexcept>

namespace city {
namespace {
CityHost defaultHost;
CityHost* installed = nullptr;
} // namespace

CityHost& CityHost::Current() { return installed ? *installed : defaultHost; }

// Only the pointer is kept, so the host must outlive its installation; nullptr brings the default
// back.
void CityHost::Install(CityHost* host) { installed = host; }

Adventure& Playthrough() {
    Adventure* adventure = CityHost::Current().GetAdventure();
    if (!adventure)
        throw std::logic_error("the playthrough has not been built");
    return *adventure;
}

} // namespace city
