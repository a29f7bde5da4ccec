#pragma once
// The ad classes' information line: "[AdsMgr]:" + the text, at the Normal flag. Any thread.
#include <string>

class AdsLog
{
public:
    static void Log(const std::string& s);
    // A boolean as the ad layer's log lines write it: "True" or "False".
    static std::string Bool(bool value) { return value ? "True" : "False"; }
};
