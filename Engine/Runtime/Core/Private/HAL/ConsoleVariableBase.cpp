/*
 * Builds the console's log category on first use and hands out that same instance afterwards.
 */
#include "ConsoleVariableBase.h"

namespace ConsoleManagerPrivate
{
FLogCategory<ELogVerbosity::Log, ELogVerbosity::All>& LogConsoleManager()
{
    static FLogCategory<ELogVerbosity::Log, ELogVerbosity::All> Category("LogConsoleManager");
    return Category;
}
} // namespace ConsoleManagerPrivate
