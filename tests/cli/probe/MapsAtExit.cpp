// Preloaded into the program by tests/cli: as the process ends it copies /proc/self/maps to the
// file KIRODA_TEST_MAPS_FILE names, so that a test sees every library the command line mapped,
// those loaded late included.
#include <cstdio>
#include <cstdlib>

__attribute__((destructor)) static void copyMapsAtExit()
{
    const char *target = std::getenv("KIRODA_TEST_MAPS_FILE");
    if (!target)
        return;
    std::FILE *from = std::fopen("/proc/self/maps", "re");
    std::FILE *to = std::fopen(target, "we");
    char buffer[4096];
    size_t n = 0;
    while (from && to && (n = std::fread(buffer, 1, sizeof buffer, from)) > 0)
        std::fwrite(buffer, 1, n, to);
    if (from)
        std::fclose(from);
    if (to)
        std::fclose(to);
}
