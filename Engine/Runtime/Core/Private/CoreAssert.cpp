#include "CoreTypes.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <unordered_set>

namespace
{
struct FReportedSites
{
    std::mutex Mutex;
    std::unordered_set<std::string> Sites;
};

FReportedSites& ReportedSites()
{
    // Never destroyed, so that an ensure failing during exit still finds it.
    static auto* Reported = new FReportedSites();
    return *Reported;
}

// True the first time a call site (file and line) asks.
bool IsFirstReportOf(const char* File, int Line)
{
    std::string Site = std::string(File ? File : "?") + ':' + std::to_string(Line);
    FReportedSites& Reported = ReportedSites();
    std::lock_guard Lock(Reported.Mutex);
    return Reported.Sites.insert(std::move(Site)).second;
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

void ResetEnsureReports()
{
    FReportedSites& Reported = ReportedSites();
    std::lock_guard Lock(Reported.Mutex);
    Reported.Sites.clear();
}
} // namespace CoreAssert
