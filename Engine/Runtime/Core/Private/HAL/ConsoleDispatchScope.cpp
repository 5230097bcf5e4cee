/*
 * Brackets a dispatch by raising the manager's depth count on construction and lowering it on
 * destruction.
 */
#include "ConsoleDispatchScope.h"

#include "ConsoleManager.h"

namespace ConsoleManagerPrivate
{
FConsoleDispatchScope::FConsoleDispatchScope()
{
    GetConsoleManager().EnterDispatch();
}

FConsoleDispatchScope::~FConsoleDispatchScope()
{
    GetConsoleManager().LeaveDispatch();
}
} // namespace ConsoleManagerPrivate
