// The per-test scope, opened nested inside the one the test main holds: what a test leaves behind
// is gone when its scope closes.
#include "TestTypes.h"

#include "Misc/ConfigCacheIni.h"
#include "Tests/TestScope.h"
#include "UObject/GeneratedClassBuilder.h"
#include "UObject/Package.h"
#include "UObject/Reflection.h"
#include "UObject/WeakObjectPtr.h"

#include <gtest/gtest.h>

namespace
{
// The native default of Level is 1, a value neither configuration string below holds, so a test
// can tell a default read from configuration (3 or 7) from one left as constructed.
class UScopeTestSettings : public UObject
{
    DECLARE_CLASS(UScopeTestSettings, UObject)
public:
    int32 Level = 1;
};
} // namespace

IMPLEMENT_CLASS(UScopeTestSettings, "/Script/CoreUObjectTests", CLASS_Config)
{
    // The name must be the one the tests hand to LoadConfigFromString, or the loaded section never
    // reaches this class.
    Class.ConfigName(TEXT("Game"));
    REFLECT_PROPERTY(Class, Level, CPF_Config);
}

namespace
{
// Makes an object while it is being destroyed (as a component that leaves a marker behind).
class UScopeTestLeavesAMarker : public UObject
{
    DECLARE_CLASS(UScopeTestLeavesAMarker, UObject)
public:
    // Static and weak: it can be asked about after the object that set it is gone, and it does not
    // keep the marker alive.
    static TWeakObjectPtr<UObject> Marker;
    void BeginDestroy() override
    {
        // Runs in the middle of the scope's clean-up, so the new object did not exist when that
        // clean-up began.
        Marker = NewObject<UTestObject>();
        UObject::BeginDestroy();
    }
};
TWeakObjectPtr<UObject> UScopeTestLeavesAMarker::Marker;
} // namespace

IMPLEMENT_CLASS(UScopeTestLeavesAMarker, "/Script/CoreUObjectTests") {}

namespace
{
// The section header is the class path without the U prefix: UScopeTestSettings is found as
// ScopeTestSettings.
constexpr const TCHAR* LevelThree = TEXT("[/Script/CoreUObjectTests.ScopeTestSettings]\nLevel=3\n");
constexpr const TCHAR* LevelSeven = TEXT("[/Script/CoreUObjectTests.ScopeTestSettings]\nLevel=7\n");
} // namespace

TEST(TestScope, ObjectsMadeInsideAreFreedAndTheirNamesFreeAgain)
{
    UTestObject* Before = NewObject<UTestObject>(nullptr, FName(TEXT("MadeBeforeTheScope")));
    // Weak pointers can still be asked after the scope has freed their objects; raw ones could
    // not.
    TWeakObjectPtr<UObject> InPackage;
    TWeakObjectPtr<UObject> Transient;
    {
        FTestScope Scope;
        UPackage* Package = CreatePackage(TEXT("/Game/Tests/ScopeLeftovers"));
        InPackage = NewObject<UTestObject>(Package, FName(TEXT("Leftover")));
        Transient = NewObject<UTestObject>();
        // Without this the checks after the scope would also pass if nothing had been made.
        ASSERT_TRUE(InPackage.IsValid());
    }
    EXPECT_FALSE(InPackage.IsValid());
    EXPECT_FALSE(Transient.IsValid());
    EXPECT_EQ(FindPackage(TEXT("/Game/Tests/ScopeLeftovers")), nullptr);
    UPackage* Again = CreatePackage(TEXT("/Game/Tests/ScopeLeftovers"));
    EXPECT_NE(NewObject<UTestObject>(Again, FName(TEXT("Leftover"))), nullptr) << "the name is free again";
    EXPECT_TRUE(IsValid(Before)) << "what the scope did not make stays";
}

// Content loaded by a test (an asset and the class it makes, in one package) is unloaded whole:
// the class leaves its path, so the next test's load makes it afresh instead of finding a class
// whose defaults name what the first test freed.
TEST(TestScope, AContentPackageGoesWholeAndItsClassLeavesItsPath)
{
    // The part before the dot is the package the asset goes into, so asset and class share one
    // package.
    const TCHAR* Path = TEXT("/Game/Tests/ScopeContent.ScopeContent_C");
    // Held raw on purpose: the class object itself is expected to outlive the scope, moved off its
    // path, and is read below.
    UClass* First = nullptr;
    TWeakObjectPtr<UObject> Asset;
    {
        FTestScope Scope;
        UPackage* Package = CreatePackage(TEXT("/Game/Tests/ScopeContent"));
        Asset = NewObject<UTestObject>(Package, FName(TEXT("ScopeContent")));
        FGeneratedClassBuilder Builder(UTestOwner::StaticClass(), Path);
        First = Builder.Finish();
        // Makes the defaults inside the scope, so there is something to find when they are looked
        // up after it closes.
        ASSERT_NE(First->GetDefaultObject(), nullptr);
    }
    EXPECT_FALSE(Asset.IsValid());
    EXPECT_EQ(FindPackage(TEXT("/Game/Tests/ScopeContent")), nullptr);
    EXPECT_EQ(UClass::FindByPath(Path), nullptr) << "the class is off its path";
    EXPECT_EQ(First->GetOuter(), GetTransientPackage()) << "and whole, with its defaults";
    // Passing false asks for defaults that already exist, so the check cannot pass by making new
    // ones.
    EXPECT_NE(First->GetDefaultObject(false), nullptr);
    {
        FTestScope Scope;
        FGeneratedClassBuilder Builder(UTestOwner::StaticClass(), Path);
        EXPECT_NE(Builder.Finish(), First) << "a later load makes the class afresh";
    }
}

TEST(TestScope, ConfigurationBackedDefaultsAreReadAgainByTheNextScope)
{
    {
        FTestScope First;
        GConfig->LoadConfigFromString(TEXT("Game"), LevelThree);
        EXPECT_EQ(GetDefault<UScopeTestSettings>()->Level, 3);
        // Dirties the shared default object. If it survived the scope, the second one would read 5
        // instead of the 7 in its own configuration.
        GetMutableDefault<UScopeTestSettings>()->Level = 5;
    }
    EXPECT_FALSE(GConfig->IsConfigLoaded(TEXT("Game"))) << "the configuration the scope loaded is gone";
    // Asks without creating; GetDefault here would build the object whose absence is being
    // checked.
    EXPECT_EQ(UScopeTestSettings::StaticClass()->GetDefaultObjectIfExists(), nullptr);
    {
        FTestScope Second;
        GConfig->LoadConfigFromString(TEXT("Game"), LevelSeven);
        EXPECT_EQ(GetDefault<UScopeTestSettings>()->Level, 7);
    }
}

TEST(TestScope, EachScopeHasItsOwnEventLogAndTheOuterComesBack)
{
    // Taken before Inner opens, so the address can be compared once Inner has closed.
    FTestScope& Outer = FTestScope::Get();
    EXPECT_EQ(Outer.Events().Num(), 0) << "every test starts with an empty log";
    Outer.Events().Add(TEXT("Outer:Before"));
    {
        FTestScope Inner;
        EXPECT_EQ(&FTestScope::Get(), &Inner);
        EXPECT_EQ(Inner.Events().Num(), 0);
        Inner.Events().Add(TEXT("Inner:Only"));
    }
    EXPECT_EQ(&FTestScope::Get(), &Outer);
    // Compares the whole list, so an entry leaked from Inner would fail as surely as a lost one.
    EXPECT_EQ(Outer.Events().Events, TArray<FString>{TEXT("Outer:Before")});
}

TEST(TestScope, WhatIsMadeWhileTheScopeFreesTheTestsObjectsIsFreedToo)
{
    // The static may hold a marker from an earlier run. A reset pointer is not stale, so the last
    // check passes only if a marker was made and then freed.
    UScopeTestLeavesAMarker::Marker.Reset();
    TWeakObjectPtr<UObject> Leaver;
    {
        FTestScope Scope;
        Leaver = NewObject<UScopeTestLeavesAMarker>();
    }
    EXPECT_FALSE(Leaver.IsValid());
    EXPECT_TRUE(UScopeTestLeavesAMarker::Marker.IsStale())
        << "the marker made during the collection goes too";
}
