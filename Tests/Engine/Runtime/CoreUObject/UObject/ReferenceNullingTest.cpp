// A collection nulls every reflected strong reference to what it frees, whatever shape holds the
// reference, also when the holding class names the freed object's class only in one inner spot
// (a container's element, a map's key or value, a struct member) or only through a base class or
// an interface. Holders whose reference properties cannot point to the freed classes are left as
// they are.
#include "TestTypes.h"

#include "UObject/Reflection.h"
#include "UObject/UObjectArray.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

struct FHeldComponent
{
    DECLARE_STRUCT(FHeldComponent)
    UTestComponent* Component = nullptr;
};

struct FHeldSafe
{
    DECLARE_STRUCT(FHeldSafe)
    UTestThreadSafe* Safe = nullptr;
};

// Each holder class names UTestComponent in one spot and UTestThreadSafe in another, so that a
// freed object of one of them is reachable through that one spot only.
class UHoldsContainers : public UObject
{
    DECLARE_CLASS(UHoldsContainers, UObject)
    TArray<UTestComponent*> ComponentArray;
    TSet<UTestThreadSafe*> SafeSet;
};

class UHoldsMaps : public UObject
{
    DECLARE_CLASS(UHoldsMaps, UObject)
    TMap<UTestComponent*, int32> ComponentKeys;
    TMap<int32, UTestThreadSafe*> SafeValues;
};

class UHoldsStructs : public UObject
{
    DECLARE_CLASS(UHoldsStructs, UObject)
    FHeldComponent Member;
    TArray<FHeldSafe> Safes;
};

class UHoldsDirect : public UObject
{
    DECLARE_CLASS(UHoldsDirect, UObject)
    UTestComponent* Component = nullptr;
    UTestThreadSafe* Safe = nullptr;
};

// Names components only; made by one test alone, so that its first verdict is that test's.
class UHoldsComponentOnly : public UObject
{
    DECLARE_CLASS(UHoldsComponentOnly, UObject)
    UTestComponent* Component = nullptr;
};

class UHoldsInterface : public UObject
{
    DECLARE_CLASS(UHoldsInterface, UObject)
    TScriptInterface<ITestDamageable> Damageable;
};

class UHoldsAnything : public UObject
{
    DECLARE_CLASS(UHoldsAnything, UObject)
    UObject* Anything = nullptr;
};

IMPLEMENT_STRUCT(FHeldComponent, "/Script/CoreUObjectTests")
{
    REFLECT_PROPERTY(Struct, Component);
}
IMPLEMENT_STRUCT(FHeldSafe, "/Script/CoreUObjectTests")
{
    REFLECT_PROPERTY(Struct, Safe);
}
IMPLEMENT_CLASS(UHoldsContainers, "/Script/CoreUObjectTests")
{
    REFLECT_PROPERTY(Class, ComponentArray);
    REFLECT_PROPERTY(Class, SafeSet);
}
IMPLEMENT_CLASS(UHoldsMaps, "/Script/CoreUObjectTests")
{
    REFLECT_PROPERTY(Class, ComponentKeys);
    REFLECT_PROPERTY(Class, SafeValues);
}
IMPLEMENT_CLASS(UHoldsStructs, "/Script/CoreUObjectTests")
{
    REFLECT_PROPERTY(Class, Member);
    REFLECT_PROPERTY(Class, Safes);
}
IMPLEMENT_CLASS(UHoldsDirect, "/Script/CoreUObjectTests")
{
    REFLECT_PROPERTY(Class, Component);
    REFLECT_PROPERTY(Class, Safe);
}
IMPLEMENT_CLASS(UHoldsComponentOnly, "/Script/CoreUObjectTests")
{
    REFLECT_PROPERTY(Class, Component);
}
IMPLEMENT_CLASS(UHoldsInterface, "/Script/CoreUObjectTests")
{
    REFLECT_PROPERTY(Class, Damageable);
}
IMPLEMENT_CLASS(UHoldsAnything, "/Script/CoreUObjectTests")
{
    REFLECT_PROPERTY(Class, Anything);
}

namespace
{
class ReferenceNulling : public ::testing::Test
{
protected:
    void TearDown() override { CollectGarbage(); }
};

// One way of holding a reference: Hold stores Target in a new holder and returns the holder;
// Holds tells whether the holder still refers to Target.
struct FHoldingCase
{
    const char* Name;
    std::function<UObject*()> MakeTarget;
    std::function<UObject*(UObject* Target)> Hold;
    std::function<bool(UObject* Holder, UObject* Target)> Holds;
};

UObject* MakeComponent()
{
    // A subclass: the holders name its base.
    return NewObject<UTestSpecialComponent>();
}

UObject* MakeSafe()
{
    return NewObject<UTestThreadSafe>();
}

template <class THolder> THolder* As(UObject* Holder)
{
    return static_cast<THolder*>(Holder);
}

// Compares pointers only: the target may be freed (no cast of it, checked or not).
template <class TRange> bool HasElement(const TRange& Range, const UObject* Target)
{
    for (const UObject* Element : Range)
    {
        if (Element == Target)
        {
            return true;
        }
    }
    return false;
}

std::vector<FHoldingCase> HoldingCases()
{
    return {
        {"object property typed with a base class", MakeComponent,
         [](UObject* Target)
         {
             UHoldsDirect* Holder = NewObject<UHoldsDirect>();
             Holder->Component = static_cast<UTestComponent*>(Target);
             return Holder;
         },
         [](UObject* Holder, UObject* Target) { return As<UHoldsDirect>(Holder)->Component == Target; }},
        {"object property typed UObject", MakeSafe,
         [](UObject* Target)
         {
             UHoldsAnything* Holder = NewObject<UHoldsAnything>();
             Holder->Anything = Target;
             return Holder;
         },
         [](UObject* Holder, UObject* Target) { return As<UHoldsAnything>(Holder)->Anything == Target; }},
        {"array element", MakeComponent,
         [](UObject* Target)
         {
             UHoldsContainers* Holder = NewObject<UHoldsContainers>();
             Holder->ComponentArray.Add(static_cast<UTestComponent*>(Target));
             return Holder;
         },
         [](UObject* Holder, UObject* Target)
         { return HasElement(As<UHoldsContainers>(Holder)->ComponentArray, Target); }},
        {"set element", MakeSafe,
         [](UObject* Target)
         {
             UHoldsContainers* Holder = NewObject<UHoldsContainers>();
             Holder->SafeSet.Add(static_cast<UTestThreadSafe*>(Target));
             return Holder;
         },
         [](UObject* Holder, UObject* Target)
         { return HasElement(As<UHoldsContainers>(Holder)->SafeSet, Target); }},
        {"map key", MakeComponent,
         [](UObject* Target)
         {
             UHoldsMaps* Holder = NewObject<UHoldsMaps>();
             Holder->ComponentKeys.Add(static_cast<UTestComponent*>(Target), 1);
             return Holder;
         },
         [](UObject* Holder, UObject* Target)
         {
             for (const auto& Pair : As<UHoldsMaps>(Holder)->ComponentKeys)
             {
                 if (Pair.Key == Target)
                 {
                     return true;
                 }
             }
             return false;
         }},
        {"map value", MakeSafe,
         [](UObject* Target)
         {
             UHoldsMaps* Holder = NewObject<UHoldsMaps>();
             Holder->SafeValues.Add(1, static_cast<UTestThreadSafe*>(Target));
             return Holder;
         },
         [](UObject* Holder, UObject* Target)
         {
             UTestThreadSafe* const* Value = As<UHoldsMaps>(Holder)->SafeValues.Find(1);
             return Value && *Value == Target;
         }},
        {"struct member", MakeComponent,
         [](UObject* Target)
         {
             UHoldsStructs* Holder = NewObject<UHoldsStructs>();
             Holder->Member.Component = static_cast<UTestComponent*>(Target);
             return Holder;
         },
         [](UObject* Holder, UObject* Target)
         { return As<UHoldsStructs>(Holder)->Member.Component == Target; }},
        {"struct in an array", MakeSafe,
         [](UObject* Target)
         {
             UHoldsStructs* Holder = NewObject<UHoldsStructs>();
             Holder->Safes.Add(FHeldSafe{static_cast<UTestThreadSafe*>(Target)});
             return Holder;
         },
         [](UObject* Holder, UObject* Target)
         {
             const TArray<FHeldSafe>& Safes = As<UHoldsStructs>(Holder)->Safes;
             return Safes.Num() == 1 && Safes[0].Safe == Target;
         }},
        {"interface", [] { return static_cast<UObject*>(NewObject<UTestNativeDamageable>()); },
         [](UObject* Target)
         {
             UHoldsInterface* Holder = NewObject<UHoldsInterface>();
             Holder->Damageable = TScriptInterface<ITestDamageable>(Target);
             return Holder;
         },
         [](UObject* Holder, UObject* Target)
         {
             const TScriptInterface<ITestDamageable>& Damageable = As<UHoldsInterface>(Holder)->Damageable;
             return Damageable.GetObject() == Target && Damageable.GetInterface() != nullptr;
         }},
    };
}
} // namespace

TEST_F(ReferenceNulling, EveryShapeOfReferenceToAFreedObjectIsCleared)
{
    for (const FHoldingCase& Case : HoldingCases())
    {
        SCOPED_TRACE(Case.Name);
        UObject* Target = Case.MakeTarget();
        UObject* Survivor = Case.MakeTarget();
        UObject* Holder = Case.Hold(Target);
        UObject* SurvivorHolder = Case.Hold(Survivor);
        ASSERT_TRUE(Case.Holds(Holder, Target));

        Target->MarkAsGarbage();
        CollectGarbage();

        EXPECT_FALSE(Case.Holds(Holder, Target));
        EXPECT_TRUE(Case.Holds(SurvivorHolder, Survivor));
        Holder->MarkAsGarbage();
        SurvivorHolder->MarkAsGarbage();
        Survivor->MarkAsGarbage();
        CollectGarbage();
    }
}

// Whether a class can point to the freed objects is decided per collection: a class passed over
// while other kinds of objects went is walked again once its kind goes.
TEST_F(ReferenceNulling, AClassPassedOverInOneCollectionIsWalkedInTheNext)
{
    UHoldsComponentOnly* ComponentHolder = NewObject<UHoldsComponentOnly>();
    ComponentHolder->Component = NewObject<UTestComponent>();
    UHoldsDirect* SafeHolder = NewObject<UHoldsDirect>();
    SafeHolder->Safe = NewObject<UTestThreadSafe>();

    // The component holder is passed over while a thread-safe object goes.
    SafeHolder->Safe->MarkAsGarbage();
    CollectGarbage();
    EXPECT_EQ(SafeHolder->Safe, nullptr);
    ASSERT_TRUE(IsValid(ComponentHolder->Component));

    ComponentHolder->Component->MarkAsGarbage();
    CollectGarbage();
    EXPECT_EQ(ComponentHolder->Component, nullptr);

    ComponentHolder->MarkAsGarbage();
    SafeHolder->MarkAsGarbage();
}

// Freeing holders reorders the list the walk passes: every survivor must still be walked.
TEST_F(ReferenceNulling, SurvivorsAreStillWalkedAfterOtherHoldersWereFreed)
{
    constexpr int32 NumHolders = 40;
    std::vector<UHoldsAnything*> Holders;
    std::vector<UTestComponent*> Targets;
    for (int32 Index = 0; Index < NumHolders; ++Index)
    {
        Targets.push_back(NewObject<UTestComponent>());
        Holders.push_back(NewObject<UHoldsAnything>());
        Holders.back()->Anything = Targets.back();
        // Objects without references in between.
        NewObject<UTestComponent>()->MarkAsGarbage();
    }
    for (int32 Index = 0; Index < NumHolders; Index += 3)
    {
        Holders[static_cast<SIZE_T>(Index)]->MarkAsGarbage();
    }
    for (int32 Index = 0; Index < NumHolders; Index += 2)
    {
        Targets[static_cast<SIZE_T>(Index)]->MarkAsGarbage();
    }
    CollectGarbage();
    for (int32 Index = 0; Index < NumHolders; ++Index)
    {
        if (Index % 3 == 0)
        {
            continue;
        }
        const UObject* Expected = Index % 2 == 0 ? nullptr : Targets[static_cast<SIZE_T>(Index)];
        EXPECT_EQ(Holders[static_cast<SIZE_T>(Index)]->Anything, Expected) << "holder " << Index;
    }

    for (int32 Index = 1; Index < NumHolders; Index += 2)
    {
        Targets[static_cast<SIZE_T>(Index)]->MarkAsGarbage();
    }
    CollectGarbage();
    for (int32 Index = 0; Index < NumHolders; ++Index)
    {
        if (Index % 3 != 0)
        {
            EXPECT_EQ(Holders[static_cast<SIZE_T>(Index)]->Anything, nullptr) << "holder " << Index;
            Holders[static_cast<SIZE_T>(Index)]->MarkAsGarbage();
        }
    }
}
