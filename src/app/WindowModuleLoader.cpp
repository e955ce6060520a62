#include "WindowModuleLoader.h"

#include "WindowModule.h"

#include <climits>
#include <cstdio>
#include <string>

#include <dlfcn.h>
#include <unistd.h>

namespace {
// The folder of the program itself, links resolved (/usr/bin/kiroda leads to /usr/lib/kiroda).
std::string programFolder()
{
    char path[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0)
        return ".";
    const std::string exe(path, static_cast<size_t>(n));
    const size_t slash = exe.rfind('/');
    return slash == std::string::npos ? std::string(".") : exe.substr(0, slash);
}
} // namespace

int Run_Window_Module(int argc, char **argv)
{
    const std::string path = programFolder() + '/' + WindowModule::FileName;
    // Lazy binding, as the libraries a program links are bound at exec; kept for the process.
    void *module = ::dlopen(path.c_str(), RTLD_LAZY | RTLD_LOCAL);
    if (!module) {
        std::fprintf(stderr, "kiroda: cannot load the window: %s\n", ::dlerror());
        return 1;
    }
    const auto run =
        reinterpret_cast<WindowModule::Runner>(::dlsym(module, WindowModule::RunnerName));
    if (!run) {
        std::fprintf(stderr, "kiroda: cannot load the window: %s\n", ::dlerror());
        return 1;
    }
    return run(&argc, argv);
}
