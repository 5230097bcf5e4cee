// Helpers of the save tests: property-by-property comparison of two objects and a referenced
// asset that lives for the whole test run.
#pragma once

#include "SaveGameTestTypes.h"
#include "UObject/Class.h"
#include "UObject/Package.h"
#include "UObject/UObjectGlobals.h"
#include "UObject/UnrealType.h"

#include <gtest/gtest.h>

namespace SaveGameTest
{
// A rooted asset at "/Game/Tests/SaveAsset.SaveAsset".
inline UTestSaveAsset* GetReferencedAsset()
{
    static UTestSaveAsset* Asset = []()
    {
        UPackage* Package = CreatePackage(TEXT("/Game/Tests/SaveAsset"));
        UTestSaveAsset* Made = NewObject<UTestSaveAsset>(Package, FName("SaveAsset"));
        Made->AddToRoot();
        return Made;
    }();
    return Asset;
}

// Every reflected property without any of SkipFlags holds the same value in both objects.
inline void ExpectSameProperties(const UObject* Expected, const UObject* Actual, EPropertyFlags SkipFlags)
{
    ASSERT_NE(Expected, nullptr);
    ASSERT_NE(Actual, nullptr);
    ASSERT_EQ(Expected->GetClass(), Actual->GetClass());
    for (TFieldIterator<FProperty> It(Expected->GetClass()); It; ++It)
    {
        if (It->HasAnyPropertyFlags(SkipFlags))
        {
            continue;
        }
        // Two texts made apart are not identical objects; what they show is what a save keeps.
        const bool bSame = CastField<FTextProperty>(*It)
                               ? It->ExportText(It->ContainerPtrToValuePtr(Expected))
                                     .Equals(It->ExportText(It->ContainerPtrToValuePtr(Actual)))
                               : It->Identical_InContainer(Expected, Actual);
        EXPECT_TRUE(bSame) << *It->GetName() << ": expected "
                           << *It->ExportText(It->ContainerPtrToValuePtr(Expected)) << ", got "
                           << *It->ExportText(It->ContainerPtrToValuePtr(Actual));
    }
}
} // namespace SaveGameTest
