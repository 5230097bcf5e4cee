// The registration check's object-pointer half: what the build's scan lists of a class's object
// pointers, checked against what the class reflects.
#include "PlantedPointers.h"

#include "UObject/Reflection.h"
#include "UObject/RegistrationCheck.h"

#include <gtest/gtest.h>

// Made by the build from PlantedPointers.h (cmake/ObjectPointerScan.cmake).
extern const FObjectPointerMember GPlantedPointerMembers[];
// The array above is declared without a size, so sizeof cannot give its length here and the count
// has to come as a separate symbol.
extern const int32 GPlantedPointerMembersNum;

UPlantedPointers* UPlantedPointers::Latest = nullptr;
IMPLEMENT_CLASS(UPlantedPointers, "/Script/CoreUObjectTests")
{
    // The one member registered on purpose. Unreflected and UnreflectedList have to stay out of
    // this block, because the next test expects exactly those two to be reported.
    REFLECT_PROPERTY(Class, Reflected);
}

TEST(RegistrationCheck, NamesEachObjectPointerThatIsNotReflected)
{
    const TArray<FString> Expected = {
        TEXT("Tests: UPlantedPointers::Unreflected (UPlantedPointers*)"),
        TEXT("Tests: UPlantedPointers::UnreflectedList (UPlantedPointers*)"),
    };
    EXPECT_EQ(FRegistrationCheck::FindUnreflectedPointers(GPlantedPointerMembers, GPlantedPointerMembersNum),
              Expected)
        << "reflected, NOT_OWNED, static, function, local and non-object pointers pass";
}

TEST(RegistrationCheck, PassesPointersOfUnregisteredTypesAndToNonObjects)
{
    // Each row lacks one condition for a report: the first type never registers, the second
    // pointer leads to something that is no object, and the third gives the class name with the
    // struct flag, so the Unreflected member reported above passes here.
    const FObjectPointerMember Members[] = {
        {TEXT("Tests"), true, TEXT("UNeverImplemented"), TEXT("Pointer"), TEXT("UObject")},
        {TEXT("Tests"), true, TEXT("UPlantedPointers"), TEXT("Helper"), TEXT("UPlainHelper")},
        {TEXT("Tests"), false, TEXT("UPlantedPointers"), TEXT("Unreflected"), TEXT("UPlantedPointers")},
    };
    EXPECT_TRUE(FRegistrationCheck::FindUnreflectedPointers(Members, 3).IsEmpty())
        << "an unregistered type is FindUnregistered's to report";
}
