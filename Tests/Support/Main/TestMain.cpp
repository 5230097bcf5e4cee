// The main of every test binary: GoogleTest, after the start-up checks (Tests/StartupChecks.h),
// with a per-test scope (Tests/TestScope.h) opened when each test starts and closed when it has
// ended.
#include "Templates/UniquePtr.h"
#include "Tests/StartupChecks.h"
#include "Tests/TestScope.h"

#include <gtest/gtest.h>

#include <cstdio>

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
