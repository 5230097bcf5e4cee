// The main of every test binary: GoogleTest, with a per-test scope (Tests/TestScope.h) opened
// when each test starts and closed when it has ended.
#include "Templates/UniquePtr.h"
#include "Tests/TestScope.h"

#include <gtest/gtest.h>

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
    testing::UnitTest::GetInstance()->listeners().Append(new FTestScopeListener());
    return RUN_ALL_TESTS();
}
