#pragma once
// The installed package's version, from the package manager through the Java bridge. Never fails: version code 1
// and version name "1.0.1" when the query cannot be made (no activity, a bridge error). Main thread only.
#include <string>

class AppUtilities
{
public:
    static int GetAppVersionCode();
    static std::string GetAppVersionName();
};
