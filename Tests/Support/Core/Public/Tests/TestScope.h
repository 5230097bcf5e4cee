// FTestScope: what one test may change in the process, put back when the test ends.
//
// Rules a caller must know:
// - The test main opens a scope around every test and closes it after the fixture's TearDown and
//   destructor have run, also when an assertion ended the test early. Tests do not open one.
// - The scope owns the test's event log (Events()); it starts empty with every test.
// - Each test-support library adds what its module needs put back as a part (RegisterPart, from a
//   static registration): parts open in ascending order and close in reverse, so the parts of a
//   higher module (engine singletons) close before those of the modules below it (objects, then
//   configuration). Core's part puts back the configuration cache, the cultures and the
//   once-per-call-site reports.
// - Get() is only valid while a scope is open (during a test); Current() is null otherwise.
#pragma once

#include "Containers/Array.h"
#include "CoreTypes.h"
#include "Templates/UniquePtr.h"
#include "Tests/EventLog.h"

class FTestScope
{
public:
    // One module's share of the scope: made when the scope opens, destroyed when it closes.
    class FPart
    {
    public:
        virtual ~FPart() = default;
    };
    using FPartFactory = TUniquePtr<FPart> (*)();

    // Ordering of the standard parts.
    static constexpr int32 CoreOrder = 0;
    static constexpr int32 ObjectOrder = 100;
    static constexpr int32 EngineOrder = 200;

    FTestScope();
    ~FTestScope();
    FTestScope(const FTestScope&) = delete;
    FTestScope& operator=(const FTestScope&) = delete;

    FEventLog& Events() { return EventLog; }

    // The open scope; checks that one is open.
    static FTestScope& Get();
    static FTestScope* Current();

    // Adds a part to every scope opened from now on. Returns true, for static registration.
    static bool RegisterPart(int32 Order, FPartFactory Factory);

private:
    FEventLog EventLog;
    TArray<TUniquePtr<FPart>> Parts;
    FTestScope* Outer = nullptr;
};
