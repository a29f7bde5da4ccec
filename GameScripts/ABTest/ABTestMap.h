#pragma once
// The experiment server's group labels: each names one test key and the group it stands for.
#include <map>
#include <string>

class ABTestMap
{
public:
    struct ABTestMapValue
    {
        ABTestMapValue(std::string group, std::string key, int value);

        std::string group; // the label
        std::string key;   // the test key
        int value;         // the group

        friend bool operator==(const ABTestMapValue&, const ABTestMapValue&) = default;
    };

    // A new map from label to row, every label of the table.
    static std::map<std::string, ABTestMapValue> GetABTestMap();
};
