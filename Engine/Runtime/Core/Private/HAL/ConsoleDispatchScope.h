// FConsoleDispatchScope: held while a console command or a change notification runs, so that an
// object unregistered meanwhile stays alive until the outermost dispatch has finished.
#pragma once

namespace ConsoleManagerPrivate
{

class FConsoleDispatchScope
{
public:
    FConsoleDispatchScope();
    ~FConsoleDispatchScope();
    FConsoleDispatchScope(const FConsoleDispatchScope&) = delete;
    FConsoleDispatchScope& operator=(const FConsoleDispatchScope&) = delete;
};
} // namespace ConsoleManagerPrivate
