// The main of every test binary: GoogleTest, after the start-up checks (Tests/StartupChecks.h),
// with a per-test scope (Tests/TestScope.h) opened when each test starts and closed when it has
// ended.
#include "Misc/Paths.h"
#include "Templates/UniquePtr.h"
#include "Tests/StartupChecks.h"
#include "Tests/TestScope.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace
{
class FTestScopeListener : public testing::EmptyTestEventListener
{
public:
    void OnTestStart(const testing::TestInfo&) override { Scope = MakeUnique<FTestScope>(); }
    void OnTestEnd(const testing::TestInfo&) override { Scope.Reset(); }

private:
    TUniquePtr<FTestScope> Scope;
};
} // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    // The project folder is the test binary's own folder (which holds no project), whatever the
    // working folder: a test reads the same configuration and content from any folder it is run in.
    std::error_code Error;
    const std::filesystem::path Binary = std::filesystem::read_symlink("/proc/self/exe", Error);
    if (!Error)
    {
        FPaths::SetRoot(FString(Binary.parent_path().string().c_str()));
    }
    const TArray<FString> Problems = FStartupChecks::Run();
    for (const FString& Problem : Problems)
    {
        std::fprintf(stderr, "Start-up check failed: %s\n", *Problem);
    }
    if (!Problems.IsEmpty())
    {
        return 1;
    }
    testing::UnitTest::GetInstance()->listeners().Append(new FTestScopeListener());
    return RUN_ALL_TESTS();
}
