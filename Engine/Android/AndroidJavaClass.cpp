/*
 * Resolves the name once, at construction, and holds that class from then on.
 */
#include "Engine/Android/AndroidJavaClass.h"

#include "Engine/Android/JavaRuntime.h"

namespace Engine
{

AndroidJavaClass::AndroidJavaClass(const std::string& className) : AndroidJavaObject(JavaRuntime::Find(className)) {}

} // namespace Engine
