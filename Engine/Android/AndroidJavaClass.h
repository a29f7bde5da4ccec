#pragma once
// A handle to a Java class by name, for static calls and static field reads. Constructing it for a class that is
// not registered throws AndroidJavaException (ClassNotFoundException), as on a phone.
#include "Engine/Android/AndroidJavaObject.h"

#include <string>

namespace Engine
{

class AndroidJavaClass : public AndroidJavaObject
{
public:
    explicit AndroidJavaClass(const std::string& className);
};

} // namespace Engine
