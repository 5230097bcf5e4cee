/*
 * Keeps a process-wide list of part factories, sorted by order, and the pointer to the open scope.
 * Opening a scope runs each factory in turn; closing it destroys the parts in reverse. Scopes
 * nest: each remembers the one open before it and makes that current again.
 */
#include "Tests/TestScope.h"

#include "Internationalization/Internationalization.h"
#include "Misc/ConfigCacheIni.h"

#include <algorithm>
#include <vector>

namespace
{
struct FRegisteredPart
{
    int32 Order = 0;
    FTestScope::FPartFactory Factory = nullptr;
};

std::vector<FRegisteredPart>& RegisteredParts()
{
    static std::vector<FRegisteredPart> Parts;
    return Parts;
}

FTestScope*& CurrentScope()
{
    static FTestScope* Scope = nullptr;
    return Scope;
}

// Configurations a test loaded are forgotten, so the next test reads its own files; cultures go
// back to what they were; call sites that report once report again.
class FCoreStatePart : public FTestScope::FPart
{
public:
    // Runs as the scope opens: configurations already loaded here are left alone at the end, and
    // only newer names are unloaded.
    FCoreStatePart() : LoadedBefore(GConfig->GetLoadedConfigNames())
    {
        FInternationalization::Get().BackupCultureState(Cultures);
    }
    ~FCoreStatePart() override
    {
        for (const FString& Name : GConfig->GetLoadedConfigNames())
        {
            if (!LoadedBefore.Contains(Name))
            {
                GConfig->UnloadConfig(Name);
            }
        }
        FInternationalization::Get().RestoreCultureState(Cultures);
        CoreAssert::ResetEnsureReports();
    }

private:
    TArray<FString> LoadedBefore;
    FCultureStateSnapshot Cultures;
};

const bool bCorePartRegistered = FTestScope::RegisterPart(
    FTestScope::CoreOrder, []() -> TUniquePtr<FTestScope::FPart> { return MakeUnique<FCoreStatePart>(); });
} // namespace

FTestScope::FTestScope() : Outer(CurrentScope())
{
    // Set before the parts are made and put back after they are destroyed, so Get() already works
    // in a part's constructor and still works in its destructor.
    CurrentScope() = this;
    for (const FRegisteredPart& Part : RegisteredParts())
    {
        Parts.Add(Part.Factory());
    }
}

FTestScope::~FTestScope()
{
    for (int32 Index = Parts.Num() - 1; Index >= 0; --Index)
    {
        Parts[Index].Reset();
    }
    CurrentScope() = Outer;
}

FTestScope& FTestScope::Get()
{
    check(CurrentScope());
    return *CurrentScope();
}

FTestScope* FTestScope::Current()
{
    return CurrentScope();
}

bool FTestScope::RegisterPart(int32 Order, FPartFactory Factory)
{
    std::vector<FRegisteredPart>& Parts = RegisteredParts();
    // Equal orders keep their registration order, since upper_bound gives the place after them:
    // into 0, 200, 200, 210 another 200 goes in just before 210.
    const auto At =
        std::upper_bound(Parts.begin(), Parts.end(), Order,
                         [](int32 Value, const FRegisteredPart& Part) { return Value < Part.Order; });
    Parts.insert(At, FRegisteredPart{Order, Factory});
    return true;
}
