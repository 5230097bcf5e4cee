#include "CoreTypes.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <unordered_set>

namespace
{
// True the first time a call site (file and line) asks.
bool IsFirstReportOf(const char* File, int Line)
{
    static std::mutex Mutex;
    // Never destroyed, so that an ensure failing during exit still finds it.
    static auto* Reported = new std::unordered_set<std::string>();
    std::string Site = std::string(File ? File : "?") + ':' + std::to_string(Line);
    std::lock_guard Lock(Mutex);
    return Reported->insert(std::move(Site)).second;
}
} // namespace

namespace CoreAssert
{
void CheckFailed(const char* Expr, const char* File, int Line)
{
    std::fprintf(stderr, "Assertion failed: %s [%s:%d]\n", Expr, File, Line);
    std::fflush(stderr);
    std::abort();
}

bool EnsureFailed(const char* Expr, const char* File, int Line)
{
    if (IsFirstReportOf(File, Line))
    {
        std::fprintf(stderr, "Ensure condition failed: %s [%s:%d]\n", Expr, File, Line);
    }
    return false;
}
} // namespace CoreAssert
