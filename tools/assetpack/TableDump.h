#pragma once
// Prints one bundle-table file as JSON: its package (key, build time), the package's units (name, dependencies,
// digest, build time, size) and its asset records (name, bundle index and that bundle's name, type).
#include <string>

namespace AssetPack
{

class TableDump
{
public:
    // False, after printing why, when the file cannot be read or is not a table.
    static bool Print(const std::string& path);
};

} // namespace AssetPack
