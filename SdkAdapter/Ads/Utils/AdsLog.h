#pragma once
// The ad classes' information line: "[AdsMgr]:" + the text, at the Normal flag. Any thread.
#include <string>

class AdsLog
{
public:
    static void Log(const std::string& s);
};
